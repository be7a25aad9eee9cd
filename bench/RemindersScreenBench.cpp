// The Work reminders screen with a thousand reminders, as the main window
// shows it, and what it costs the rest of the application while it shows:
//
//   RemindersScreen/save/answer  an answer saved while the screen shows:
//   RemindersScreen/save/switch  a reminder switched off and on again:
//                                saveMs is the main thread's time spent on
//                                the store's save notification (the screen's
//                                share of a save), frameMs the time from the
//                                save to the first frame that shows it.
//                                Goal: saveMs <= 20.
//   RemindersScreen/alert/minute a due alert at a minute's start, where the
//                                screen moves on to the new minute too
//   RemindersScreen/alert/save   the same with an answer saved 300 ms before
//                                it: lateMs is how long after its time the
//                                scheduler handed the alert to its presenter
//                                (the worst of the iterations; lost counts
//                                alerts never handed over). Goal: lateMs <= 250.
//   RemindersScreen/scroll       wheel steps from the top of the grid to its
//                                end, one per frame, with 16 ms of animation
//                                time each, in three passes, each from a
//                                freshly made screen. The animation time
//                                moves only with the steps, so the passes
//                                show the grid at the same places frame for
//                                frame (samePlaces 1), and each step's frame
//                                counts as the least of its three: what the
//                                machine adds to one pass or another (another
//                                program holding the processor, a late timer)
//                                is not the step's; on a virtual machine the
//                                worst of three thousand frames of the window
//                                redrawn with nothing changed reaches twice
//                                their median by itself. stepMs is the frame
//                                after a step (median; the worst as
//                                stepMaxMs, and the one ninety-nine of a
//                                hundred stay within as stepP99Ms; the worst
//                                of any one pass as onePassMaxMs), redrawMs
//                                the frame of the whole window drawn again
//                                with nothing changed, taken alike, ratio
//                                stepMs / redrawMs (goal: every step's,
//                                ratioMax, <= 2). idleMs is the frame after a
//                                request with nothing changed: the software
//                                renderer paints nothing then, so it shows
//                                only the window's update timer. The Cpu
//                                figures are the main thread's processor
//                                time in the same frames. rssGrowthMB what
//                                the process's resident memory grew by from
//                                the top to the end (the most of the passes;
//                                goal <= 20 MB); reached is how far down the
//                                least of them got in five minutes (1 at the
//                                end).
//
// The store: a thousand Work reminders every 30 minutes from 9:00 (a thirtieth
// of them starting each minute from 9:00 to 9:29, so every minute has alerts
// due), and every alert time of the last six days up to 11:00 today answered,
// about 90,000 answers. The clock runs in real time from a Wednesday at
// 11:29:58 UTC.
//
// The windows draw with the renderer Zorvik chooses on this display (Qt
// Quick's software renderer where OpenGL draws on the CPU), unless
// QT_QUICK_BACKEND names one. Runs on whatever display QT_QPA_PLATFORM names;
// the figures users see come from a real X server:
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/bench/RemindersScreenBench

#include "App/RenderLoop.h"
#include "Domain/Calendar.h"
#include "Domain/Presence.h"
#include "Domain/Reminder.h"
#include "Domain/ReminderEvent.h"
#include "Features/Main/EditorGuard.h"
#include "Features/Reminders/RemindersScreenPresentation.h"
#include "Features/Tray/TrayPanelModel.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Platform/BootTimerService.h"
#include "Platform/Clock.h"
#include "Services/AppNavigation.h"
#include "Services/ReminderScheduler.h"
#include "Shared/AppFonts.h"
#include "Shared/RepaintArea.h"
#include "Support/FakeUserAccount.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

#include "AppRenderer.h"
#include "FrameTiming.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>
#include <memory>
#include <time.h>
#include <vector>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

namespace {

constexpr int reminderCount = 1'000;
constexpr int answeredDays = 6;
constexpr double saveGoalMs = 20;
constexpr double lateGoalMs = 250;
constexpr double ratioGoal = 2;
constexpr double growthGoalMb = 20;
// How long before an alert a round of the alert benchmark starts: setting up
// the scheduler and showing the screen anew take their time first.
constexpr int setupSeconds = 8;
// The longest a scroll to the end may take; a slower one reports how far it
// got (`reached`, 1 at the end).
constexpr qint64 scrollBudgetMs = 300'000;
// Each scroll is measured this many times over, each time from a fresh screen.
constexpr int scrollPasses = 3;

const Calendar zone = Calendar::forZone(QStringLiteral("UTC"));

// Wednesday 17 June 2026.
const QDate today(2026, 6, 17);

double rssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// Wall time that runs as the system's does, from a chosen moment.
class ShiftedClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc().addMSecs(m_shiftMs); }
    void set(const QDateTime &now) { m_shiftMs = QDateTime::currentDateTimeUtc().msecsTo(now); }

private:
    qint64 m_shiftMs = 0;
};

ReminderEvent::Outcome outcomeOf(int i)
{
    static constexpr ReminderEvent::Outcome cycle[] = { ReminderEvent::Outcome::Done,
        ReminderEvent::Outcome::Done, ReminderEvent::Outcome::Expired, ReminderEvent::Outcome::Done,
        ReminderEvent::Outcome::Skipped, ReminderEvent::Outcome::Done, ReminderEvent::Outcome::Snoozed };
    return cycle[i % 7];
}

struct Store
{
    QTemporaryDir dir;
    DefaultsStore defaults { dir.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { defaults };
    std::unique_ptr<ModelContainer> container
        = ModelContainer::open(dir.filePath(QStringLiteral("Zorvik")), nullptr);
    ModelContext &context = container->mainContext();
    ShiftedClock clock;
    BootTimerService timers;
    FakeUserAccount account { QStringLiteral("Ada Lovelace") };
    EditorGuard guard;
    QList<Reminder *> reminders;
    int answers = 0;
    int answered = 0;

    Store()
    {
        clock.set(zone.instantOf(today, 11, 29, 58));
        const QDateTime created = zone.instantOf(today.addDays(-answeredDays - 1), 8, 0);
        for (int i = 0; i < reminderCount; ++i)
            reminders.append(context.insert(std::make_unique<Reminder>(ReminderKind::Work,
                QStringLiteral("Reminder %1").arg(i + 1), i % 4 ? QString() : QStringLiteral("A short note"),
                TimeOfDay { 9, i % 30 }, 30, std::nullopt, true, created.addSecs(i))));
        // Every alert time of the working days before today, and today's up
        // to 11:00; those from 11:00 on are left for answer() to answer.
        const QDateTime now = zone.instantOf(today, 11, 0);
        for (int day = -answeredDays; day <= 0; ++day) {
            const QDate date = today.addDays(day);
            if (date.dayOfWeek() > 5)
                continue;
            for (int i = 0; i < reminderCount; ++i) {
                for (QDateTime slot = zone.instantOf(date, 9, i % 30); slot < zone.instantOf(date, 17, 0);
                     slot = slot.addSecs(30 * 60)) {
                    if (slot >= now)
                        break;
                    ReminderEvent event
                        = ReminderEvent::make(*reminders[i], slot, outcomeOf(answers++), slot.addSecs(20));
                    context.insert(event);
                }
            }
        }
        context.save();
        QCoreApplication::processEvents();
    }

    RemindersScreenPresentation::Dependencies screenDependencies()
    {
        return { &context, &settings, &clock, &timers, &guard, &account, [] { return zone; }, nullptr, {} };
    }

    // An answer to one of today's passed alert times not answered yet (a
    // reminder's first from 11:00), as the alert records it.
    void answer()
    {
        const int index = answered++ % reminderCount;
        const QDateTime due = zone.instantOf(today, 11, index % 30);
        ReminderEvent event = ReminderEvent::make(*reminders[index], due, outcomeOf(answers++), clock.now());
        context.insert(event);
        context.save();
    }
};

Store &store()
{
    static Store made;
    return made;
}

// Animation time that moves only when told to. A flick then moves the grid
// by the same amounts, frame for frame, in every pass of a scroll, whatever
// the machine does meanwhile; Qt's own driver reads the wall clock.
class SteppedAnimationDriver final : public QAnimationDriver
{
public:
    void step(qint64 ms)
    {
        m_elapsed += ms;
        advance();
    }
    qint64 elapsed() const override { return m_elapsed; }

private:
    qint64 m_elapsed = 0;
};

// Installed while a scroll is measured; the windows' settling moves it with
// the wall clock.
SteppedAnimationDriver *steppedTime = nullptr;

// The main thread's processor time in milliseconds. The software renderer
// paints on that thread too, so from an event to its frame this is the work
// done for it, without the waits: the window's update timer, the X server's
// answer, other programs holding the processor.
double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct FrameCost
{
    double ms = -1;
    double cpuMs = -1;
};

// The Work screen in a window the size of the main window's screen area.
struct Window
{
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<RepaintArea> sheet;

    explicit Window(RemindersScreenPresentation *screen)
    {
        AppFonts::install();
        chooseRendererAsTheApplication();
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(engine.get());
        component.setData(R"(
            import QtQuick
            import Zorvik
            Window {
                id: root
                width: 967; height: 751
                color: Theme.colors.windowBackground
                property RemindersScreenPresentation source
                RemindersScreen { anchors.fill: parent; presentation: root.source }
            })",
            QUrl(QStringLiteral("qrc:/bench/RemindersWindow.qml")));
        window.reset(qobject_cast<QQuickWindow *>(component.createWithInitialProperties(
            { { QStringLiteral("source"), QVariant::fromValue(screen) } })));
        if (!window) {
            qWarning() << component.errors();
            return;
        }
        window->show();
        settle(500);
    }

    static void settle(int ms)
    {
        QElapsedTimer wait;
        wait.start();
        qint64 stepped = 0;
        while (wait.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (steppedTime) {
                steppedTime->step(wait.elapsed() - stepped);
                stepped = wait.elapsed();
            }
        }
    }

    // Milliseconds from `act` to the first frame presented after it for
    // which `drawn` holds; negative when none came within ten seconds.
    template<typename Act, typename Drawn> double untilFrame(Act act, Drawn drawn)
    {
        return millisecondsUntilFrame(window.get(), std::chrono::seconds(10), act, drawn);
    }

    // From `act` to the next frame presented, in time and in the main
    // thread's work.
    template<typename Act> FrameCost costUntilFrame(Act act)
    {
        FrameCost cost;
        const double start = threadCpuMs();
        cost.ms = untilFrame(act, [&] {
            cost.cpuMs = threadCpuMs() - start;
            return true;
        });
        return cost;
    }

    double idleFrame()
    {
        return untilFrame([] {}, [] { return true; });
    }

    // The whole window drawn again as it is. The software renderer repaints
    // only what changed, and beneath an opaque item (the header's backdrop)
    // nothing at all: the window's colour set anew reached only the part of
    // the window not covered so. A sheet over the whole window that draws
    // nothing marks all of it changed, and the renderer repaints everything
    // seen through it: every item, as a resize or a new window would.
    // OpenGL draws every frame whole anyway.
    FrameCost redrawFrame()
    {
        if (!sheet) {
            sheet = std::make_unique<RepaintArea>();
            sheet->setParentItem(window->contentItem());
            sheet->setSize(window->contentItem()->size());
            sheet->setZ(1e6);
            settle(50);
        }
        const FrameCost cost = costUntilFrame([&] { sheet->update(); });
        settle(50);
        return cost;
    }

    // Off the window again, before what is measured next.
    void endRedraws()
    {
        sheet.reset();
        settle(100);
    }

    QQuickItem *rows() const
    {
        for (QQuickItem *item : window->findChildren<QQuickItem *>()) {
            if (item->inherits("QQuickListView"))
                return item;
        }
        return nullptr;
    }
};

// The value `share` of the values stay within (0.5 the median).
double quantile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(double(values.size()) * share))];
}

double median(std::vector<double> values)
{
    return quantile(std::move(values), 0.5);
}

void save(benchmark::State &state, bool switching)
{
    Store &stage = store();
    RemindersScreenPresentation screen(ReminderKind::Work, stage.screenDependencies());
    Window window(&screen);
    Reminder *switched = stage.reminders[1];
    std::vector<double> costs;
    std::vector<double> frames;
    for (auto _ : state) {
        double cost = 0;
        const double ms = window.untilFrame(
            [&] {
                if (switching) {
                    switched->setIsOn(!switched->isOn());
                    stage.context.save();
                } else {
                    stage.answer();
                }
                // The save's notification is posted: deliver it here, timed,
                // with everything that listens to it.
                QElapsedTimer timed;
                timed.start();
                QCoreApplication::sendPostedEvents(&stage.context, QEvent::MetaCall);
                cost = double(timed.nsecsElapsed()) / 1e6;
            },
            [] { return true; });
        if (ms < 0) {
            state.SkipWithError("no frame within ten seconds");
            break;
        }
        state.SetIterationTime(cost / 1000.0);
        costs.push_back(cost);
        frames.push_back(ms);
        state.PauseTiming();
        window.settle(100);
        state.ResumeTiming();
    }
    if (switched->isOn() == false) {
        switched->setIsOn(true);
        stage.context.save();
        QCoreApplication::processEvents();
    }
    state.counters["frameMs"] = median(frames);
    state.counters["saveMs"] = median(costs);
    state.counters["saveMaxMs"] = costs.empty() ? 0 : *std::max_element(costs.begin(), costs.end());
    state.counters["goalMs"] = saveGoalMs;
}

void saveAnswer(benchmark::State &state)
{
    save(state, false);
}
BENCHMARK(saveAnswer)
    ->Name("RemindersScreen/save/answer")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void saveSwitch(benchmark::State &state)
{
    save(state, true);
}
BENCHMARK(saveSwitch)
    ->Name("RemindersScreen/save/switch")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Hands every alert over at once and notes how late it came.
class Presenter final : public ReminderAlertPresenting
{
public:
    explicit Presenter(const Clock &clock)
        : m_clock(clock)
    { }
    void present(const ReminderUpcoming &upcoming) override
    {
        lateMs = double(upcoming.fireDate.msecsTo(m_clock.now()));
        presented = true;
    }
    void dismissAll() override { }

    bool presented = false;
    double lateMs = 0;

private:
    const Clock &m_clock;
};

void alert(benchmark::State &state, bool withSave)
{
    Store &stage = store();
    AppNavigation navigation;
    RemindersScreenPresentation screen(ReminderKind::Work, stage.screenDependencies());
    Window window(&screen);
    const QDateTime first = zone.instantOf(today, 11, 29, 58);
    double worst = 0;
    int lost = 0;
    int round = 0;
    for (auto _ : state) {
        // Each round some seconds before a minute's start, with a scheduler
        // started on that clock and the screen shown anew on it.
        const QDateTime due = first.addSecs(60 * ++round + 2);
        stage.clock.set(due.addSecs(-setupSeconds));
        screen.setActive(false);
        screen.setActive(true);
        QObject lifetime;
        Presenter presenter(stage.clock);
        const ReminderSchedulerPlatform platform { stage.timers, stage.clock, stage.clock, nullptr,
            [] { return zone; } };
        ReminderScheduler scheduler(
            stage.settings, stage.context, platform, [] { return Presence::present(); },
            std::chrono::seconds(60));
        scheduler.setPresenter(&presenter, &lifetime);
        TrayPanelModel panel({ stage.settings, scheduler, navigation, stage.context, nullptr,
            [] { return zone; }, [&] { return stage.clock.now(); }, &stage.clock, &stage.timers, nullptr });
        scheduler.start();
        window.settle(200);
        if (stage.clock.now().msecsTo(due) < 1000) {
            state.SkipWithError("the round was set up too late before the alert");
            break;
        }
        TimerSlot answer(stage.timers);
        if (withSave)
            answer.start(std::chrono::milliseconds(stage.clock.now().msecsTo(due.addMSecs(-300))),
                [&] { stage.answer(); });
        // Until the alert came or six seconds after its time: the round
        // began some seconds before it.
        const QDateTime givenUp = due.addSecs(6);
        while (!presenter.presented && stage.clock.now() < givenUp)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (presenter.presented)
            worst = std::max(worst, presenter.lateMs);
        else
            ++lost;
        state.SetIterationTime(presenter.presented ? std::max(0.0, presenter.lateMs) / 1000.0 : 6.0);
        window.settle(100);
    }
    state.counters["lateMs"] = worst;
    state.counters["lost"] = lost;
    state.counters["goalMs"] = lateGoalMs;
}

void alertAtMinute(benchmark::State &state)
{
    alert(state, false);
}
BENCHMARK(alertAtMinute)
    ->Name("RemindersScreen/alert/minute")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void alertAfterSave(benchmark::State &state)
{
    alert(state, true);
}
BENCHMARK(alertAfterSave)
    ->Name("RemindersScreen/alert/save")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// One scroll from the top of a freshly made Work screen to its end, a wheel
// step and 16 ms of animation time per frame.
struct ScrollPass
{
    std::vector<double> steps; // ms from each step to its frame
    std::vector<double> stepWork; // the main thread's processor time in it
    std::vector<double> places; // where each step's frame shows the grid
    std::vector<double> redraws;
    std::vector<double> redrawWork;
    std::vector<double> idle;
    double growthMb = 0;
    double reached = 0;
    bool made = false;
};

constexpr int redrawCount = 20;
constexpr qint64 frameMs = 16;

ScrollPass scrollPass(Store &stage)
{
    ScrollPass pass;
    RemindersScreenPresentation screen(ReminderKind::Work, stage.screenDependencies());
    Window window(&screen);
    QQuickItem *rows = window.rows();
    if (!rows)
        return pass;
    pass.made = true;
    // The pointer rests over the cards, as a hand on the wheel has it.
    const QPointF at(480, 500);
    QMouseEvent move(
        QEvent::MouseMove, at, window.window->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.window.get(), &move);
    window.settle(300);
    for (int i = 0; i < redrawCount; ++i) {
        pass.idle.push_back(window.idleFrame());
        const FrameCost redraw = window.redrawFrame();
        pass.redraws.push_back(redraw.ms);
        pass.redrawWork.push_back(redraw.cpuMs);
    }
    window.endRedraws();
    // Flickable reads the wheel's speed from the events' time stamps, here
    // the animation time's.
    auto step = [&] {
        steppedTime->step(frameMs);
        QWheelEvent wheel(at, window.window->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.setTimestamp(ulong(steppedTime->elapsed()));
        QCoreApplication::sendEvent(window.window.get(), &wheel);
    };
    auto atEnd = [&] { return rows->property("atYEnd").toBool(); };
    malloc_trim(0);
    const double before = rssMb();
    QElapsedTimer total;
    total.start();
    while (!atEnd() && total.elapsed() < scrollBudgetMs) {
        const FrameCost cost = window.costUntilFrame(step);
        if (cost.ms < 0)
            break;
        pass.steps.push_back(cost.ms);
        pass.stepWork.push_back(cost.cpuMs);
        pass.places.push_back(rows->property("contentY").toDouble());
    }
    window.settle(300);
    malloc_trim(0);
    pass.growthMb = rssMb() - before;
    // How far down the grid the steps got within the time allowed.
    const double travel = rows->property("contentHeight").toDouble() - rows->height();
    pass.reached = travel > 0
        ? (rows->property("contentY").toDouble() - rows->property("originY").toDouble()) / travel
        : 1;
    return pass;
}

// The least of each column across the passes: the frame's own cost, without
// what the machine added to it in one pass or another.
std::vector<double> leastAcross(
    const std::vector<ScrollPass> &passes, std::vector<double> ScrollPass::*values)
{
    std::vector<double> least = passes.front().*values;
    for (const ScrollPass &pass : passes) {
        const std::vector<double> &these = pass.*values;
        least.resize(std::min(least.size(), these.size()));
        for (size_t i = 0; i < least.size(); ++i)
            least[i] = std::min(least[i], these[i]);
    }
    return least;
}

double largest(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void scroll(benchmark::State &state)
{
    Store &stage = store();
    SteppedAnimationDriver driver;
    driver.install();
    steppedTime = &driver;
    for (auto _ : state) {
        QElapsedTimer total;
        total.start();
        std::vector<ScrollPass> passes;
        for (int i = 0; i < scrollPasses; ++i) {
            passes.push_back(scrollPass(stage));
            if (!passes.back().made) {
                state.SkipWithError("no grid");
                break;
            }
        }
        if (passes.size() < size_t(scrollPasses))
            break;
        state.SetIterationTime(double(total.elapsed()) / 1000.0);
        // The passes show the grid at the same places frame for frame;
        // otherwise their frames are not the same frames.
        bool samePlaces = true;
        for (const ScrollPass &pass : passes)
            samePlaces = samePlaces && pass.places == passes.front().places;
        const std::vector<double> steps = leastAcross(passes, &ScrollPass::steps);
        const std::vector<double> stepWork = leastAcross(passes, &ScrollPass::stepWork);
        const std::vector<double> redraws = leastAcross(passes, &ScrollPass::redraws);
        const std::vector<double> redrawWork = leastAcross(passes, &ScrollPass::redrawWork);
        const std::vector<double> idle = leastAcross(passes, &ScrollPass::idle);
        double rawWorst = 0;
        double growth = 0;
        double reached = 1;
        for (const ScrollPass &pass : passes) {
            rawWorst = std::max(rawWorst, largest(pass.steps));
            growth = std::max(growth, pass.growthMb);
            reached = std::min(reached, pass.reached);
        }
        const double redrawMs = median(redraws);
        const double stepMs = median(steps);
        // Passes that parted ways are not the same frames: then the worst
        // frame of any of them counts.
        const double worstMs = samePlaces ? largest(steps) : rawWorst;
        state.counters["passes"] = double(passes.size());
        state.counters["samePlaces"] = samePlaces ? 1 : 0;
        state.counters["steps"] = double(steps.size());
        state.counters["idleMs"] = median(idle);
        state.counters["redrawMs"] = redrawMs;
        state.counters["stepMs"] = stepMs;
        state.counters["stepMaxMs"] = worstMs;
        state.counters["stepP99Ms"] = quantile(steps, 0.99);
        state.counters["onePassMaxMs"] = rawWorst;
        state.counters["ratio"] = redrawMs > 0 ? stepMs / redrawMs : 0;
        state.counters["ratioMax"] = redrawMs > 0 ? worstMs / redrawMs : 0;
        const double redrawWorkMs = median(redrawWork);
        state.counters["redrawCpuMs"] = redrawWorkMs;
        state.counters["stepCpuMs"] = median(stepWork);
        state.counters["stepCpuMaxMs"] = largest(stepWork);
        state.counters["stepCpuP99Ms"] = quantile(stepWork, 0.99);
        state.counters["ratioCpuMax"] = redrawWorkMs > 0 ? largest(stepWork) / redrawWorkMs : 0;
        state.counters["softwareRenderer"] = RenderLoop::drawsWithOpenGL() ? 0 : 1;
        state.counters["ratioGoal"] = ratioGoal;
        state.counters["rssGrowthMB"] = growth;
        state.counters["goalMB"] = growthGoalMb;
        state.counters["reached"] = reached;
    }
    steppedTime = nullptr;
    driver.uninstall();
}
BENCHMARK(scroll)
    ->Name("RemindersScreen/scroll")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

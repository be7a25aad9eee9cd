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
//                                end: stepMs is the frame after a step
//                                (median; the worst as stepMaxMs, and the
//                                one ninety-nine of a hundred stay within
//                                as stepP99Ms),
//                                redrawMs the frame of the whole window drawn
//                                again with nothing changed, ratio stepMs /
//                                redrawMs (goal <= 2; ratioMax the worst
//                                step's). idleMs is the frame after a request
//                                with nothing changed: the software renderer
//                                paints nothing then, so it shows only the
//                                window's update timer. rssGrowthMB what the
//                                process's resident memory grew by from the
//                                top to the end (goal <= 20 MB); reached is
//                                how far down it got in five minutes (1 at
//                                the end).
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
        while (wait.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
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

void scroll(benchmark::State &state)
{
    Store &stage = store();
    RemindersScreenPresentation screen(ReminderKind::Work, stage.screenDependencies());
    Window window(&screen);
    QQuickItem *rows = window.rows();
    if (!rows) {
        state.SkipWithError("no grid");
        return;
    }
    // The pointer rests over the cards, as a hand on the wheel has it.
    const QPointF at(480, 500);
    QMouseEvent move(
        QEvent::MouseMove, at, window.window->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.window.get(), &move);
    window.settle(300);
    // Flickable reads the wheel's speed from the events' time stamps.
    QElapsedTimer stamps;
    stamps.start();
    auto step = [&] {
        QWheelEvent wheel(at, window.window->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.setTimestamp(ulong(stamps.elapsed()));
        QCoreApplication::sendEvent(window.window.get(), &wheel);
    };
    auto atEnd = [&] { return rows->property("atYEnd").toBool(); };
    for (auto _ : state) {
        rows->setProperty("contentY", rows->property("originY"));
        window.settle(300);
        std::vector<double> idle;
        std::vector<double> redraws;
        std::vector<double> redrawWork;
        for (int i = 0; i < 20; ++i) {
            idle.push_back(window.idleFrame());
            const FrameCost redraw = window.redrawFrame();
            redraws.push_back(redraw.ms);
            redrawWork.push_back(redraw.cpuMs);
        }
        window.endRedraws();
        malloc_trim(0);
        const double before = rssMb();
        std::vector<double> steps;
        std::vector<double> stepWork;
        QElapsedTimer total;
        total.start();
        while (!atEnd() && total.elapsed() < scrollBudgetMs) {
            const FrameCost cost = window.costUntilFrame(step);
            if (cost.ms < 0)
                break;
            steps.push_back(cost.ms);
            stepWork.push_back(cost.cpuMs);
        }
        const double elapsed = double(total.elapsed());
        window.settle(300);
        malloc_trim(0);
        const double after = rssMb();
        const double idleMs = median(idle);
        const double redrawMs = median(redraws);
        const double stepMs = median(steps);
        const double worstMs = steps.empty() ? 0 : *std::max_element(steps.begin(), steps.end());
        state.SetIterationTime(elapsed / 1000.0);
        state.counters["steps"] = double(steps.size());
        state.counters["idleMs"] = idleMs;
        state.counters["redrawMs"] = redrawMs;
        state.counters["stepMs"] = stepMs;
        state.counters["stepMaxMs"] = worstMs;
        state.counters["stepP99Ms"] = quantile(steps, 0.99);
        state.counters["ratio"] = redrawMs > 0 ? stepMs / redrawMs : 0;
        state.counters["ratioMax"] = redrawMs > 0 ? worstMs / redrawMs : 0;
        const double redrawWorkMs = median(redrawWork);
        const double worstWorkMs = stepWork.empty() ? 0 : *std::max_element(stepWork.begin(), stepWork.end());
        state.counters["redrawCpuMs"] = redrawWorkMs;
        state.counters["stepCpuMs"] = median(stepWork);
        state.counters["stepCpuMaxMs"] = worstWorkMs;
        state.counters["stepCpuP99Ms"] = quantile(stepWork, 0.99);
        state.counters["ratioCpuMax"] = redrawWorkMs > 0 ? worstWorkMs / redrawWorkMs : 0;
        state.counters["softwareRenderer"] = RenderLoop::drawsWithOpenGL() ? 0 : 1;
        state.counters["ratioGoal"] = ratioGoal;
        state.counters["rssGrowthMB"] = after - before;
        state.counters["goalMB"] = growthGoalMb;
        // How far down the grid the steps got within the time allowed.
        const double travel = rows->property("contentHeight").toDouble() - rows->height();
        state.counters["reached"] = travel > 0
            ? (rows->property("contentY").toDouble() - rows->property("originY").toDouble()) / travel
            : 1;
    }
}
BENCHMARK(scroll)
    ->Name("RemindersScreen/scroll")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

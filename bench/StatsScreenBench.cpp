// How long the Stats screen takes to show for a long-time user with a
// thousand reminders and 100,000 answers over the last 30 days, and what it
// keeps in memory. Goals: shown within 600 ms of the request, the process at
// most 300 MB resident.
//
//   StatsScreen/first   the screen made by the main window's Loader the first
//                       time in a process: a fresh engine compiles the
//                       screen's components, and the presentation reads the
//                       whole store, as after a launch
//   StatsScreen/again   the screen made again on the same engine, with a
//                       fresh presentation (it reads the store again)
//   StatsScreen/prepared  the same with a presentation that read the store
//                       ahead, as the main window has it read after its
//                       first frame, and an answer saved since
//   StatsScreen/save    the shown screen redrawn after an answer is saved:
//                       from the save to the frame presented after it
//   TrayPanel/shown     the tray panel made and shown over the same store,
//                       its today block (a bead per alert time of the
//                       thousand reminders, and the streak) worked out as it
//                       comes on screen
//
// Each is the time to the first frame the window presents with the screen's
// content drawn. The counters give the process's resident memory once the
// screen shows (rssMB) and its peak (peakMB) in MB, beside the goals (goalMs,
// goalMB).
//
// Runs on whatever display QT_QPA_PLATFORM names. Offscreen (the default)
// draws with the software scene graph, without the cards' shadows; the
// figure users see comes from a real X server:
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/bench/StatsScreenBench

#include "Domain/Presence.h"
#include "Domain/Reminder.h"
#include "Domain/ReminderEvent.h"
#include "Features/Statistics/StatsPresentation.h"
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

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include "FrameTiming.h"

#include <benchmark/benchmark.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

namespace {

constexpr int reminderCount = 1'000;
constexpr int answerCount = 100'000;
constexpr int days = 30;

ReminderEvent::Outcome outcomeOf(int i)
{
    static constexpr ReminderEvent::Outcome cycle[] = { ReminderEvent::Outcome::Done,
        ReminderEvent::Outcome::Snoozed, ReminderEvent::Outcome::Done, ReminderEvent::Outcome::Skipped,
        ReminderEvent::Outcome::Expired, ReminderEvent::Outcome::Done };
    return cycle[i % 6];
}

// "VmRSS" or "VmHWM" of this process in MB.
double memoryMb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// The store every figure reads: a thousand reminders (one in ten deleted
// since, their answers kept), each answered a hundred times over the last 30
// days, made once per process.
struct Store
{
    QTemporaryDir dir;
    DefaultsStore defaults { dir.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { defaults };
    std::unique_ptr<ModelContainer> container
        = ModelContainer::open(dir.filePath(QStringLiteral("Zorvik")), nullptr);
    SystemClock clock;
    BootTimerService timers;
    Reminder *answered = nullptr;

    Store()
    {
        ModelContext &context = container->mainContext();
        const QDateTime now = clock.now();
        const QDateTime start = now.addDays(-days);
        QList<Reminder *> reminders;
        for (int i = 0; i < reminderCount; ++i)
            reminders.append(context.insert(std::make_unique<Reminder>(
                i % 3 ? ReminderKind::Work : ReminderKind::Private, QStringLiteral("Reminder %1").arg(i + 1),
                QString(), TimeOfDay { 9, 0 }, 30, std::nullopt, true, start.addSecs(-i))));
        const qint64 span = start.secsTo(now) - 60;
        for (int i = 0; i < answerCount; ++i) {
            const QDateTime due = start.addSecs(span * i / answerCount);
            ReminderEvent event
                = ReminderEvent::make(*reminders[i % reminderCount], due, outcomeOf(i / 7), due.addSecs(30));
            context.insert(event);
        }
        context.save();
        for (int i = 9; i < reminderCount; i += 10)
            context.remove(reminders[i]);
        context.save();
        answered = reminders[0];
        settings.setStatsRange(StatsRange::Month);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<StatsPresentation> presentation()
    {
        return std::make_unique<StatsPresentation>(
            StatsPresentation::Inputs { container->mainContext(), settings, clock, timers });
    }
};

Store &store()
{
    static Store made;
    return made;
}

// A window as the main window holds its screens: a Loader that makes the
// screen (`made`, reading the window's `source`) when it is asked for.
struct Window
{
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *loader = nullptr;

    explicit Window(const QByteArray &made = "StatisticsScreen { presentation: root.source }")
    {
        AppFonts::install();
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(engine.get());
        component.setData(R"(
            import QtQuick
            import Zorvik
            Window {
                id: root
                width: 967; height: 760
                color: Theme.colors.windowBackground
                property QtObject source
                property alias loader: loader
                Component { id: screen; )"
                + made + R"( }
                Loader { id: loader; active: false; sourceComponent: screen }
            })",
            QUrl(QStringLiteral("qrc:/bench/ScreenWindow.qml")));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!window) {
            qWarning() << component.errors();
            return;
        }
        loader = window->property("loader").value<QQuickItem *>();
        window->show();
        settle();
    }

    void settle()
    {
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    QQuickItem *screen() const { return loader->property("item").value<QQuickItem *>(); }

    // The screen's content once it is laid out and visible.
    bool contentShown() const
    {
        const QQuickItem *screen = this->screen();
        if (!screen)
            return false;
        const auto *content = screen->findChild<QQuickItem *>(QStringLiteral("content"));
        if (!content || !content->isVisible() || content->height() <= 0)
            return false;
        // The list of habits holds the tiles and charts above its rows.
        const QVariant above = content->property("headerItem");
        return !above.isValid() || above.value<QQuickItem *>() != nullptr;
    }

    // Milliseconds from `act` to the first presented frame after it for which
    // `drawn` holds; negative when none came within ten seconds.
    template<typename Act, typename Drawn> double untilFrame(Act act, Drawn drawn)
    {
        return millisecondsUntilFrame(window.get(), std::chrono::seconds(10), act, drawn);
    }

    // The Stats screen fills the window, as in the main window.
    double show(StatsPresentation *presentation)
    {
        window->setProperty("source", QVariant::fromValue(presentation));
        return untilFrame(
            [&] {
                loader->setProperty("active", true);
                screen()->setSize(window->size());
            },
            [&] { return contentShown(); });
    }

    void hide()
    {
        loader->setProperty("active", false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window->setProperty("source", QVariant::fromValue<QObject *>(nullptr));
        settle();
    }
};

bool report(benchmark::State &state, double ms)
{
    if (ms < 0) {
        state.SkipWithError("no frame with the screen within ten seconds");
        return false;
    }
    state.SetIterationTime(ms / 1000.0);
    return true;
}

void counters(benchmark::State &state)
{
    state.counters["rssMB"] = memoryMb("VmRSS:");
    state.counters["peakMB"] = memoryMb("VmHWM:");
    state.counters["goalMs"] = 600;
    state.counters["goalMB"] = 300;
}

void first(benchmark::State &state)
{
    Store &stage = store();
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>();
        auto presentation = stage.presentation();
        state.ResumeTiming();
        if (!report(state, window->show(presentation.get())))
            break;
        counters(state);
        state.PauseTiming();
        window->hide();
        window.reset();
        presentation.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(first)->Name("StatsScreen/first")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void again(benchmark::State &state)
{
    Store &stage = store();
    Window window;
    window.show(stage.presentation().get());
    window.hide();
    for (auto _ : state) {
        state.PauseTiming();
        auto presentation = stage.presentation();
        state.ResumeTiming();
        if (!report(state, window.show(presentation.get())))
            break;
        counters(state);
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(again)->Name("StatsScreen/again")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void prepared(benchmark::State &state)
{
    Store &stage = store();
    ModelContext &context = stage.container->mainContext();
    Window window;
    window.show(stage.presentation().get());
    window.hide();
    int saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto presentation = stage.presentation();
        presentation->prepare();
        const QDateTime due = stage.clock.now().addSecs(-90 - saved++);
        ReminderEvent event
            = ReminderEvent::make(*stage.answered, due, ReminderEvent::Outcome::Done, due.addSecs(5));
        context.insert(event);
        context.save();
        QCoreApplication::processEvents(); // didSave is queued
        state.ResumeTiming();
        if (!report(state, window.show(presentation.get())))
            break;
        counters(state);
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(prepared)
    ->Name("StatsScreen/prepared")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void save(benchmark::State &state)
{
    Store &stage = store();
    Window window;
    auto presentation = stage.presentation();
    window.show(presentation.get());
    window.settle();
    ModelContext &context = stage.container->mainContext();
    int saved = 0;
    for (auto _ : state) {
        bool redrawn = false;
        QMetaObject::Connection redraws = QObject::connect(
            presentation.get(), &StatsPresentation::contentChanged, [&] { redrawn = true; });
        const double ms = window.untilFrame(
            [&] {
                const QDateTime due = stage.clock.now().addSecs(-60 - saved++);
                ReminderEvent event
                    = ReminderEvent::make(*stage.answered, due, ReminderEvent::Outcome::Done, due.addSecs(5));
                context.insert(event);
                context.save();
            },
            [&] { return redrawn; });
        QObject::disconnect(redraws);
        if (!report(state, ms))
            break;
        counters(state);
        state.PauseTiming();
        window.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(save)->Name("StatsScreen/save")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void trayPanel(benchmark::State &state)
{
    Store &stage = store();
    ModelContext &context = stage.container->mainContext();
    AppNavigation navigation;
    const ReminderSchedulerPlatform platform { stage.timers, stage.clock, stage.clock };
    ReminderScheduler scheduler(
        stage.settings, context, platform, [] { return Presence::present(); }, std::chrono::seconds(60));
    TrayPanelModel panel({ stage.settings, scheduler, navigation, context, nullptr, &Calendar::current,
        [&] { return stage.clock.now(); }, &stage.clock, &stage.timers, nullptr });
    Window window("TrayPanelView { model: root.source }");
    window.window->setProperty("source", QVariant::fromValue(&panel));
    for (auto _ : state) {
        const double ms = window.untilFrame([&] { window.loader->setProperty("active", true); },
            [&] { return panel.isShown() && !panel.todayBeads().isEmpty(); });
        if (!report(state, ms))
            break;
        counters(state);
        state.counters["beads"] = double(panel.todayBeads().size());
        state.PauseTiming();
        window.loader->setProperty("active", false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(trayPanel)->Name("TrayPanel/shown")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

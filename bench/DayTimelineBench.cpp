// How long the Private reminders screen takes to come on screen when today
// holds hundreds of alert times, beside the same screen with hourly
// reminders. Goal: the dense screen within 1.2 times the hourly one.
//
//   PrivateScreen/hourly   two Private reminders every hour (32 alert times
//                          today outside working hours): the screen made by
//                          the main window's Loader, as when the sidebar
//                          switches to it, until the first frame it is drawn in
//   PrivateScreen/dense    the same with two reminders every 2 minutes (960
//                          alert times today); each run also shows the hourly
//                          screen, so that both figures come from the same
//                          moments of the machine: hourlyMs, the ratio
//                          dense / hourly, and the goal (goalRatio)
//   PrivateScreen/minute   the dense screen shown, the clock crossing a minute
//                          boundary: from the minute's refresh to the frame
//                          presented after it
//
// Both stores answer most of today's past alerts. The clock stands still at
// Monday 15 June 2026, 20:00 UTC (working hours 9:00 to 17:00), so that every
// run sees the same day.
//
// Runs on whatever display QT_QPA_PLATFORM names. Offscreen (the default)
// draws with the software scene graph; the figure users see comes from a
// real X server:
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/bench/DayTimelineBench

#include "Domain/Calendar.h"
#include "Domain/Reminder.h"
#include "Domain/ReminderEvent.h"
#include "Features/Main/EditorGuard.h"
#include "Features/Reminders/DayTimelineCanvas.h"
#include "Features/Reminders/RemindersScreenPresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Shared/AppFonts.h"
#include "Support/FakeUserAccount.h"
#include "Support/ManualClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include "AppRenderer.h"
#include "FrameTiming.h"

#include <benchmark/benchmark.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

namespace {

using namespace std::chrono_literals;

constexpr double goalRatio = 1.2;

const Calendar utc = Calendar::forZone(QStringLiteral("UTC"));

QDateTime at(int hour, int minute = 0)
{
    return utc.instantOf(QDate(2026, 6, 15), hour, minute);
}

ReminderEvent::Outcome outcomeOf(int i)
{
    static constexpr ReminderEvent::Outcome cycle[]
        = { ReminderEvent::Outcome::Done, ReminderEvent::Outcome::Done, ReminderEvent::Outcome::Snoozed,
              ReminderEvent::Outcome::Done, ReminderEvent::Outcome::Expired };
    return cycle[i % 5];
}

// One store with two Private reminders every `interval` minutes (the second
// a minute after the first), today's past alerts answered, and the screen's
// presentation over it, kept for the whole process as the main window keeps
// its screens' presentations.
struct Store
{
    QTemporaryDir dir;
    DefaultsStore defaults { dir.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { defaults };
    std::unique_ptr<ModelContainer> container
        = ModelContainer::open(dir.filePath(QStringLiteral("Zorvik")), nullptr);
    ManualClock clock { at(20) };
    FakeUserAccount account { QStringLiteral("Ada Lovelace") };
    EditorGuard guard;
    std::unique_ptr<RemindersScreenPresentation> screen;
    int alerts = 0;

    explicit Store(int interval)
    {
        ModelContext &context = container->mainContext();
        const WorkingHours hours = settings.workingHours();
        int answered = 0;
        for (int i = 0; i < 2; ++i) {
            Reminder *reminder = context.insert(
                std::make_unique<Reminder>(ReminderKind::Private, QStringLiteral("Reminder %1").arg(i + 1),
                    QString(), TimeOfDay { 0, i }, interval, std::nullopt, true, at(0).addDays(-1)));
            for (QDateTime due = at(0, i); due < at(24); due = due.addSecs(interval * 60)) {
                if (hours.contains(due, utc))
                    continue;
                ++alerts;
                if (due < clock.now()) {
                    ReminderEvent event
                        = ReminderEvent::make(*reminder, due, outcomeOf(answered++), due.addSecs(20));
                    context.insert(event);
                }
            }
        }
        context.save();
        screen = std::make_unique<RemindersScreenPresentation>(ReminderKind::Private,
            RemindersScreenPresentation::Dependencies {
                &context, &settings, &clock, &clock, &guard, &account, [] { return utc; }, nullptr, {} });
        QCoreApplication::processEvents();
    }
};

Store &hourly()
{
    static Store made(60);
    return made;
}

Store &dense()
{
    static Store made(2);
    return made;
}

// A window as the main window holds its screens: a Loader that makes the
// screen for the window's `source` when it is switched to.
struct Window
{
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *loader = nullptr;

    Window()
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
                width: 967; height: 760
                color: Theme.colors.windowBackground
                property RemindersScreenPresentation source
                property alias loader: loader
                Component { id: screen; RemindersScreen { presentation: root.source } }
                Loader { id: loader; anchors.fill: parent; active: false; sourceComponent: screen }
            })",
            QUrl(QStringLiteral("qrc:/bench/RemindersWindow.qml")));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!window) {
            qWarning() << component.errors();
            return;
        }
        loader = window->property("loader").value<QQuickItem *>();
        window->show();
        settle();
    }

    static void settle()
    {
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    QQuickItem *screen() const { return loader->property("item").value<QQuickItem *>(); }

    // The screen is on with its day timeline laid out.
    bool timelineShown() const
    {
        const QQuickItem *screen = this->screen();
        if (!screen)
            return false;
        const auto *canvas = screen->findChild<DayTimelineCanvas *>();
        return canvas && canvas->isVisible() && canvas->width() > 0;
    }

    // Milliseconds from `act` to the first presented frame after it for which
    // `drawn` holds; negative when none came within a minute.
    template<typename Act, typename Drawn> double untilFrame(Act act, Drawn drawn)
    {
        return millisecondsUntilFrame(window.get(), std::chrono::minutes(1), act, drawn);
    }

    // Switches to the screen of `store`, as the sidebar does.
    double show(Store &store)
    {
        return untilFrame(
            [&] {
                window->setProperty("source", QVariant::fromValue(store.screen.get()));
                loader->setProperty("active", true);
            },
            [&] { return timelineShown(); });
    }

    void hide()
    {
        loader->setProperty("active", false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window->setProperty("source", QVariant::fromValue<QObject *>(nullptr));
        settle();
    }
};

// Kept to the end of the process: a window must not outlive the application
// object, which static destruction would let it do.
Window &window()
{
    static Window *made = new Window;
    return *made;
}

bool report(benchmark::State &state, double ms)
{
    if (ms < 0) {
        state.SkipWithError("no frame with the screen within a minute");
        return false;
    }
    state.SetIterationTime(ms / 1000.0);
    return true;
}

void showHourly(benchmark::State &state)
{
    Store &store = hourly();
    Window &shown = window();
    // The first show compiles the screen's components: not a switch.
    shown.show(store);
    shown.hide();
    for (auto _ : state) {
        if (!report(state, shown.show(store)))
            break;
        state.PauseTiming();
        shown.hide();
        state.ResumeTiming();
    }
    state.counters["alerts"] = store.alerts;
}
BENCHMARK(showHourly)
    ->Name("PrivateScreen/hourly")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void showDense(benchmark::State &state)
{
    Store &few = hourly();
    Store &many = dense();
    Window &shown = window();
    shown.show(few);
    shown.hide();
    double hourlyTotal = 0;
    double denseTotal = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double hourlyMs = shown.show(few);
        shown.hide();
        state.ResumeTiming();
        const double denseMs = shown.show(many);
        if (!report(state, denseMs) || hourlyMs < 0)
            break;
        hourlyTotal += hourlyMs;
        denseTotal += denseMs;
        ++runs;
        state.PauseTiming();
        shown.hide();
        state.ResumeTiming();
    }
    if (runs > 0) {
        state.counters["alerts"] = many.alerts;
        state.counters["hourlyMs"] = hourlyTotal / runs;
        state.counters["ratio"] = denseTotal / hourlyTotal;
        state.counters["goalRatio"] = goalRatio;
    }
}
BENCHMARK(showDense)
    ->Name("PrivateScreen/dense")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void minute(benchmark::State &state)
{
    Store &store = dense();
    Window &shown = window();
    shown.show(store);
    Window::settle();
    for (auto _ : state) {
        // The screen's own minute timer refreshes the day.
        const double ms = shown.untilFrame([&] { store.clock.advance(60s); }, [] { return true; });
        if (!report(state, ms))
            break;
        state.PauseTiming();
        Window::settle();
        state.ResumeTiming();
    }
    shown.hide();
}
BENCHMARK(minute)
    ->Name("PrivateScreen/minute")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

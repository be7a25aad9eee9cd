// The main window with the real screens the application puts in it (Work
// reminders, Focus, Stats), nothing selected, and the question before unsaved
// edits go. The controllers come from the composition root on fakes and the
// manual clock, as in the application.
#include "App/ZorvikApp.h"
#include "Domain/Reminder.h"
#include "Domain/SystemActivity.h"
#include "Features/Focus/FocusScreenPresentation.h"
#include "Features/Main/MainWindowModel.h"
#include "Features/Reminders/RemindersScreenPresentation.h"
#include "Features/Statistics/StatsPresentation.h"
#include "Features/Update/UpdatePresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Screens/ScreenTour.h"
#include "Services/AppNavigation.h"
#include "Services/FocusTimer.h"
#include "Support/FakeAppPlatform.h"
#include "Support/FakeUserAccount.h"
#include "Support/ManualClock.h"
#include "Support/NotchAlertFakes.h"
#include "Support/TestTime.h"

#include <QQuickView>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// Tuesday 16 June 2026, 10:20 in UTC, inside the default working hours.
struct Rig : FakeAppPlatform
{
    Rig()
        : FakeAppPlatform(
            QStringLiteral("UTC"), wall(Calendar::forZone(QStringLiteral("UTC")), 2026, 6, 16, 10, 20))
    {
        app = std::make_unique<ZorvikApp>(*platform);
        app->settings().setHasCompletedSetup(true);

        ModelContext &context = container->mainContext();
        const QDateTime created = wall(Calendar::forZone(QStringLiteral("UTC")), 2026, 6, 1);
        context.insert(std::make_unique<Reminder>(ReminderKind::Work, QStringLiteral("Stretch"), QString(),
            TimeOfDay { 9, 0 }, 45, std::nullopt, true, created));
        context.insert(std::make_unique<Reminder>(ReminderKind::Work, QStringLiteral("Drink water"),
            QString(), TimeOfDay { 9, 30 }, 60, std::nullopt, true, created.addSecs(1)));
        context.save();
    }

    FakeUserAccount account { QStringLiteral("Alex Morgan") };
    std::unique_ptr<ZorvikApp> app;
};

} // namespace

void takeScreens(ScreenTour &tour)
{
    static Rig rig;
    ZorvikApp &app = *rig.app;
    AppPlatform &platform = app.platform();

    // The window's content as the application makes it.
    const auto mainView = [&](std::optional<SidebarItem> item) {
        auto *model = new MainWindowModel(app.navigation(), app.settings(),
            MainWindowModel::Clock { [&] { return rig.clock.now(); }, platform.calendar });
        model->setStore(&platform.container.mainContext());
        const RemindersScreenPresentation::Dependencies screens { &platform.container.mainContext(),
            &app.settings(), &platform.clock, &platform.timers, model->editorGuard(), &rig.account,
            platform.calendar, nullptr, {} };
        auto *work = new RemindersScreenPresentation(ReminderKind::Work, screens, model);
        auto *personal = new RemindersScreenPresentation(ReminderKind::Private, screens, model);
        auto *focus = new FocusScreenPresentation(
            { app.focusTimer(), app.soundController(), app.settings(), platform.container.mainContext(),
                platform.clock, platform.timers, platform.calendar },
            model);
        auto *stats = new StatsPresentation(
            { platform.container.mainContext(), app.settings(), platform.clock, platform.timers,
                &app.intelligence(), &app.statsWords(), platform.calendar },
            model);
        auto *updates = new UpdatePresentation(&app.updateChecker(), {}, model);
        QQuickView *view = tour.load("import Zorvik\nMainView {}\n",
            { { QStringLiteral("model"), QVariant::fromValue(model) },
                { QStringLiteral("workReminders"), QVariant::fromValue(work) },
                { QStringLiteral("privateReminders"), QVariant::fromValue(personal) },
                { QStringLiteral("focusScreen"), QVariant::fromValue(focus) },
                { QStringLiteral("stats"), QVariant::fromValue(stats) },
                { QStringLiteral("updates"), QVariant::fromValue(updates) } },
            QSize(1167, 751));
        model->setParent(view);
        model->choose(item);
        return std::pair { view, model };
    };

    auto [work, workModel] = mainView(SidebarItem::WorkReminders);
    tour.shoot(QStringLiteral("main-work-reminders"), work);

    auto [focus, focusModel] = mainView(SidebarItem::Focus);
    tour.shoot(QStringLiteral("main-focus"), focus);

    app.focusTimer().start();
    const std::chrono::seconds focused(7 * 60 + 12);
    rig.clock.advance(focused);
    tour.shoot(QStringLiteral("main-focus-running"), focus);
    // The run goes on to its planned end before the session stops, so the
    // Stats screen counts one finished block; stopped halfway, the block
    // would rightly add its minutes but no finished block.
    rig.clock.advance(std::chrono::minutes(app.settings().focusPlan().focusMinutes) - focused);
    app.focusTimer().stop();

    auto [stats, statsModel] = mainView(SidebarItem::Stats);
    tour.shoot(QStringLiteral("main-stats"), stats);

    auto [nothing, nothingModel] = mainView(SidebarItem::Library);
    nothingModel->choose(std::nullopt);
    tour.shoot(QStringLiteral("main-nothing-selected"), nothing);

    auto [discard, discardModel] = mainView(SidebarItem::WorkReminders);
    discardModel->editorGuard()->setDirty(true);
    discardModel->choose(SidebarItem::Focus);
    tour.shoot(QStringLiteral("main-discard-changes"), discard);

    // Another connection holds the store's write lock, so an answer cannot be
    // saved: the window says so above the screen.
    sqlite3 *holder = nullptr;
    sqlite3_open(platform.container.storeFilePath().toUtf8().constData(), &holder);
    sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    ModelContext &context = platform.container.mainContext();
    if (Reminder *reminder = context.fetchReminders().value(0)) {
        ReminderEvent event
            = ReminderEvent::make(*reminder, rig.clock.now(), ReminderEvent::Outcome::Done, rig.clock.now());
        context.record(event);
    }
    auto [unsaved, unsavedModel] = mainView(SidebarItem::WorkReminders);
    tour.shoot(QStringLiteral("main-answers-not-saved"), unsaved);
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    context.retryUnsaved();

    // A rule of the store file's own refuses every answer: the window says
    // they are not saved.
    sqlite3_exec(holder,
        "CREATE TRIGGER refuse BEFORE INSERT ON reminder_events BEGIN SELECT RAISE(ABORT, 'no'); END;",
        nullptr, nullptr, nullptr);
    if (Reminder *reminder = context.fetchReminders().value(0)) {
        ReminderEvent event
            = ReminderEvent::make(*reminder, rig.clock.now(), ReminderEvent::Outcome::Done, rig.clock.now());
        context.record(event);
    }
    auto [refused, refusedModel] = mainView(SidebarItem::WorkReminders);
    tour.shoot(QStringLiteral("main-answers-refused"), refused);
    sqlite3_exec(holder, "DROP TRIGGER refuse", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

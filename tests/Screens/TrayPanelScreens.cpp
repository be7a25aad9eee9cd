// The tray panel on a store of its own and the manual clock (Monday 15 June
// 2026, 11:18 UTC): the next reminder with today's block and with the Pause
// menu open, Focus running and paused, a break that is over, reminders
// paused, an update offered, and a store without reminders.
#include "Domain/Calendar.h"
#include "Domain/Reminder.h"
#include "Domain/ReminderEvent.h"
#include "Features/Tray/TrayPanelModel.h"
#include "Features/Update/UpdatePresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Platform/SystemClockWatcher.h"
#include "Platform/SystemSoundPlaying.h"
#include "Screens/ScreenTour.h"
#include "Services/AppNavigation.h"
#include "Services/FocusTimer.h"
#include "Services/ReminderScheduler.h"
#include "Services/UpdateChecker.h"
#include "Support/ManualClock.h"

#include <QLocale>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

const Calendar utc = Calendar::forZone(QStringLiteral("UTC"));

// Gives an instant on the clock's day, or daysBack days earlier. For example, at(9, 10, 3) is
// 09:10 three days before.
QDateTime at(int hour, int minute = 0, int daysBack = 0)
{
    return utc.instantOf(QDate(2026, 6, 15).addDays(-daysBack), hour, minute);
}

// Reports every sound as played without playing it, so Focus can run its sounds silently during
// the tour.
class SilentSounds final : public SystemSoundPlaying
{
public:
    bool play(const QString &) override { return true; }
};

// Members initialize in declaration order: folder before container and defaults, container before
// context. The services are built in the constructor body because each one takes the ones built
// before it.
struct Shop
{
    QTemporaryDir folder;
    std::unique_ptr<ModelContainer> container
        = ModelContainer::open(folder.filePath(QStringLiteral("Zorvik")), nullptr, 0);
    // A reference into container's context, valid as long as container lives.
    ModelContext &context = container->mainContext();
    DefaultsStore defaults { folder.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { defaults };
    ManualClock clock { at(11, 18) };
    SystemClockWatcher watcher;
    SilentSounds sounds;
    AppNavigation navigation;
    std::unique_ptr<ReminderScheduler> scheduler;
    std::unique_ptr<FocusTimer> focus;
    std::unique_ptr<UpdateChecker> checker;
    std::unique_ptr<UpdatePresentation> update;
    std::unique_ptr<TrayPanelModel> panel;

    // With reminders: a work reminder every 20 minutes from 9:10 answered
    // for the last three days and this morning, and a private one.
    explicit Shop(bool withReminders, bool offersUpdate = false)
    {
        if (withReminders) {
            Reminder *eyes
                = context.insert(std::make_unique<Reminder>(ReminderKind::Work, QStringLiteral("Look away"),
                    QString(), TimeOfDay { 9, 10 }, 20, std::nullopt, true, at(8, 0, 5)));
            context.insert(std::make_unique<Reminder>(ReminderKind::Private, QStringLiteral("Drink water"),
                QString(), TimeOfDay { 9, 0 }, 60, std::nullopt, true, at(8, 0, 5)));
            // Days 3 to 1 run 9:10 to 16:50, 24 answers each. Today stops before 11:18, giving 7
            // answers from 9:10 to 11:10.
            for (int day = 3; day >= 0; --day) {
                for (QDateTime fire = at(9, 10, day); fire < at(day == 0 ? 11 : 17, day == 0 ? 18 : 0, day);
                     fire = fire.addSecs(20 * 60)) {
                    // This morning's 9:50 and 10:30 are skipped; every other answer is Done.
                    const bool missed = day == 0 && (fire == at(9, 50) || fire == at(10, 30));
                    ReminderEvent event = ReminderEvent::make(*eyes, fire,
                        missed ? ReminderEvent::Outcome::Skipped : ReminderEvent::Outcome::Done,
                        fire.addSecs(30));
                    context.insert(event);
                }
            }
            context.save();
        }
        // The manifest is stored before the checker is built, and its fetch callback does nothing,
        // so only the stored build 150 (above 100) is offered.
        if (offersUpdate) {
            defaults.set(UpdateChecker::Keys::versionManifest,
                QByteArray(R"({"version": "1.5", "build": 150, "url": "https://zorvik.app/get"})"));
            checker = std::make_unique<UpdateChecker>(
                defaults, 100, QStringLiteral("1.4"), [](UpdateChecker::FetchDone) {}, clock, clock);
            // Without offersUpdate, update stays null and the panel is given a null presentation.
            update = std::make_unique<UpdatePresentation>(checker.get(), [](const QUrl &) {});
        }
        ReminderSchedulerPlatform platform { clock, clock, clock, &watcher, [] { return utc; } };
        scheduler = std::make_unique<ReminderScheduler>(
            settings, context, platform, [] { return Presence::present(); }, std::chrono::seconds(60));
        // Started before FocusTimer and the panel, which both take the scheduler.
        scheduler->start();
        FocusTimerPlatform focusPlatform { clock, clock, sounds, &watcher };
        focus = std::make_unique<FocusTimer>(
            settings, context, *scheduler, focusPlatform, [] { return Presence::present(); });
        panel = std::make_unique<TrayPanelModel>(
            TrayPanelModel::Sources { settings, *scheduler, navigation, context, focus.get(),
                [] { return utc; }, [this] { return clock.now(); }, &clock, &clock, update.get() });
    }
};

// A fresh view for each state: the panel's height follows its content.
void shoot(ScreenTour &tour, Shop &shop, const QString &state)
{
    QQuickView *view = tour.load("import Zorvik\nTrayPanelView {}\n",
        { { QStringLiteral("model"), QVariant::fromValue(shop.panel.get()) } });
    tour.shoot(QStringLiteral("traypanel-") + state, view);
}

} // namespace

void takeScreens(ScreenTour &tour)
{
    // US English, so the shots' times are formatted the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Static so the panel outlives the views that hold it, even after takeScreens returns.
    static Shop shop(true);

    shoot(tour, shop, QStringLiteral("next-reminder"));

    // The Pause menu open over the next-reminder card, both white: only the
    // menu's shadow sets it apart.
    QQuickView *menuView = tour.load("import Zorvik\nTrayPanelView {}\n",
        { { QStringLiteral("model"), QVariant::fromValue(shop.panel.get()) } });
    // The menu opens inside the shot's callback, on a view of its own.
    tour.shoot(QStringLiteral("traypanel-pause-menu"), menuView,
        [menuView] { QMetaObject::invokeMethod(menuView->rootObject(), "popPauseMenu"); });

    shop.focus->start();
    // Focus started at 11:18; the clock now reads 11:25:12.
    shop.clock.advance(std::chrono::seconds(7 * 60 + 12));
    shoot(tour, shop, QStringLiteral("focus-running"));

    shop.focus->pause();
    shoot(tour, shop, QStringLiteral("focus-paused"));
    // Resumed, so skip below acts on a running block.
    shop.focus->resume();

    shop.focus->skip();
    // The clock now reads 11:31:12.
    shop.clock.advance(std::chrono::minutes(6));
    shoot(tour, shop, QStringLiteral("focus-ready"));
    // Stopped so later shots show no Focus.
    shop.focus->stop();

    shop.panel->pauseFor(1);
    // The clock reads 11:46:12 for the paused shot; resume follows so the next Shops start
    // unpaused.
    shop.clock.advance(std::chrono::minutes(15));
    shoot(tour, shop, QStringLiteral("paused"));
    shop.panel->resume();

    // A Shop of its own, so only this shot offers the update.
    static Shop offered(true, true);
    shoot(tour, offered, QStringLiteral("update-available"));

    static Shop empty(false);
    shoot(tour, empty, QStringLiteral("no-reminders"));

    // Another connection holds the store's write lock, so an answer cannot be
    // saved: the panel says so under its header.
    static Shop refused(true);
    // A second SQLite connection to the same file, outside the context.
    sqlite3 *holder = nullptr;
    sqlite3_open(refused.container->storeFilePath().toUtf8().constData(), &holder);
    // BEGIN IMMEDIATE takes the write lock and keeps it until the ROLLBACK after the shot.
    sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // refused was built with reminders, so value(0) is a reminder rather than null.
    Reminder *reminder = refused.context.fetchReminders().value(0);
    ReminderEvent event = ReminderEvent::make(
        *reminder, refused.clock.now(), ReminderEvent::Outcome::Done, refused.clock.now());
    refused.context.record(event);
    shoot(tour, refused, QStringLiteral("answers-not-saved"));
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    // With the lock released, the context is asked to try the held answer again before the trigger
    // test.
    refused.context.retryUnsaved();

    // A rule of the store file's own refuses every answer.
    sqlite3_exec(holder,
        "CREATE TRIGGER refuse BEFORE INSERT ON reminder_events BEGIN SELECT RAISE(ABORT, 'no'); END;",
        nullptr, nullptr, nullptr);
    // Due a minute later, so it is a separate answer from the one just retried.
    ReminderEvent again = ReminderEvent::make(
        *reminder, refused.clock.now().addSecs(60), ReminderEvent::Outcome::Done, refused.clock.now());
    refused.context.record(again);
    shoot(tour, refused, QStringLiteral("answers-refused"));
    // The trigger is dropped and the connection closed, leaving the store file usable.
    sqlite3_exec(holder, "DROP TRIGGER refuse", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

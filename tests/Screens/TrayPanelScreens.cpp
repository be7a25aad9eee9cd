// The tray panel: paused, with the next reminder, and with a Focus session
// running, on a store of its own and the manual clock.
#include "Domain/Calendar.h"
#include "Domain/Reminder.h"
#include "Features/Tray/TrayPanelModel.h"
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
#include "Support/ManualClock.h"

#include <QLocale>
#include <QTemporaryDir>

namespace {

const Calendar utc = Calendar::forZone(QStringLiteral("UTC"));

// Monday 15 June 2026.
QDateTime at(int hour, int minute = 0)
{
    return utc.instantOf(QDate(2026, 6, 15), hour, minute);
}

class SilentSounds final : public SystemSoundPlaying
{
public:
    bool play(const QString &) override { return true; }
};

struct Shop
{
    QTemporaryDir folder;
    std::unique_ptr<ModelContainer> container
        = ModelContainer::open(folder.filePath(QStringLiteral("Zorvik")), nullptr, 0);
    ModelContext &context = container->mainContext();
    DefaultsStore defaults { folder.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { defaults };
    ManualClock clock { at(11, 18) };
    SystemClockWatcher watcher;
    SilentSounds sounds;
    AppNavigation navigation;
    std::unique_ptr<ReminderScheduler> scheduler;
    std::unique_ptr<FocusTimer> focus;

    Shop()
    {
        context.insert(std::make_unique<Reminder>(ReminderKind::Work, QStringLiteral("Look away"), QString(),
            TimeOfDay { 9, 10 }, 20, std::nullopt, true, at(8)));
        context.save();
        ReminderSchedulerPlatform platform { clock, clock, clock, &watcher, [] { return utc; } };
        scheduler = std::make_unique<ReminderScheduler>(
            settings, context, platform, [] { return Presence::present(); }, std::chrono::seconds(60));
        scheduler->start();
        FocusTimerPlatform focusPlatform { clock, clock, sounds, &watcher };
        focus = std::make_unique<FocusTimer>(
            settings, context, *scheduler, focusPlatform, [] { return Presence::present(); });
    }
};

} // namespace

void takeScreens(ScreenTour &tour)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    static Shop shop;
    static TrayPanelModel panel({ shop.settings, *shop.scheduler, shop.navigation, shop.context,
        shop.focus.get(), [] { return utc; }, [] { return shop.clock.now(); } });

    QQuickView *view = tour.load("import Zorvik\nTrayPanelView {}\n",
        { { QStringLiteral("model"), QVariant::fromValue(&panel) } }, QSize(300, 330));

    tour.shoot(QStringLiteral("traypanel-next-reminder"), view);

    shop.focus->start();
    shop.clock.advance(std::chrono::minutes(7));
    tour.shoot(QStringLiteral("traypanel-focus-running"), view);
    shop.focus->stop();

    panel.pauseFor(1);
    shop.clock.advance(std::chrono::minutes(15));
    tour.shoot(QStringLiteral("traypanel-paused"), view);
}

#include "TrayViewsFixture.h"

#include "Domain/Calendar.h"
#include "Domain/Reminder.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Platform/SystemClockWatcher.h"
#include "Platform/SystemSoundPlaying.h"
#include "Services/AppNavigation.h"
#include "Services/FocusTimer.h"
#include "Services/ReminderScheduler.h"
#include "Support/ManualClock.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTemporaryDir>

namespace {

const Calendar utc = Calendar::forZone(QStringLiteral("UTC"));

QDateTime at(int hour, int minute = 0)
{
    return utc.instantOf(QDate(2026, 6, 15), hour, minute);
}

class SilentSounds final : public SystemSoundPlaying
{
public:
    bool play(const QString &) override { return true; }
};

void registerFixture()
{
    qmlRegisterSingletonType<TrayViewsFixture>(
        "ZorvikTest", 1, 0, "TrayViews", [](QQmlEngine *, QJSEngine *) -> QObject * {
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
            return new TrayViewsFixture;
        });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerFixture)

struct TrayViewsFixture::Shop
{
    QTemporaryDir folder;
    std::unique_ptr<ModelContainer> container
        = ModelContainer::open(folder.filePath(QStringLiteral("Zorvik")), nullptr, 0);
    DefaultsStore defaults { folder.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { defaults };
    ManualClock clock { at(11, 18) };
    SystemClockWatcher watcher;
    SilentSounds sounds;
    AppNavigation navigation;
    std::unique_ptr<ReminderScheduler> scheduler;
    std::unique_ptr<FocusTimer> focus;
    std::unique_ptr<TrayPanelModel> panel;

    Shop()
    {
        ModelContext &context = container->mainContext();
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
        panel = std::make_unique<TrayPanelModel>(TrayPanelModel::Sources { settings, *scheduler, navigation,
            context, focus.get(), [] { return utc; }, [this] { return clock.now(); } });
        QQmlEngine::setObjectOwnership(panel.get(), QQmlEngine::CppOwnership);
    }
    ~Shop()
    {
        panel.reset();
        focus.reset();
        scheduler.reset();
    }
};

TrayViewsFixture::TrayViewsFixture(QObject *parent)
    : QObject(parent)
    , m_shop(std::make_unique<Shop>())
{ }

TrayViewsFixture::~TrayViewsFixture() = default;

TrayPanelModel *TrayViewsFixture::panel()
{
    return m_shop->panel.get();
}

bool TrayViewsFixture::isPaused() const
{
    return m_shop->scheduler->isPaused();
}

int TrayViewsFixture::pauseMinutesLeft() const
{
    const std::optional<QDateTime> until = m_shop->scheduler->pausedUntil();
    return until ? int(m_shop->clock.now().secsTo(*until) / 60) : -1;
}

int TrayViewsFixture::windowRequests() const
{
    return int(m_shop->navigation.windowRequests());
}

QString TrayViewsFixture::requestedItem() const
{
    const auto &item = m_shop->navigation.requestedItem();
    return item ? SidebarItems::rawValue(*item) : QString();
}

bool TrayViewsFixture::focusRuns() const
{
    return m_shop->focus->hasSession();
}

void TrayViewsFixture::advanceMinutes(int minutes)
{
    m_shop->clock.advance(std::chrono::minutes(minutes));
}

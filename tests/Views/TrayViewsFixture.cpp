/*
 * Registers the TrayViews QML singleton and, for each fixture, builds a Shop: a fresh store with
 * one Look away work reminder, a defaults file holding an update manifest, a manual clock at 11:18
 * UTC on 15 June 2026, and a scheduler, a Focus timer and two tray panels over them, one of which
 * offers the update. The fixture's queries read the scheduler, the navigation and the Focus timer
 * straight from the Shop. The advance methods move its clock, and answer writes reminder events
 * into the store's main context.
 */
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
#include "Services/UpdateChecker.h"
#include "Support/ManualClock.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTemporaryDir>

namespace {

const Calendar utc = Calendar::forZone(QStringLiteral("UTC"));

// Every instant the fixture uses falls on 15 June 2026 in UTC; for example, at(11, 18) is the
// clock's start.
QDateTime at(int hour, int minute = 0)
{
    return utc.instantOf(QDate(2026, 6, 15), hour, minute);
}

class SilentSounds final : public SystemSoundPlaying
{
public:
    // Reports every sound as played without playing anything.
    bool play(const QString &) override { return true; }
};

void registerFixture()
{
    qmlRegisterSingletonType<TrayViewsFixture>(
        "ZorvikTest", 1, 0, "TrayViews", [](QQmlEngine *, QJSEngine *) -> QObject * {
            // The factory fixes the default locale to US English before the fixture exists, so
            // locale-dependent formatting does not follow the machine's settings.
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
            return new TrayViewsFixture;
        });
}

} // namespace

// Registration runs at application start, before any QML test imports the module.
Q_COREAPP_STARTUP_FUNCTION(registerFixture)

struct TrayViewsFixture::Shop
{
    // Declared first so that the folder outlives the container and the defaults file inside it,
    // since members are destroyed in reverse order.
    QTemporaryDir folder;
    std::unique_ptr<ModelContainer> container
        = ModelContainer::open(folder.filePath(QStringLiteral("Zorvik")), nullptr, 0);
    DefaultsStore defaults { folder.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { defaults };
    ManualClock clock { at(11, 18) };
    SystemClockWatcher watcher;
    SilentSounds sounds;
    AppNavigation navigation;
    // These are built in the constructor body because each one needs the context and settings
    // above.
    std::unique_ptr<ReminderScheduler> scheduler;
    std::unique_ptr<FocusTimer> focus;
    std::unique_ptr<UpdateChecker> checker;
    std::unique_ptr<UpdatePresentation> update;
    std::unique_ptr<TrayPanelModel> panel;
    std::unique_ptr<TrayPanelModel> panelWithUpdate;
    // The pointer is returned by the context, which was handed ownership of the reminder.
    Reminder *reminder = nullptr;

    Shop()
    {
        ModelContext &context = container->mainContext();
        // Due from 9:10, every 20 minutes, and created at 8:00 on the test day.
        reminder = context.insert(std::make_unique<Reminder>(ReminderKind::Work, QStringLiteral("Look away"),
            QString(), TimeOfDay { 9, 10 }, 20, std::nullopt, true, at(8)));
        context.save();
        // Version 9.9, build 990, is newer than the checker's 1.0, build 100, so panelWithUpdate
        // has an update to offer.
        defaults.set(UpdateChecker::Keys::versionManifest,
            QByteArray(R"({"version": "9.9", "build": 990, "url": "https://zorvik.app/get"})"));
        checker = std::make_unique<UpdateChecker>(
            defaults, 100, QStringLiteral("1.0"), [](UpdateChecker::FetchDone) {}, clock, clock);
        update = std::make_unique<UpdatePresentation>(checker.get(), [](const QUrl &) {});
        // The manual clock fills all three clock slots, and the zone is always UTC.
        ReminderSchedulerPlatform platform { clock, clock, clock, &watcher, [] { return utc; } };
        // The user is always reported as present.
        scheduler = std::make_unique<ReminderScheduler>(
            settings, context, platform, [] { return Presence::present(); }, std::chrono::seconds(60));
        // Started before the Focus timer and the panels are built on top of it.
        scheduler->start();
        FocusTimerPlatform focusPlatform { clock, clock, sounds, &watcher };
        focus = std::make_unique<FocusTimer>(
            settings, context, *scheduler, focusPlatform, [] { return Presence::present(); });
        // The two panels share every source except the offered update presentation.
        const auto sources = [&](UpdatePresentation *offered) {
            return TrayPanelModel::Sources { settings, *scheduler, navigation, context, focus.get(),
                [] { return utc; }, [this] { return clock.now(); }, &clock, &clock, offered };
        };
        panel = std::make_unique<TrayPanelModel>(sources(nullptr));
        panelWithUpdate = std::make_unique<TrayPanelModel>(sources(update.get()));
        // C++ ownership keeps QML's garbage collector from deleting objects that the Shop's
        // unique_ptrs own.
        QQmlEngine::setObjectOwnership(panel.get(), QQmlEngine::CppOwnership);
        QQmlEngine::setObjectOwnership(panelWithUpdate.get(), QQmlEngine::CppOwnership);
        QQmlEngine::setObjectOwnership(update.get(), QQmlEngine::CppOwnership);
    }
    // The panels go first, then the Focus timer, then the scheduler, each before what it refers
    // to; the rest then follows in reverse declaration order, with the folder last.
    ~Shop()
    {
        panelWithUpdate.reset();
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

TrayPanelModel *TrayViewsFixture::panelWithUpdate()
{
    return m_shop->panelWithUpdate.get();
}

bool TrayViewsFixture::isPaused() const
{
    return m_shop->scheduler->isPaused();
}

int TrayViewsFixture::pauseMinutesLeft() const
{
    const std::optional<QDateTime> until = m_shop->scheduler->pausedUntil();
    // Counts whole minutes, truncated, so a pause ending in 29 min 59 s reads 29.
    return until ? int(m_shop->clock.now().secsTo(*until) / 60) : -1;
}

int TrayViewsFixture::windowRequests() const
{
    return int(m_shop->navigation.windowRequests());
}

QString TrayViewsFixture::requestedItem() const
{
    const auto &item = m_shop->navigation.requestedItem();
    // An empty string when navigation has not requested any item.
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

void TrayViewsFixture::advanceSeconds(int seconds)
{
    m_shop->clock.advance(std::chrono::seconds(seconds));
}

void TrayViewsFixture::answer(int hour, int minute, bool done)
{
    const QDateTime fire = at(hour, minute);
    // Recorded as answered 20 seconds after the fire time; for example, answer(11, 10, true)
    // records Done for the 11:10 alert, answered at 11:10:20.
    ReminderEvent event = ReminderEvent::make(*m_shop->reminder, fire,
        done ? ReminderEvent::Outcome::Done : ReminderEvent::Outcome::Skipped, fire.addSecs(20));
    ModelContext &context = m_shop->container->mainContext();
    // Saved right after insertion, as the reminder was in the Shop's constructor.
    context.insert(event);
    context.save();
}

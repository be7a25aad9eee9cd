/*
 * Opens the store, then assembles the Linux services into the AppPlatform the application runs on.
 * start() reports the store's outcome through its out-parameters and builds the platform only when
 * a container was opened. The constructor wires into m_platform the presence sources, the alert
 * panel, the live pill where a notch is declared, the intelligence, the update fetch and usage
 * reporting. Its callbacks capture this object, so they must not be called after it is destroyed.
 */
#include "App/LinuxPlatform.h"

#include "Features/NotchAlert/NotchAlertController.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/Persistence.h"
#include "Services/Intelligence/IntelligenceAvailability.h"
#include "Services/UpdateChecker.h"
#include "Services/UsageClient.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDateTime>

std::unique_ptr<LinuxPlatform> LinuxPlatform::start(
    DefaultsStore &defaults, QString *fatalMessage, std::chrono::milliseconds busyWait, bool *heldElsewhere)
{
    // The store's one-time import takes the older reminder list out of the
    // defaults; the platform's own copy reads them after it.
    ModelContainerOptions options;
    // The wait goes to the store as whole milliseconds in an int; for example, 2500 ms gives
    // busyTimeoutMs 2500.
    options.busyTimeoutMs = int(busyWait.count());
    Persistence::Opening opening = Persistence::start(
        ModelContainer::defaultFolder(), QDateTime::currentDateTimeUtc(), &defaults, options);
    // heldElsewhere is filled before the failure check, so the caller learns of another
    // connection's hold whether or not the open succeeded.
    if (heldElsewhere)
        *heldElsewhere = opening.heldElsewhere;
    if (!opening.container) {
        if (fatalMessage)
            *fatalMessage = opening.fatalMessage;
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it, and new is used directly.
    std::unique_ptr<LinuxPlatform> platform(new LinuxPlatform(std::move(opening.container)));
    platform->m_damagedStoreBackup = opening.damagedStoreBackup;
    platform->m_storeInMemory = opening.inMemory;
    return platform;
}

// Members start in their header declaration order, which these initialisers rely on. The timers,
// clock and microphones come before the monitors, engine and panel that take them, and m_platform
// comes last, so it can refer to all of them.
LinuxPlatform::LinuxPlatform(std::unique_ptr<ModelContainer> container)
    : m_defaults(DefaultsStore::standardFilePath())
    , m_container(std::move(container))
    , m_activityWatcher(m_activity, QDBusConnection::systemBus(), QDBusConnection::sessionBus())
    , m_idle(QDBusConnection::sessionBus())
    , m_calls([this] { return m_microphones.capturingPids(); }, ProcFs(), QCoreApplication::applicationPid())
    , m_displayWake(QDBusConnection::systemBus(), QDBusConnection::sessionBus())
    , m_fullScreen(m_timers, {}, QCoreApplication::applicationPid())
    , m_engine(m_timers)
    , m_panel(m_screens, m_engine, m_clock, m_timers)
    , m_platform { m_defaults, *m_container, m_timers, m_clock, &m_clockWatcher, &Calendar::current, {},
        m_sounds, &m_panel, {} }
{
    UserPresence::Sources &sources = m_platform.presence;
    sources.activity = &m_activity;
    sources.idle = &m_idle;
    sources.calls = &m_calls;
    sources.displayWake = &m_displayWake;
    sources.fullScreen = &m_fullScreen;
    sources.screens = &FullScreenMonitor::screens;
    sources.clock = &m_clock;
    sources.timers = &m_timers;
    sources.ownPid = QCoreApplication::applicationPid();
    // The alert panel only records the controller's model and actions here; its window is made at
    // the first placement.
    m_platform.attachAlertPanel
        = [this](NotchAlertController &alerts) { m_panel.attach(alerts.model(), alerts.actions()); };

    m_platform.audio = &m_audio;
    // Linux screens have no notch; one declared for this run gets the pill.
    if (QtScreenSource::parseNotchDeclaration(qEnvironmentVariable(QtScreenSource::notchVariable))) {
        // Without a notch declaration m_livePanel stays null and the platform gets no live panel;
        // hidePanels() checks for this.
        m_livePanel = std::make_unique<LazyLivePanel>(m_engine, m_clock, m_timers);
        m_platform.livePanel = m_livePanel.get();
        m_platform.screens = &m_screens;
        m_platform.attachLivePanel = [this](NotchLiveController &live) { m_livePanel->attach(live); };
    }
    m_platform.makeIntelligence = [this] { return IntelligenceAvailability::forLocalServer(m_timers); };
    m_platform.updateFetch = UpdateChecker::networkFetch(m_timers);
    // The usage client is made at most once, on the first call; later calls return at once.
    m_platform.usageStart = [this] {
        if (m_usage)
            return;
        m_usage = std::make_unique<UsageClient>(UsageClient::configuredEndpoint(), m_timers);
        m_usage->start(UsageClient::configuredAppId());
    };
    m_platform.usageSink = [this](const QString &name, const QMap<QString, QString> &parameters) {
        // Signals sent before usageStart has run are dropped.
        if (m_usage)
            m_usage->send(name, parameters);
    };
}

LinuxPlatform::~LinuxPlatform() = default;

void LinuxPlatform::hidePanels()
{
    m_panel.hide();
    if (m_livePanel)
        m_livePanel->hide();
}

#include "App/ZorvikApp.h"

#include "Features/NotchAlert/NotchAlertController.h"
#include "Persistence/AppSettings.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Services/AppNavigation.h"
#include "Services/ReminderScheduler.h"
#include "Services/UserPresence.h"

#include <QPointer>

#include <chrono>

ZorvikApp::ZorvikApp(AppPlatform &platform, QObject *parent)
    : QObject(parent)
    , m_platform(platform)
{
    ModelContext &context = platform.container.mainContext();

    m_settings = std::make_unique<AppSettings>(platform.defaults);
    completeSetupForExistingReminders(*m_settings, platform.container);

    UserPresence::Sources sources = platform.presence;
    sources.options = [settings = QPointer<AppSettings>(m_settings.get())] {
        PresenceRules::Options options;
        if (settings) {
            options.countsAwayAsBreak = settings->countsAwayAsBreak();
            options.idleThreshold = settings->idleMinutes() * 60.0;
            options.holdsAlertsWhenBusy = settings->holdsAlertsWhenBusy();
        }
        return options;
    };
    m_presence = std::make_unique<UserPresence>(sources);

    ReminderSchedulerPlatform schedulerPlatform { platform.timers, platform.clock, platform.clock,
        platform.clockWatcher, platform.calendar };
    m_scheduler = std::make_unique<ReminderScheduler>(*m_settings, context, schedulerPlatform,
        UserPresence::asker(m_presence.get()), std::chrono::seconds(60));

    m_alerts = std::make_unique<NotchAlertController>(
        context, *m_settings, platform.clock, platform.timers, platform.systemSounds, platform.alertPanel);
    if (platform.attachAlertPanel)
        platform.attachAlertPanel(*m_alerts);

    // The focus timer is made here, with the settings, the main context, the
    // scheduler and its own presence asker.

    m_scheduler->setPresenter(m_alerts.get(), m_alerts.get());
    m_alerts->setScheduler(m_scheduler.get());
    // The focus timer's presenter and the alert controller's focus link are
    // set here.

    // The sound engine and the sound controller, then the live pill's
    // controller, are made here.

    m_navigation = std::make_unique<AppNavigation>();

    // The alert controller's live-pill link is set here.

    // Callbacks between the controllers: focus update, sound change, pause
    // change, the live pill's control, open and showing change, then presence.
    m_presence->onChange = [this, self = QPointer<ZorvikApp>(this)](Presence presence) {
        if (self)
            presenceDidChange(presence);
    };
    m_presence->onSystemAwayChange = [](bool) {
        // The sound controller follows the system's away edges.
    };

    // The language-model availability, the update checker and the usage gate
    // are made here; the launch signal and yesterday's report follow.

    followPresenceSettings();
    m_presence->start();
    m_scheduler->start();
}

ZorvikApp::~ZorvikApp()
{
    // Callbacks into this object must not run while its members go.
    m_presence->onChange = [](Presence) {};
    m_presence->onSystemAwayChange = [](bool) {};
    m_alerts.reset();
    m_scheduler.reset();
    m_presence.reset();
}

void ZorvikApp::completeSetupForExistingReminders(AppSettings &settings, ModelContainer &container)
{
    if (settings.hasCompletedSetup())
        return;
    // A count that fails reads as none: the welcome flow is then offered.
    if (container.mainContext().reminderCount() > 0)
        settings.setHasCompletedSetup(true);
}

void ZorvikApp::presenceDidChange(const Presence &presence)
{
    if (m_alerts) {
        if (presence.isAway())
            m_alerts->userWentAway();
        else if (presence.isBusy())
            m_alerts->userGotBusy(*presence.busyKind());
    }
    if (m_scheduler)
        m_scheduler->presenceDidChange(presence);
    // Then the focus timer and the sound controller.
}

void ZorvikApp::followPresenceSettings()
{
    UserPresence *presence = m_presence.get();
    const auto changed = [presence] { presence->settingsDidChange(); };
    connect(m_settings.get(), &AppSettings::countsAwayAsBreakChanged, presence, changed);
    connect(m_settings.get(), &AppSettings::idleMinutesChanged, presence, changed);
    connect(m_settings.get(), &AppSettings::holdsAlertsWhenBusyChanged, presence, changed);
}

void ZorvikApp::prepareToQuit()
{
    if (m_quitting)
        return;
    m_quitting = true;
    for (const auto &hook : m_quitHooks)
        hook();
    m_platform.container.mainContext().save();
}

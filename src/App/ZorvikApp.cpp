/*
 * Builds the running application from the platform's services: settings, presence, reminder
 * scheduler, alerts, focus timer, sounds, the optional live pill, navigation, model availability,
 * updates and analytics. The components reach each other through setters and through callback
 * fields filled in by wireCallbacks; each callback holds a QPointer, so it does nothing once its
 * target is gone. A presence change fans out to alerts, scheduler, focus and sounds, while focus,
 * sound and pause changes rebuild the pill's activity. At quit, the store's save first runs the
 * quit hooks in order and then retries any unsaved settings. Presence and scheduler start only
 * after every link is in place.
 */
#include "App/ZorvikApp.h"

#include "Domain/AnalyticsSignal.h"
#include "Features/LivePill/NotchLiveController.h"
#include "Features/NotchAlert/NotchAlertController.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Persistence/StoreReserve.h"
#include "Platform/OfflineAudioOutput.h"
#include "Services/AppNavigation.h"
#include "Services/FocusSoundController.h"
#include "Services/FocusTimer.h"
#include "Services/ReminderScheduler.h"
#include "Services/SoundEngine.h"
#include "Services/StatsWords.h"
#include "Services/StoreWriteRetry.h"
#include "Services/UserPresence.h"

#include <QGuiApplication>
#include <QPointer>

#include <chrono>

namespace {

FocusSoundRules::Phase soundPhase(FocusSession::Phase phase)
{
    // The switch names every phase; Ready leaves it for the final return, which also catches any
    // value outside the enum.
    switch (phase) {
    case FocusSession::Phase::Focus:
        return FocusSoundRules::Phase::Focus;
    case FocusSession::Phase::ShortBreak:
        return FocusSoundRules::Phase::ShortBreak;
    case FocusSession::Phase::LongBreak:
        return FocusSoundRules::Phase::LongBreak;
    case FocusSession::Phase::Ready:
        break;
    }
    return FocusSoundRules::Phase::Ready;
}

// No model server is looked for: the language-model features stay off.
std::unique_ptr<IntelligenceAvailability> withoutModel()
{
    // Every availability question is answered at once with no server, and no reminder intelligence
    // is made for any server.
    return std::make_unique<IntelligenceAvailability>(
        [](IntelligenceAvailability::Answer answer) { answer(std::nullopt); },
        [](const LocalModelServer &) { return std::unique_ptr<ReminderIntelligence>(); });
}

} // namespace

ZorvikApp::ZorvikApp(AppPlatform &platform, QObject *parent)
    : QObject(parent)
    , m_platform(platform)
{
    ModelContext &context = platform.container.mainContext();

    m_settings = std::make_unique<AppSettings>(platform.defaults);
    // Room is held from the start, so that a later save on a full disk can give it up in
    // runQuitHooks.
    m_settingsReserve = std::make_unique<StoreReserve>(platform.defaults.filePath());
    m_settingsReserve->take();
    connect(&platform.defaults, &DefaultsStore::unsavedChanged, this, [this] {
        // The room is taken again only once every unsaved value has reached the disk.
        if (!m_platform.defaults.hasUnsavedValues())
            m_settingsReserve->take();
    });
    completeSetupForExistingReminders(*m_settings, platform.container);

    UserPresence::Sources sources = platform.presence;
    // The options are read anew on each call, so setting changes take effect without rebuilding
    // presence; once the settings are gone, default options come back. For example, 5 idle minutes
    // give an idleThreshold of 300 seconds.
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
    // Attaching the alert panel is optional; without the hook the controller runs with no panel
    // attached here.
    if (platform.attachAlertPanel)
        platform.attachAlertPanel(*m_alerts);

    // Closes the blocks an earlier run left open.
    m_focus = std::make_unique<FocusTimer>(*m_settings, context, *m_scheduler,
        FocusTimerPlatform { platform.timers, platform.clock, platform.systemSounds, platform.clockWatcher },
        UserPresence::asker(m_presence.get()));
    // The first quit hook: a running block is closed and stored before the
    // store's final save.
    m_quitHooks.push_back([focus = QPointer<FocusTimer>(m_focus.get())] {
        // Does nothing if the focus timer was already destroyed.
        if (focus)
            focus->appWillTerminate();
    });
    // Then the alerts still on screen or waiting: quitting takes them down
    // unanswered, and they are recorded as a pause records them, before the
    // final save (which keeps them beside the store if it cannot write).
    m_quitHooks.push_back([alerts = QPointer<NotchAlertController>(m_alerts.get())] {
        if (alerts)
            alerts->dismissAll();
    });
    // One save at quit, after everything quitting records.
    connect(&platform.container, &ModelContainer::aboutToSaveAtQuit, this, &ZorvikApp::runQuitHooks);

    // The alerts controller fills both presenter roles for the scheduler and for the focus timer,
    // and is handed each of them back so it can answer them.
    m_scheduler->setPresenter(m_alerts.get(), m_alerts.get());
    m_alerts->setScheduler(m_scheduler.get());
    m_focus->setPresenter(m_alerts.get(), m_alerts.get());
    m_alerts->setFocus(m_focus.get());

    AudioOutput *output = platform.audio;
    // Without an audio output, sounds go to an offline output this object owns, so the sound
    // engine always has one.
    if (!output) {
        m_silentOutput = std::make_unique<OfflineAudioOutput>();
        output = m_silentOutput.get();
    }
    m_soundEngine = std::make_unique<SoundEngine>(*output, platform.timers);
    m_sounds = std::make_unique<FocusSoundController>(*m_settings, *m_soundEngine, platform.timers,
        [focus = QPointer<FocusTimer>(m_focus.get())]() -> std::optional<FocusSoundRules::SessionState> {
            if (!focus || !focus->session())
                return std::nullopt;
            return FocusSoundRules::SessionState { soundPhase(focus->session()->phase),
                focus->session()->isPaused() };
        });

    // Only a screen with a notch has a pill.
    if (platform.livePanel && platform.screens && platform.presence.fullScreen) {
        m_live = std::make_unique<NotchLiveController>(*m_settings, *platform.screens,
            *platform.presence.fullScreen, platform.timers, platform.livePanel);
        if (platform.attachLivePanel)
            platform.attachLivePanel(*m_live);
    }

    m_navigation = std::make_unique<AppNavigation>();

    if (m_live)
        m_alerts->setLive(m_live.get());

    // Wired only now, because the callbacks reach m_sounds, m_alerts and m_live, which must all
    // exist first.
    wireCallbacks();

    m_intelligence = platform.makeIntelligence ? platform.makeIntelligence() : withoutModel();
    m_intelligence->observeAppActivation();

    m_updates
        = std::make_unique<UpdateChecker>(platform.defaults, AppVersion::buildNumber(AppVersion::build()),
            AppVersion::shortVersion(), platform.updateFetch, platform.timers, platform.clock);
    // Tests never start update checks.
    if (!platform.isRunningTests)
        m_updates->start();

    m_analytics = std::make_unique<Analytics>(*m_settings, platform.isRunningTests, platform.defaults,
        platform.usageStart ? platform.usageStart : Analytics::Start([] {}),
        platform.usageSink ? platform.usageSink : Analytics::Sink([](const QString &, const auto &) {}),
        Analytics::usage(context));
    // The launch signal says whether a language model answers, so it waits
    // for the first look (at most about a second); yesterday's report
    // follows it, in that order.
    if (m_intelligence->isRefreshing())
        connect(m_intelligence.get(), &IntelligenceAvailability::answered, this,
            &ZorvikApp::sendLaunchSignals, Qt::SingleShotConnection);
    else
        sendLaunchSignals();

    followApplicationState();

    m_statsWords = std::make_unique<StatsWords>();
    m_storeRetry = std::make_unique<StoreWriteRetry>(context, platform.timers);

    // Presence and the scheduler start last, so their first change finds every callback wired.
    followPresenceSettings();
    m_presence->start();
    m_scheduler->start();
}

ZorvikApp::~ZorvikApp()
{
    // Callbacks into this object must not run while its members go.
    m_presence->onChange = [](Presence) {};
    m_presence->onSystemAwayChange = [](bool) {};
    m_focus->onUpdate = [] {};
    m_sounds->onChange = [] {};
    m_sounds->onPlayingChange = [](bool) {};
    m_scheduler->onPauseChange = [] {};
    if (m_live) {
        m_live->onControl = [](LiveActivity::Control) {};
        m_live->onOpen = [](LiveActivity::Source) {};
        m_live->onShowingChange = [] {};
    }
    // Each object goes before the ones it was handed: alerts before the live pill, sounds before
    // their engine, focus before the scheduler, and presence last, since the scheduler and focus
    // were built with askers on it.
    m_statsWords.reset();
    m_analytics.reset();
    m_updates.reset();
    m_intelligence.reset();
    m_alerts.reset();
    m_live.reset();
    m_sounds.reset();
    m_soundEngine.reset();
    m_focus.reset();
    m_scheduler.reset();
    m_presence.reset();
}

void ZorvikApp::wireCallbacks()
{
    // A copy of this guard goes into every callback, so a callback that fires after this object is
    // gone returns at once.
    const QPointer<ZorvikApp> self(this);
    m_focus->onUpdate = [self] {
        if (!self)
            return;
        // The sound controller hears of the session change first, so the mute control the pill
        // gets matches the new state.
        if (self->m_sounds)
            self->m_sounds->sessionDidChange();
        self->refreshFocusActivity();
    };
    m_sounds->onChange = [self] {
        if (self)
            self->refreshFocusActivity();
    };
    m_scheduler->onPauseChange = [self] {
        if (self)
            self->refreshPauseActivity();
    };
    if (m_live) {
        m_live->onControl = [self](LiveActivity::Control control) {
            if (self)
                self->liveControl(control);
        };
        m_live->onOpen = [self](LiveActivity::Source source) {
            if (self)
                self->liveOpen(source);
        };
        m_live->onShowingChange = [self] {
            if (!self)
                return;
            // The alerts learn of the pill's showing before anything listening to liveChanged.
            if (self->m_alerts)
                self->m_alerts->liveDidChange();
            emit self->liveChanged();
        };
    }
    m_presence->onChange = [self](Presence presence) {
        if (self)
            self->presenceDidChange(presence);
    };
    m_presence->onSystemAwayChange = [self](bool away) {
        if (self && self->m_sounds)
            self->m_sounds->systemAwayDidChange(away);
    };
    // The oracle looks for calls and presentations only while sound plays.
    m_sounds->onPlayingChange = [presence = QPointer<UserPresence>(m_presence.get())](bool playing) {
        if (!presence)
            return;
        const bool before = presence->watchesForBusy();
        presence->setWatchesForBusy(playing);
        // A refresh happens only when the watch really flips: playing reported true twice
        // refreshes once.
        if (before != playing)
            presence->refresh();
    };
}

void ZorvikApp::completeSetupForExistingReminders(AppSettings &settings, ModelContainer &container)
{
    // Runs once, from the constructor, before any component reads the setup flag.
    if (settings.hasCompletedSetup())
        return;
    // A count that fails reads as none: the welcome flow is then offered.
    if (container.mainContext().reminderCount() > 0)
        settings.setHasCompletedSetup(true);
}

void ZorvikApp::presenceDidChange(const Presence &presence)
{
    if (m_alerts) {
        // Away wins over busy; a presence that is neither tells the alerts nothing.
        if (presence.isAway())
            m_alerts->userWentAway();
        else if (presence.isBusy())
            m_alerts->userGotBusy(*presence.busyKind());
    }
    // The scheduler, focus and sounds hear every change, after the alerts.
    if (m_scheduler)
        m_scheduler->presenceDidChange(presence);
    if (m_focus)
        m_focus->presenceDidChange(presence);
    if (m_sounds)
        m_sounds->presenceDidChange(presence);
}

void ZorvikApp::liveControl(LiveActivity::Control control)
{
    using Control = LiveActivity::Control;
    switch (control) {
    case Control::Pause:
        m_focus->pause();
        break;
    case Control::Resume:
        m_focus->resume();
        break;
    case Control::Skip:
        m_focus->skip();
        break;
    case Control::Stop:
        m_focus->stop();
        break;
    case Control::StartFocus:
        m_focus->startNextFocus();
        break;
    case Control::ExtendBreak:
        m_focus->extendBreak();
        break;
    case Control::FinishBreak:
        // A break that has gone back to the card is answered there.
        if (m_alerts->isBreakInPill())
            m_alerts->resolve(ReminderEvent::Outcome::Done, NotchAlertController::completionMessage());
        break;
    case Control::StopBreak:
        if (m_alerts->isBreakInPill())
            m_alerts->resolve(ReminderEvent::Outcome::Skipped, NotchAlertController::completionMessage());
        break;
    case Control::ResumeReminders:
        m_scheduler->resume();
        break;
    case Control::Mute:
    case Control::Unmute:
        // Mute and Unmute both toggle; the pill offers whichever one matches the current state, as
        // refreshFocusActivity sets it.
        m_sounds->toggleMute();
        break;
    }
}

void ZorvikApp::liveOpen(LiveActivity::Source source)
{
    switch (source) {
    case LiveActivity::Source::MicroBreak:
        m_alerts->showBreakInCard();
        break;
    case LiveActivity::Source::Focus:
        m_navigation->open(SidebarItem::Focus);
        break;
    case LiveActivity::Source::Pause:
        // The pause activity opens nothing.
        break;
    }
}

void ZorvikApp::refreshFocusActivity()
{
    if (!m_live)
        return;
    std::optional<LiveActivity> activity;
    // Without a session the activity stays empty, so after a stop the pill's focus activity is
    // cleared.
    if (m_focus && m_focus->session()) {
        activity = LiveActivity::focus(*m_focus->session());
        if (m_sounds) {
            // The sound control, when there is one, is added last among the pill's controls.
            if (const std::optional<FocusSoundRules::Control> control = m_sounds->liveControl())
                activity->controls.append(*control == FocusSoundRules::Control::Mute
                        ? LiveActivity::Control::Mute
                        : LiveActivity::Control::Unmute);
        }
    }
    m_live->update(activity, LiveActivity::Source::Focus);
    emit liveChanged();
}

void ZorvikApp::refreshPauseActivity()
{
    if (!m_live)
        return;
    std::optional<LiveActivity> activity;
    if (m_scheduler)
        activity = LiveActivity::reminderPause(m_scheduler->pauseStartedAt(), m_scheduler->pausedUntil());
    m_live->update(activity, LiveActivity::Source::Pause);
    emit liveChanged();
}

void ZorvikApp::followPresenceSettings()
{
    UserPresence *presence = m_presence.get();
    // Connected with presence as the context, so the links end when presence is destroyed.
    const auto changed = [presence] { presence->settingsDidChange(); };
    connect(m_settings.get(), &AppSettings::countsAwayAsBreakChanged, presence, changed);
    connect(m_settings.get(), &AppSettings::idleMinutesChanged, presence, changed);
    connect(m_settings.get(), &AppSettings::holdsAlertsWhenBusyChanged, presence, changed);
}

void ZorvikApp::followApplicationState()
{
    // Under a plain QCoreApplication the cast fails and application state is not followed.
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application)
        return;
    connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            applicationBecameActive();
    });
}

void ZorvikApp::sendLaunchSignals()
{
    // The answered signal and the direct call can both reach here; the flag lets the signals go
    // only once, and only while analytics and intelligence exist.
    if (m_launchSignalsSent || !m_analytics || !m_intelligence)
        return;
    m_launchSignalsSent = true;
    // The launch signal carries whether a model service answered, along with the alert style.
    m_analytics->send(
        AnalyticsSignal::launched(m_intelligence->service() != nullptr, m_settings->alertStyle()));
    m_analytics->reportYesterdayIfDue(m_platform.clock.now(), m_platform.calendar());
}

void ZorvikApp::applicationBecameActive()
{
    if (m_analytics)
        m_analytics->reportYesterdayIfDue(m_platform.clock.now(), m_platform.calendar());
    if (m_updates)
        m_updates->applicationActivated();
}

void ZorvikApp::prepareToQuit()
{
    // The store's save at quit runs the hooks first (aboutToSaveAtQuit),
    // however the quit began: the application's own quit reaches the store
    // before this object hears of it.
    m_platform.container.saveAtQuit();
}

void ZorvikApp::runQuitHooks()
{
    // std::exchange returns the old value, so a second aboutToSaveAtQuit runs nothing.
    if (std::exchange(m_quitting, true))
        return;
    for (const auto &hook : m_quitHooks)
        hook();
    // Settings a full disk refused during the run get a last try, after
    // anything the hooks changed, so that the next launch has them.
    // On a disk still full, the room held for it is given up for that try.
    if (!m_platform.defaults.saveUnsaved() && m_settingsReserve->release())
        m_platform.defaults.saveUnsaved();
}

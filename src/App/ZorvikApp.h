#pragma once

#include "App/AppPlatform.h"
#include "Domain/LiveActivity.h"
#include "Domain/Presence.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class Analytics;
class AppNavigation;
class AppSettings;
class AudioOutput;
class FocusSoundController;
class FocusTimer;
class IntelligenceAvailability;
class NotchAlertController;
class NotchLiveController;
class ReminderScheduler;
class SoundEngine;
class StatsWords;
class StoreReserve;
class StoreWriteRetry;
class UpdateChecker;
class UserPresence;

// The composition root: the only place where the long-lived controllers are
// made, one of each, in a fixed order; it links them to one another, starts
// the services that run by themselves and keeps every controller for the
// life of the process. Windows read the controllers from here.
//
// A controller joins by adding its member, its construction at its place in
// the order, and its lines in the wiring (the presence fan-out, the live
// pill's routes, the quit hooks).
class ZorvikApp : public QObject
{
    Q_OBJECT

public:
    // Builds, wires and starts everything before it returns.
    explicit ZorvikApp(AppPlatform &platform, QObject *parent = nullptr);
    ~ZorvikApp() override;

    AppSettings &settings() { return *m_settings; }
    UserPresence &presence() { return *m_presence; }
    ReminderScheduler &scheduler() { return *m_scheduler; }
    NotchAlertController &alerts() { return *m_alerts; }
    FocusTimer &focusTimer() { return *m_focus; }
    FocusSoundController &soundController() { return *m_sounds; }
    // Null where no screen has a notch.
    NotchLiveController *liveController() { return m_live.get(); }
    AppNavigation &navigation() { return *m_navigation; }
    IntelligenceAvailability &intelligence() { return *m_intelligence; }
    StatsWords &statsWords() { return *m_statsWords; }
    UpdateChecker &updateChecker() { return *m_updates; }
    Analytics &analytics() { return *m_analytics; }
    ModelContainer &container() { return m_platform.container; }
    AppPlatform &platform() { return m_platform; }

    // Runs before the application ends, in the order added, after the Focus
    // timer's own hook (a running block is closed before the store is saved)
    // and the alert controller's (alerts taken down at quit are recorded).
    void addQuitHook(std::function<void()> hook) { m_quitHooks.push_back(std::move(hook)); }
    // The quit hooks, a last try to save settings that a refused save left
    // unwritten, then the store's last save, which waits a few seconds
    // for a store held elsewhere and otherwise keeps what it cannot write
    // for the next launch (ModelContainer::saveAtQuit). Only the first call
    // acts, and none after the application's own quit began.
    void prepareToQuit();

    // Set-up counts as complete once the store holds a reminder.
    static void completeSetupForExistingReminders(AppSettings &settings, ModelContainer &container);

    // The application became active: yesterday's usage report when due,
    // and an update check when due.
    void applicationBecameActive();

signals:
    // What the live pill shows may have changed (the tray label leaves out
    // what the pill shows).
    void liveChanged();

private:
    // The quit hooks and the settings' last try, once, just before the
    // store's save at quit.
    void runQuitHooks();

    void wireCallbacks();
    // Presence changes reach, in this order, the alert controller, the
    // scheduler, the focus timer and the sound controller.
    void presenceDidChange(const Presence &presence);
    void liveControl(LiveActivity::Control control);
    void liveOpen(LiveActivity::Source source);
    void refreshFocusActivity();
    void refreshPauseActivity();
    void followPresenceSettings();
    void followApplicationState();
    // The launch signal and yesterday's report, once the first look for a
    // language model has answered.
    void sendLaunchSignals();

    AppPlatform &m_platform;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<UserPresence> m_presence;
    std::unique_ptr<ReminderScheduler> m_scheduler;
    std::unique_ptr<NotchAlertController> m_alerts;
    std::unique_ptr<FocusTimer> m_focus;
    // The device-less output, where the platform gives no sound device.
    std::unique_ptr<AudioOutput> m_silentOutput;
    std::unique_ptr<SoundEngine> m_soundEngine;
    std::unique_ptr<FocusSoundController> m_sounds;
    std::unique_ptr<NotchLiveController> m_live;
    std::unique_ptr<AppNavigation> m_navigation;
    std::unique_ptr<IntelligenceAvailability> m_intelligence;
    std::unique_ptr<UpdateChecker> m_updates;
    std::unique_ptr<Analytics> m_analytics;
    std::unique_ptr<StatsWords> m_statsWords;
    std::unique_ptr<StoreWriteRetry> m_storeRetry;
    // Room beside the settings file for the last try to save them at quit
    // on a full disk, as the store keeps room for its answers.
    std::unique_ptr<StoreReserve> m_settingsReserve;
    std::vector<std::function<void()>> m_quitHooks;
    bool m_quitting = false;
    bool m_launchSignalsSent = false;
};

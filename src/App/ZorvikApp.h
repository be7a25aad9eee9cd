#pragma once

#include "App/AppPlatform.h"
#include "Domain/Presence.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class AppNavigation;
class AppSettings;
class NotchAlertController;
class ReminderScheduler;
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
    AppNavigation &navigation() { return *m_navigation; }
    ModelContainer &container() { return m_platform.container; }
    AppPlatform &platform() { return m_platform; }

    // Runs before the application ends, in the order added (a running focus
    // block is closed before the store is saved).
    void addQuitHook(std::function<void()> hook) { m_quitHooks.push_back(std::move(hook)); }
    // The quit hooks, then the store is saved. Only the first call acts.
    void prepareToQuit();

    // Set-up counts as complete once the store holds a reminder.
    static void completeSetupForExistingReminders(AppSettings &settings, ModelContainer &container);

private:
    // Presence changes reach, in this order, the alert controller, the
    // scheduler, the focus timer and the sound controller.
    void presenceDidChange(const Presence &presence);
    void followPresenceSettings();

    AppPlatform &m_platform;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<UserPresence> m_presence;
    std::unique_ptr<ReminderScheduler> m_scheduler;
    std::unique_ptr<NotchAlertController> m_alerts;
    std::unique_ptr<AppNavigation> m_navigation;
    std::vector<std::function<void()>> m_quitHooks;
    bool m_quitting = false;
};

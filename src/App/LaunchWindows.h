#pragma once

#include "Platform/TimerService.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

class AppNavigation;
class AppSettings;
class LaunchContext;
class TrayItem;

// Which window opens, and when: at launch the welcome window while set-up is
// not complete, else the main window unless the system started Zorvik at
// login; afterwards the main window at every navigation request.
//
// The tray item is the way in for a login launch. Where no tray shows it
// (no tray host at all, or one that went away and did not come back within
// `trayGrace`), the main window opens instead, once per disappearance;
// closing it leaves Zorvik running as before.
class LaunchWindows : public QObject
{
    Q_OBJECT

public:
    struct Openers
    {
        std::function<void()> openMain;
        std::function<void()> openWelcome;
    };

    // How long a tray host may take to show the item, at launch or after
    // going away (a panel restarting), before a window takes its place.
    static constexpr std::chrono::seconds trayGrace { 5 };

    // `tray` is null where no tray item could be made at all.
    LaunchWindows(AppSettings &settings, LaunchContext &launch, AppNavigation &navigation, Openers openers,
        TrayItem *tray, TimerService &timers, QObject *parent = nullptr);

    // The first showing: the launch rules, then navigation requests and the
    // tray's comings and goings.
    void start();

private:
    void launchFlagChanged();
    void trayShownChanged();
    void trayMissing();

    QPointer<AppSettings> m_settings;
    QPointer<LaunchContext> m_launch;
    QPointer<AppNavigation> m_navigation;
    Openers m_openers;
    QPointer<TrayItem> m_tray;
    bool m_hasTray;
    TimerSlot m_trayWait;
    bool m_started = false;
    bool m_mainOpenedForLaunch = false;
    bool m_welcomeOpenedForLaunch = false;
    bool m_trayWasShown = false;
};

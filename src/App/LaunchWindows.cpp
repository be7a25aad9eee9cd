#include "App/LaunchWindows.h"

#include "Persistence/AppSettings.h"
#include "Platform/LaunchContext.h"
#include "Platform/TrayItem.h"
#include "Services/AppNavigation.h"

LaunchWindows::LaunchWindows(AppSettings &settings, LaunchContext &launch, AppNavigation &navigation,
    Openers openers, TrayItem *tray, TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_settings(&settings)
    , m_launch(&launch)
    , m_navigation(&navigation)
    , m_openers(std::move(openers))
    , m_tray(tray)
    , m_hasTray(tray != nullptr)
    , m_trayWait(timers)
{ }

void LaunchWindows::start()
{
    if (m_started || !m_settings || !m_launch || !m_navigation)
        return;
    m_started = true;
    if (!m_settings->hasCompletedSetup() && m_openers.openWelcome) {
        m_welcomeOpenedForLaunch = true;
        m_openers.openWelcome();
    }
    launchFlagChanged();
    connect(m_launch, &LaunchContext::shouldOpenMainWindowChanged, this, &LaunchWindows::launchFlagChanged);
    connect(m_navigation, &AppNavigation::windowRequestsChanged, this, [this] {
        if (m_openers.openMain)
            m_openers.openMain();
    });

    if (!m_hasTray) {
        trayMissing();
        return;
    }
    if (m_tray) {
        connect(m_tray, &TrayItem::shownChanged, this, &LaunchWindows::trayShownChanged);
        trayShownChanged();
    }
}

void LaunchWindows::launchFlagChanged()
{
    if (!m_launch || !m_launch->shouldOpenMainWindow())
        return;
    // The flag is acted on once per launch, whichever comes first: the
    // launch finishing or the first showing.
    m_launch->setShouldOpenMainWindow(false);
    if (m_settings && m_settings->hasCompletedSetup() && !m_mainOpenedForLaunch && m_openers.openMain) {
        m_mainOpenedForLaunch = true;
        m_openers.openMain();
    }
}

void LaunchWindows::trayShownChanged()
{
    if (m_tray && m_tray->isShown()) {
        m_trayWasShown = true;
        m_trayWait.cancel();
        return;
    }
    // A host that is starting (at login the panel may come after Zorvik) or
    // restarting gets a moment before a window takes its place.
    if (!m_trayWait.isActive())
        m_trayWait.start(trayGrace, [this] {
            if (!m_tray || !m_tray->isShown())
                trayMissing();
        });
}

void LaunchWindows::trayMissing()
{
    if (!m_settings)
        return;
    // Until a tray has shown the item, the window this launch opened is
    // already the way in; after that every disappearance opens one.
    const bool launchWindowOpen = !m_trayWasShown;
    if (!m_settings->hasCompletedSetup()) {
        // A closed welcome window would leave no way back into set-up.
        if (!(launchWindowOpen && m_welcomeOpenedForLaunch) && m_openers.openWelcome)
            m_openers.openWelcome();
        return;
    }
    if (launchWindowOpen && m_mainOpenedForLaunch)
        return;
    m_mainOpenedForLaunch = true;
    if (m_openers.openMain)
        m_openers.openMain();
}

#include "App/LaunchWindows.h"

#include "Persistence/AppSettings.h"
#include "Platform/LaunchContext.h"
#include "Services/AppNavigation.h"

LaunchWindows::LaunchWindows(
    AppSettings &settings, LaunchContext &launch, AppNavigation &navigation, Openers openers, QObject *parent)
    : QObject(parent)
    , m_settings(&settings)
    , m_launch(&launch)
    , m_navigation(&navigation)
    , m_openers(std::move(openers))
{ }

void LaunchWindows::start()
{
    if (m_started || !m_settings || !m_launch || !m_navigation)
        return;
    m_started = true;
    if (!m_settings->hasCompletedSetup() && m_openers.openWelcome)
        m_openers.openWelcome();
    launchFlagChanged();
    connect(m_launch, &LaunchContext::shouldOpenMainWindowChanged, this, &LaunchWindows::launchFlagChanged);
    connect(m_navigation, &AppNavigation::windowRequestsChanged, this, [this] {
        if (m_openers.openMain)
            m_openers.openMain();
    });
}

void LaunchWindows::launchFlagChanged()
{
    if (!m_launch || !m_launch->shouldOpenMainWindow())
        return;
    // The flag is acted on once per launch, whichever comes first: the
    // launch finishing or the first showing.
    m_launch->setShouldOpenMainWindow(false);
    if (m_settings && m_settings->hasCompletedSetup() && m_openers.openMain)
        m_openers.openMain();
}

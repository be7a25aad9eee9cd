#include "Platform/LaunchContext.h"

void LaunchContext::setShouldOpenMainWindow(bool value)
{
    if (m_shouldOpenMainWindow == value)
        return;
    m_shouldOpenMainWindow = value;
    emit shouldOpenMainWindowChanged();
}

bool LaunchContext::isLoginLaunch(const QStringList &arguments)
{
    // Only the program's own options count, not the program name.
    return arguments.mid(1).contains(loginFlag);
}

void LaunchContext::finishLaunching(const QStringList &arguments)
{
    setShouldOpenMainWindow(!isLoginLaunch(arguments));
}

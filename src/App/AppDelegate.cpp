/*
 * Runs the post-launch steps in order: the launch context reads the arguments, a reset report may
 * end the launch, and then the login-item default is applied once, with a flag in the defaults
 * store.
 */
#include "App/AppDelegate.h"

#include "Persistence/DefaultsStore.h"

AppDelegate::AppDelegate(DefaultsStore &defaults, LoginItemFactory makeLoginItem, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_makeLoginItem(std::move(makeLoginItem))
{ }

void AppDelegate::didFinishLaunching(const QStringList &arguments, const std::function<bool()> &reportReset)
{
    m_launch.finishLaunching(arguments);
    // An empty reportReset skips the report and goes on to the login item.
    if (reportReset && !reportReset())
        return;
    applyLaunchAtLoginDefault();
}

void AppDelegate::applyLaunchAtLoginDefault()
{
    if (m_defaults.boolean(didApplyLaunchAtLoginDefaultKey).value_or(false) || !m_makeLoginItem)
        return;
    std::unique_ptr<LaunchAtLogin> item = m_makeLoginItem();
    item->setEnabled(true);
    if (item->errorMessage()) {
        // Not marked as done: the next launch tries again, and the General
        // pane can show why it failed.
        m_failedLoginItem = std::move(item);
        return;
    }
    m_defaults.set(didApplyLaunchAtLoginDefaultKey, true);
}

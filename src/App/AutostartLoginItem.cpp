/*
 * Drives the login switch through a LaunchAtLogin autostart entry, rereading the entry before each
 * answer; a successful change clears the earlier failure and records in the defaults store that
 * the first-launch default is applied.
 */
#include "App/AutostartLoginItem.h"

#include "App/AppDelegate.h"
#include "Persistence/DefaultsStore.h"

AutostartLoginItem::AutostartLoginItem(DefaultsStore *defaults, QString earlierFailure)
    : m_defaults(defaults)
    , m_earlierFailure(std::move(earlierFailure))
{ }

AutostartLoginItem::AutostartLoginItem(
    QString folder, QString program, DefaultsStore *defaults, QString earlierFailure)
    : m_entry(std::move(folder), std::move(program))
    , m_defaults(defaults)
    , m_earlierFailure(std::move(earlierFailure))
{ }

bool AutostartLoginItem::isEnabled() const
{
    m_entry.refresh();
    return m_entry.isEnabled();
}

bool AutostartLoginItem::setEnabled(bool enabled)
{
    m_entry.setEnabled(enabled);
    // The change counts only when no error is reported and the entry, read back, matches the
    // request; otherwise the earlier failure stays.
    const bool done = !m_entry.errorMessage() && m_entry.isEnabled() == enabled;
    if (done) {
        m_earlierFailure.clear();
        // The user has chosen: the first launch's default is settled.
        if (m_defaults)
            m_defaults->set(AppDelegate::didApplyLaunchAtLoginDefaultKey, true);
    }
    return done;
}

#pragma once

#include "Features/Settings/LoginItemControl.h"
#include "Services/LaunchAtLogin.h"

// The General pane's login switch over the desktop's autostart entry.
class AutostartLoginItem final : public LoginItemControl
{
public:
    AutostartLoginItem() = default;
    AutostartLoginItem(QString folder, QString program)
        : m_entry(std::move(folder), std::move(program))
    { }

    bool isEnabled() const override
    {
        m_entry.refresh();
        return m_entry.isEnabled();
    }
    bool setEnabled(bool enabled) override
    {
        m_entry.setEnabled(enabled);
        return !m_entry.errorMessage() && m_entry.isEnabled() == enabled;
    }
    QString errorMessage() const override { return m_entry.errorMessage().value_or(QString()); }

private:
    mutable LaunchAtLogin m_entry;
};

#pragma once

#include "Features/Settings/LoginItemControl.h"
#include "Services/LaunchAtLogin.h"

class DefaultsStore;

// The General pane's login switch over the desktop's autostart entry.
class AutostartLoginItem final : public LoginItemControl
{
public:
    // `defaults`, when given, records a change the user made, so that a
    // first-launch registration that failed is not retried over that choice;
    // `earlierFailure` is that registration's error.
    explicit AutostartLoginItem(DefaultsStore *defaults = nullptr, QString earlierFailure = {});
    AutostartLoginItem(
        QString folder, QString program, DefaultsStore *defaults = nullptr, QString earlierFailure = {});

    bool isEnabled() const override;
    bool setEnabled(bool enabled) override;
    QString earlierFailure() const override { return m_earlierFailure; }
    QString errorMessage() const override { return m_entry.errorMessage().value_or(QString()); }

private:
    mutable LaunchAtLogin m_entry;
    DefaultsStore *m_defaults;
    QString m_earlierFailure;
};

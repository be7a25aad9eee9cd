#pragma once

#include "Domain/EnumTable.h"

#include <QList>
#include <QString>

#include <optional>

// The panes of the settings window, in sidebar order.
enum class SettingsPane { General, WorkingHours, Alerts, SmartBreaks, MenuBarAndNotch, About };

// The stored names stay as they were first written, whatever a pane is called
// on screen.
inline constexpr auto settingsPaneNames = enumTexts<SettingsPane>(
    { { SettingsPane::General, "general" }, { SettingsPane::WorkingHours, "workingHours" },
        { SettingsPane::Alerts, "alerts" }, { SettingsPane::SmartBreaks, "smartBreaks" },
        { SettingsPane::MenuBarAndNotch, "menuBarAndNotch" }, { SettingsPane::About, "about" } });

inline QList<SettingsPane> allSettingsPanes()
{
    return settingsPaneNames.all();
}

inline QString rawValue(SettingsPane pane)
{
    return settingsPaneNames.raw(pane);
}

// Exactly one of the raw values; anything else is no pane.
inline std::optional<SettingsPane> settingsPaneFromRaw(const QString &raw)
{
    return settingsPaneNames.fromRaw(raw);
}

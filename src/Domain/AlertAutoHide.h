#pragma once

#include "Domain/EnumTable.h"

#include <QList>

#include <optional>

// How long an unanswered notch alert stays before it hides and counts as
// missed; the raw value is in seconds, 0 meaning it stays until answered.
enum class AlertAutoHide { After10Seconds = 10, After30Seconds = 30, After1Minute = 60, Never = 0 };

inline constexpr auto alertAutoHideSeconds = enumNumbers<AlertAutoHide>(
    { { AlertAutoHide::After10Seconds, 10 }, { AlertAutoHide::After30Seconds, 30 },
        { AlertAutoHide::After1Minute, 60 }, { AlertAutoHide::Never, 0 } });

inline QList<AlertAutoHide> allAlertAutoHides()
{
    return alertAutoHideSeconds.all();
}

inline int rawValue(AlertAutoHide autoHide)
{
    return alertAutoHideSeconds.raw(autoHide);
}

// Only 10, 30, 60 and 0 name a case.
inline std::optional<AlertAutoHide> alertAutoHideFromRaw(qint64 seconds)
{
    return alertAutoHideSeconds.fromRaw(seconds);
}

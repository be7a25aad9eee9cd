#pragma once

#include "Domain/EnumTable.h"

#include <QList>
#include <QString>

#include <optional>

// The layout of the notch alert card.
enum class AlertStyle { Full, Compact };

inline constexpr auto alertStyleNames
    = enumTexts<AlertStyle>({ { AlertStyle::Full, "full" }, { AlertStyle::Compact, "compact" } });

inline QList<AlertStyle> allAlertStyles()
{
    return alertStyleNames.all();
}

inline QString rawValue(AlertStyle style)
{
    return alertStyleNames.raw(style);
}

// Exactly "full" or "compact"; anything else is no style.
inline std::optional<AlertStyle> alertStyleFromRaw(const QString &raw)
{
    return alertStyleNames.fromRaw(raw);
}

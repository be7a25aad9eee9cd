#pragma once

#include "Domain/EnumTable.h"

#include <QString>

#include <optional>

// Work reminders fire within the working hours, private ones outside them.
enum class ReminderKind { Work, Private };

inline constexpr auto reminderKindNames
    = enumTexts<ReminderKind>({ { ReminderKind::Work, "work" }, { ReminderKind::Private, "private" } });

inline QString rawValue(ReminderKind kind)
{
    return reminderKindNames.raw(kind);
}

// Exactly "work" or "private"; anything else is not a kind.
inline std::optional<ReminderKind> reminderKindFromRaw(const QString &raw)
{
    return reminderKindNames.fromRaw(raw);
}

// How a stored kind reads: "private" exactly is private, every other text is
// work.
inline ReminderKind storedReminderKind(const QString &raw)
{
    return reminderKindFromRaw(raw).value_or(ReminderKind::Work);
}

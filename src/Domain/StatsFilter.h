#pragma once

#include "Domain/EnumTable.h"
#include "Domain/ReminderKind.h"

#include <QString>

#include <optional>

// Which reminders the statistics count.
enum class StatsFilter { All, Work, Private };

inline constexpr auto statsFilterNames = enumTexts<StatsFilter>(
    { { StatsFilter::All, "all" }, { StatsFilter::Work, "work" }, { StatsFilter::Private, "private" } });

inline QString rawValue(StatsFilter filter)
{
    return statsFilterNames.raw(filter);
}

// The segment label of the filter picker.
inline QString pickerLabel(StatsFilter filter)
{
    switch (filter) {
    case StatsFilter::All:
        return QStringLiteral("All");
    case StatsFilter::Work:
        return QStringLiteral("Work");
    case StatsFilter::Private:
        return QStringLiteral("Private");
    }
    return QStringLiteral("All");
}

// The filter in the words the language model reads.
inline QString scopeText(StatsFilter filter)
{
    switch (filter) {
    case StatsFilter::All:
        return QStringLiteral("all reminders");
    case StatsFilter::Work:
        return QStringLiteral("Work reminders");
    case StatsFilter::Private:
        return QStringLiteral("Private reminders");
    }
    return QStringLiteral("all reminders");
}

// Whether a record of this kind is counted under the filter.
inline bool passes(StatsFilter filter, ReminderKind kind)
{
    switch (filter) {
    case StatsFilter::All:
        return true;
    case StatsFilter::Work:
        return kind == ReminderKind::Work;
    case StatsFilter::Private:
        return kind == ReminderKind::Private;
    }
    return true;
}

inline std::optional<StatsFilter> statsFilterFromRaw(const QString &raw)
{
    return statsFilterNames.fromRaw(raw);
}

#pragma once

#include "Domain/ReminderKind.h"

#include <QString>

#include <optional>

// Which reminders the statistics count.
enum class StatsFilter { All, Work, Private };

inline QString rawValue(StatsFilter filter)
{
    switch (filter) {
    case StatsFilter::All:
        return QStringLiteral("all");
    case StatsFilter::Work:
        return QStringLiteral("work");
    case StatsFilter::Private:
        return QStringLiteral("private");
    }
    return QStringLiteral("all");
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
    for (StatsFilter filter : { StatsFilter::All, StatsFilter::Work, StatsFilter::Private })
        if (raw == rawValue(filter))
            return filter;
    return std::nullopt;
}

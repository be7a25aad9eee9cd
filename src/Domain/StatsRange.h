#pragma once

#include "Domain/EnumTable.h"

#include <QString>

#include <optional>

// The period the statistics cover.
enum class StatsRange { Today, Week, Month };

inline constexpr auto statsRangeNames = enumTexts<StatsRange>(
    { { StatsRange::Today, "today" }, { StatsRange::Week, "week" }, { StatsRange::Month, "month" } });

inline QString rawValue(StatsRange range)
{
    return statsRangeNames.raw(range);
}

// The segment label of the range picker.
inline QString pickerLabel(StatsRange range)
{
    switch (range) {
    case StatsRange::Today:
        return QStringLiteral("Today");
    case StatsRange::Week:
        return QStringLiteral("Week");
    case StatsRange::Month:
        return QStringLiteral("Month");
    }
    return QStringLiteral("Today");
}

// The subtitle under the screen's title.
inline QString headerSubtitle(StatsRange range)
{
    switch (range) {
    case StatsRange::Today:
        return QStringLiteral("Today");
    case StatsRange::Week:
        return QStringLiteral("Last 7 days");
    case StatsRange::Month:
        return QStringLiteral("Last 30 days");
    }
    return QStringLiteral("Today");
}

// The range in the words the language model reads.
inline QString factText(StatsRange range)
{
    switch (range) {
    case StatsRange::Today:
        return QStringLiteral("today");
    case StatsRange::Week:
        return QStringLiteral("the last 7 days");
    case StatsRange::Month:
        return QStringLiteral("the last 30 days");
    }
    return QStringLiteral("today");
}

inline std::optional<StatsRange> statsRangeFromRaw(const QString &raw)
{
    return statsRangeNames.fromRaw(raw);
}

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

inline std::optional<StatsRange> statsRangeFromRaw(const QString &raw)
{
    return statsRangeNames.fromRaw(raw);
}

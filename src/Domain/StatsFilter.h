#pragma once

#include "Domain/EnumTable.h"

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

inline std::optional<StatsFilter> statsFilterFromRaw(const QString &raw)
{
    return statsFilterNames.fromRaw(raw);
}

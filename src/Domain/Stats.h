#pragma once

#include "Domain/FocusBlock.h"
#include "Domain/StatsFilter.h"
#include "Domain/StatsRange.h"
#include "Domain/StatsRecord.h"
#include "Domain/StatsStreak.h"
#include "Domain/StatsSummary.h"

#include <QList>

#include <array>
#include <optional>

class Calendar;

// The statistics' pure computations. Nothing is cached and no clock is read:
// the caller passes `now` and the calendar, and every call starts afresh.
class Stats
{
public:
    Stats() = delete;

    // The empty buckets of the range around the day of `now`: the hours of
    // that day (23 or 25 on a clock-change day), or its last 7 or 30 days.
    static QList<StatsBucket> buckets(StatsRange range, const QDateTime &now, const Calendar &calendar);
    // `count` whole calendar days, oldest first, the last starting at `dayStart`.
    static QList<StatsBucket> days(int count, const QDateTime &dayStart, const Calendar &calendar);

    // Records are best given by ascending `dueAt` (a habit shows the title of
    // its first counted record); any order gives the same counts.
    static StatsSummary summary(const QList<StatsRecord> &records, const QList<FocusRecord> &focus,
        StatsRange range, StatsFilter filter, const QDateTime &now, const Calendar &calendar);
    // Over every record given, whatever the range.
    static StatsStreak streak(const QList<StatsRecord> &records, StatsFilter filter, const QDateTime &now,
        const Calendar &calendar);

    // The start hour of the two-hour window (wrapping past midnight) that holds
    // more than half of the misses at these hours; none with fewer than 3.
    static std::optional<int> mostlyMissedHour(const QList<int> &hours);
    static std::optional<int> mostlyMissedHour(const std::array<int, 24> &countPerHour);
};

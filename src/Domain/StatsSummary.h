#pragma once

#include "Domain/StatsBucket.h"
#include "Domain/StatsHabit.h"
#include "Domain/StatsTally.h"

#include <QList>

// Everything one range shows under one filter.
struct StatsSummary
{
    StatsTally tally;
    // One per interval of the range, oldest first.
    QList<StatsBucket> buckets;
    qint64 focusSeconds = 0;
    int finishedFocusBlocks = 0;
    // Live reminders first, then more misses first, then by title.
    QList<StatsHabit> habits;

    friend bool operator==(const StatsSummary &, const StatsSummary &) = default;
};

#pragma once

// Runs of good days, counted over the days that held a done or missed alert.
struct StatsStreak
{
    int current = 0;
    int best = 0;

    friend bool operator==(const StatsStreak &, const StatsStreak &) = default;
};

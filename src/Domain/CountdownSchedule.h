#pragma once

#include <QDateTime>

#include <optional>

// When a countdown to `endsAt` is redrawn: at the start, then each time the
// time left reaches a whole number of seconds, the last time exactly at
// `endsAt`; never while nothing counts down. The dates are produced one at a
// time, so a phase of any length costs nothing up front.
struct CountdownSchedule
{
    std::optional<QDateTime> endsAt;

    // The first redraw: the start itself.
    static QDateTime first(const QDateTime &start) { return start; }
    // The redraw that follows one at `after`: the earliest whole second of
    // time left later than `after`, none once `endsAt` is reached or absent.
    std::optional<QDateTime> next(const QDateTime &after) const;
    // How many redraws there are from `start`, the start included.
    qint64 count(const QDateTime &start) const;
};

#include "Domain/CountdownSchedule.h"

std::optional<QDateTime> CountdownSchedule::next(const QDateTime &after) const
{
    if (!endsAt)
        return std::nullopt;
    const qint64 leftMs = after.msecsTo(*endsAt);
    if (leftMs <= 0)
        return std::nullopt;
    // Seconds left after the next redraw: the whole seconds strictly below
    // what is left now.
    const qint64 wholeSecondsAfter = (leftMs - 1) / 1000;
    return endsAt->addMSecs(-wholeSecondsAfter * 1000);
}

qint64 CountdownSchedule::count(const QDateTime &start) const
{
    if (!endsAt)
        return 1;
    const qint64 leftMs = start.msecsTo(*endsAt);
    if (leftMs <= 0)
        return 1;
    return (leftMs + 999) / 1000 + 1;
}

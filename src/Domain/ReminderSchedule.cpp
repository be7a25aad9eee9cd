#include "Domain/ReminderSchedule.h"

#include "Domain/Calendar.h"

#include <algorithm>

QDateTime ReminderSchedule::nextFireDate(const QDateTime &moment, const Calendar &calendar) const
{
    const QDateTime dayStart = calendar.startOfDay(moment);
    const QDateTime first = start.dateOn(dayStart, calendar);
    if (moment < first)
        return first;
    // A stored interval can be anything; keep the step inside one day's worth of
    // minutes times a year so the arithmetic below cannot overflow.
    const qint64 stepMs = qint64(std::clamp(intervalMinutes, 1, 366 * 1440)) * 60'000;
    const qint64 elapsed = moment.toMSecsSinceEpoch() - first.toMSecsSinceEpoch();
    const qint64 candidate = first.toMSecsSinceEpoch() + (elapsed / stepMs + 1) * stepMs;
    const QDateTime next = calendar.nextDayStart(dayStart);
    if (candidate < next.toMSecsSinceEpoch())
        return QDateTime::fromMSecsSinceEpoch(candidate, Qt::UTC);
    return start.dateOn(next, calendar);
}

std::optional<QDateTime> ReminderSchedule::nextFireDate(
    const QDateTime &moment, const ReminderWindow &window, const Calendar &calendar) const
{
    QDateTime slot = nextFireDate(moment, calendar);
    const QDateTime horizon = moment.addSecs(horizonSeconds);
    while (slot < horizon) {
        if (window.isOpen(slot, calendar))
            return slot;
        const auto opening = window.nextOpening(slot, calendar);
        if (!opening)
            return std::nullopt;
        // The second before the opening lets a slot that falls exactly on it count.
        const QDateTime after = nextFireDate(opening->addSecs(-1), calendar);
        if (after <= slot) // never loop in place, whatever the calendar says
            return std::nullopt;
        slot = after;
    }
    return std::nullopt;
}

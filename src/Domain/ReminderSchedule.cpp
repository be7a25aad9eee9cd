#include "Domain/ReminderSchedule.h"

#include "Domain/Calendar.h"

#include <algorithm>

namespace {

QDateTime instant(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

} // namespace

int ReminderSchedule::boundedInterval(qint64 minutes)
{
    return int(std::clamp<qint64>(minutes, 1, maxIntervalMinutes));
}

QList<QDateTime> ReminderSchedule::DaySlots::after(const QDateTime &moment) const
{
    QList<QDateTime> dates;
    forEachAfter(moment.toMSecsSinceEpoch(), [&](qint64 ms) { dates.append(instant(ms)); });
    return dates;
}

QDateTime ReminderSchedule::nextFireDate(const QDateTime &moment, const Calendar &calendar) const
{
    const QDateTime dayStart = calendar.startOfDay(moment);
    const QDateTime first = m_start.dateOn(dayStart, calendar);
    if (moment < first)
        return first;
    const QDateTime next = calendar.nextDayStart(dayStart);
    const DaySlots day { first.toMSecsSinceEpoch(), intervalMs(), next.toMSecsSinceEpoch() };
    const qint64 candidate = day.firstStepAfter(moment.toMSecsSinceEpoch());
    if (candidate < day.endMs)
        return instant(candidate);
    return m_start.dateOn(next, calendar);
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

// Within one day the slots are the start time on that day plus whole
// intervals, and the window is open either inside or outside that day's
// working hours: a handful of calendar look-ups describe the whole day.
ReminderSchedule::DaySlots ReminderSchedule::slotsOn(
    const QDateTime &dayStart, const ReminderWindow &window, const Calendar &calendar) const
{
    DaySlots day;
    day.firstMs = m_start.dateOn(dayStart, calendar).toMSecsSinceEpoch();
    day.stepMs = intervalMs();
    day.endMs = calendar.nextDayStart(dayStart).toMSecsSinceEpoch();
    const WorkingHours &hours = window.hours;
    if (hours.workdays.contains(calendar.weekday(dayStart))) {
        day.insideFromMs = hours.start.dateOn(dayStart, calendar).toMSecsSinceEpoch();
        day.insideUntilMs = hours.end.dateOn(dayStart, calendar).toMSecsSinceEpoch();
    }
    day.opensInside = window.side == ReminderWindow::Side::WorkingHours;
    return day;
}

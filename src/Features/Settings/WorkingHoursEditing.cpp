/*
 * Pure helpers for editing working hours as minutes of the day on a 15-minute grid. They convert
 * times, snap a drag fraction to the grid, format lengths and summarise the hours. movedStart and
 * movedEnd clamp a requested handle time against the other handle. steppedStart and steppedEnd
 * build arrow-key steps on top of them and reject any step that would not move the handle its own
 * way.
 */
#include "Features/Settings/WorkingHoursEditing.h"

#include <algorithm>
#include <cmath>

namespace WorkingHoursEditing {

int minutesOf(const TimeOfDay &time)
{
    return time.hour * 60 + time.minute;
}

TimeOfDay timeOf(int minutes)
{
    // Meant for non-negative minutes. Every call in this file passes a value clamped to
    // 0...lastGridMinute.
    return { minutes / 60, minutes % 60 };
}

TimeOfDay timeAtFraction(double fraction)
{
    // NaN or infinity snaps to midnight rather than reaching the int cast.
    if (!std::isfinite(fraction))
        fraction = 0;
    // Example: 0.52 gives 0.52 * 1440 / 15 = 49.92, rounded to 50 steps, which is 750 minutes or
    // 12:30.
    const double steps = std::round(std::clamp(fraction, -1.0, 2.0) * 1440.0 / gridMinutes);
    const int minutes = std::clamp(static_cast<int>(steps) * gridMinutes, 0, lastGridMinute);
    return timeOf(minutes);
}

QString length(int minutes)
{
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (hours == 0)
        return QStringLiteral("%1 min").arg(rest);
    if (rest == 30)
        return QStringLiteral("%1½ h").arg(hours);
    if (rest != 0)
        return QStringLiteral("%1 h %2 min").arg(hours).arg(rest);
    return QStringLiteral("%1 h").arg(hours);
}

Summary summary(const WorkingHours &hours)
{
    // The span is checked before the workdays, so invalid hours report InvalidSpan even with no
    // workdays.
    if (!(hours.start < hours.end))
        return { SummaryKind::InvalidSpan, {}, 0 };
    if (hours.workdays.isEmpty())
        return { SummaryKind::NoWorkdays, {}, 0 };
    return { SummaryKind::Span, length(minutesOf(hours.end) - minutesOf(hours.start)),
        static_cast<int>(hours.workdays.size()) };
}

std::optional<WorkingHours> movedStart(const WorkingHours &hours, const TimeOfDay &requested)
{
    const int end = minutesOf(hours.end);
    // Example: end 09:00 (540) and a request for 08:50 (530) give min(530, 525) = 525, which is
    // 08:45. With the end at 00:00, -15 clamps up to 0, which is not before the end, so there is
    // no value.
    const int value = std::clamp(std::min(minutesOf(requested), end - gridMinutes), 0, lastGridMinute);
    if (value >= end)
        return std::nullopt;
    WorkingHours moved = hours;
    moved.start = timeOf(value);
    return moved;
}

std::optional<WorkingHours> movedEnd(const WorkingHours &hours, const TimeOfDay &requested)
{
    const int start = minutesOf(hours.start);
    // Example: a start of 23:45 needs at least 1440, which is clamped to 1425 and is not after the
    // start, so there is no value.
    const int value = std::clamp(std::max(minutesOf(requested), start + gridMinutes), 0, lastGridMinute);
    if (value <= start)
        return std::nullopt;
    WorkingHours moved = hours;
    moved.end = timeOf(value);
    return moved;
}

namespace {

// The step's target within the day, or none when the time already stands at
// the edge the step points to.
std::optional<TimeOfDay> stepTarget(const TimeOfDay &time, int delta)
{
    const int current = minutesOf(time);
    const int target = std::clamp(current + delta, 0, lastGridMinute);
    // Example: at 23:45 a +15 step clamps back to 23:45, so there is no target.
    if ((delta > 0 && target <= current) || (delta < 0 && target >= current))
        return std::nullopt;
    return timeOf(target);
}

bool movesWith(const TimeOfDay &before, const TimeOfDay &after, int delta)
{
    return delta > 0 ? after > before : after < before;
}

} // namespace

std::optional<WorkingHours> steppedStart(const WorkingHours &hours, int delta)
{
    const auto target = stepTarget(hours.start, delta);
    if (!target)
        return std::nullopt;
    const auto moved = movedStart(hours, *target);
    // Example: with start 08:45 and end 09:00, a +15 step targets 09:00, but movedStart holds it
    // at 08:45. It did not move forward, so nothing changes.
    if (!moved || !movesWith(hours.start, moved->start, delta))
        return std::nullopt;
    return moved;
}

std::optional<WorkingHours> steppedEnd(const WorkingHours &hours, int delta)
{
    const auto target = stepTarget(hours.end, delta);
    if (!target)
        return std::nullopt;
    const auto moved = movedEnd(hours, *target);
    // Likewise, with start 08:45 and end 09:00, a -15 step targets 08:45 and movedEnd lifts it
    // back to 09:00.
    if (!moved || !movesWith(hours.end, moved->end, delta))
        return std::nullopt;
    return moved;
}

} // namespace WorkingHoursEditing

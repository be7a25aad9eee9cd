#include "Domain/LibraryPlacement.h"

#include "Domain/Reminder.h"

#include <algorithm>
#include <bitset>
#include <optional>

namespace LibraryPlacement {

namespace {

constexpr qint64 minutesPerDay = 1440;
using DayMinutes = std::bitset<minutesPerDay>;

qint64 positiveModulo(qint64 value, qint64 modulus)
{
    return ((value % modulus) + modulus) % modulus;
}

qint64 minuteOf(const TimeOfDay &time)
{
    return qint64(time.hour) * 60 + time.minute;
}

struct Window
{
    ReminderKind kind;
    qint64 base;
    qint64 end;

    bool counts(qint64 minute) const
    {
        return kind == ReminderKind::Private || (base <= minute && minute < end);
    }

    // The minutes of the day a pattern fires on: first, first + step, ...
    // below midnight, of those this kind counts.
    DayMinutes firingMinutes(qint64 first, qint64 step) const
    {
        DayMinutes minutes;
        if (first < 0)
            first += ((-first + step - 1) / step) * step;
        for (qint64 minute = first; minute < minutesPerDay; minute += step) {
            if (counts(minute))
                minutes.set(size_t(minute));
        }
        return minutes;
    }
};

} // namespace

QList<Existing> existing(const QList<Reminder *> &reminders, ReminderKind kind)
{
    QList<Existing> result;
    for (const Reminder *reminder : reminders) {
        if (reminder && reminder->isOn() && reminder->kind() == kind)
            result.append(reminder->schedule());
    }
    return result;
}

TimeOfDay start(int intervalMinutes, int preferredOffset, ReminderKind kind, const WorkingHours &workingHours,
    const QList<Existing> &existing)
{
    const qint64 n = ReminderSchedule::boundedInterval(intervalMinutes);
    const qint64 r = positiveModulo(preferredOffset, n);
    const Window window { kind, minuteOf(workingHours.start), minuteOf(workingHours.end) };

    DayMinutes taken;
    for (const Existing &other : existing)
        taken |= window.firingMinutes(minuteOf(other.start()), other.intervalMinutes());

    std::optional<qint64> firstWithSlots;
    const auto tryCandidate = [&](qint64 c) -> std::optional<qint64> {
        const qint64 k = (r + c) % n;
        const qint64 x = positiveModulo(window.base + k, minutesPerDay);
        const DayMinutes firing = window.firingMinutes(x, n);
        if (firing.none())
            return std::nullopt;
        if ((firing & taken).none())
            return x;
        if (!firstWithSlots)
            firstWithSlots = x;
        return std::nullopt;
    };

    // Candidates c in [from, to), the multiples of five or the others. Within
    // such a range the start moves on by c, so after 1440 values of c the
    // starts repeat and nothing new can be found: a huge interval costs no
    // more than one of a day.
    const auto scan = [&](qint64 from, qint64 to, bool multiplesOfFive) -> std::optional<qint64> {
        const qint64 limit = std::min(to, from + minutesPerDay);
        for (qint64 c = from; c < limit; ++c) {
            if ((c % 5 == 0) != multiplesOfFive)
                continue;
            if (const auto answer = tryCandidate(c))
                return answer;
        }
        return std::nullopt;
    };

    // Counted from the preferred offset: below n - r the offset grows with c,
    // from there on it wraps to the start of the interval.
    std::optional<qint64> answer = scan(0, n - r, true);
    if (!answer)
        answer = scan(n - r, n, true);
    if (!answer)
        answer = scan(1, n - r, false);
    if (!answer)
        answer = scan(n - r, n, false);
    if (!answer)
        answer = firstWithSlots;
    const qint64 minute = answer.value_or(positiveModulo(window.base + r, minutesPerDay));
    return TimeOfDay { int(minute / 60), int(minute % 60) };
}

} // namespace LibraryPlacement

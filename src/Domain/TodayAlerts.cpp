#include "Domain/TodayAlerts.h"

#include "Domain/Reminder.h"
#include "Domain/Calendar.h"

#include <algorithm>
#include <map>

namespace TodayAlerts {

namespace {

struct Slot
{
    qint64 ms;
    State state;
};

// Today's settled slots of one reminder: one state per fire date, done when
// any of its events is done or a break taken, missed otherwise; snoozes do not
// settle anything.
QList<Slot> settled(const QList<const Event *> &events)
{
    std::map<qint64, State> byDate;
    for (const Event *event : events) {
        State state;
        switch (event->outcome) {
        case ReminderEvent::Outcome::Snoozed:
            continue;
        case ReminderEvent::Outcome::Done:
        case ReminderEvent::Outcome::BreakTaken:
            state = State::Done;
            break;
        case ReminderEvent::Outcome::Skipped:
        case ReminderEvent::Outcome::Expired:
        default:
            state = State::Missed;
            break;
        }
        const auto [it, inserted] = byDate.emplace(event->fireDate.toMSecsSinceEpoch(), state);
        if (!inserted && it->second != State::Done)
            it->second = state;
    }
    QList<Slot> slots_;
    slots_.reserve(qsizetype(byDate.size()));
    for (const auto &[ms, state] : byDate)
        slots_.append({ ms, state });
    return slots_;
}

// The slots of an item's schedule that lie strictly after `afterMs` and before
// the day's end and at which its window is open; the same slots, one by one,
// as the schedule's windowed next-fire search gives, computed with a handful
// of calendar look-ups for the whole day instead of several per slot (a
// one-minute interval has 1440 slots a day).
//
// Within one day the schedule's slots are its start time on that day plus
// whole intervals, and the window is open either inside or outside that
// day's working hours.
void appendComing(QList<Slot> &out, const Item &item, qint64 afterMs, const QDateTime &dayStart,
    qint64 dayEndMs, const Calendar &calendar)
{
    const qint64 firstMs = item.schedule.start.dateOn(dayStart, calendar).toMSecsSinceEpoch();
    if (firstMs >= dayEndMs)
        return;
    const qint64 stepMs = qint64(std::clamp(item.schedule.intervalMinutes, 1, 366 * 1440)) * 60'000;

    const WorkingHours &hours = item.window.hours;
    const bool workday = hours.workdays.contains(calendar.weekday(dayStart));
    const qint64 workStartMs = hours.start.dateOn(dayStart, calendar).toMSecsSinceEpoch();
    const qint64 workEndMs = hours.end.dateOn(dayStart, calendar).toMSecsSinceEpoch();
    const bool wantsInside = item.window.side == ReminderWindow::Side::WorkingHours;

    qint64 k = afterMs < firstMs ? 0 : (afterMs - firstMs) / stepMs + 1;
    for (qint64 ms = firstMs + k * stepMs; ms < dayEndMs; ms += stepMs) {
        const bool inside = workday && workStartMs <= ms && ms < workEndMs;
        if (inside == wantsInside)
            out.append({ ms, State::Coming });
    }
}

QDateTime instant(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

} // namespace

std::optional<Event> Event::from(const ReminderEvent &event)
{
    if (!event.reminderId)
        return std::nullopt;
    return Event { *event.reminderId, event.fireDate, event.outcome() };
}

Item Item::from(const Reminder &reminder, const WorkingHours &workingHours)
{
    return Item { reminder.id(), reminder.displayTitle(), reminder.isOn(),
        ReminderSchedule { reminder.start(), std::max(reminder.intervalMinutes(), 1) },
        reminder.kind() == ReminderKind::Private ? ReminderWindow::outsideWorkingHours(workingHours)
                                                 : ReminderWindow::workingHours(workingHours) };
}

State Dot::state() const
{
    for (const Member &member : members) {
        if (member.state == State::Missed)
            return State::Missed;
    }
    return members.isEmpty() ? State::Coming : members.first().state;
}

int Day::done() const
{
    int count = 0;
    for (const Dot &dot : dots)
        count += int(std::count_if(dot.members.begin(), dot.members.end(),
            [](const Member &member) { return member.state == State::Done; }));
    return count;
}

int Day::past() const
{
    int count = 0;
    for (const Dot &dot : dots)
        count += int(std::count_if(dot.members.begin(), dot.members.end(),
            [](const Member &member) { return member.state != State::Coming; }));
    return count;
}

std::optional<Dot> Day::next() const
{
    for (const Dot &dot : dots) {
        if (dot.state() == State::Coming)
            return dot;
    }
    return std::nullopt;
}

Day day(ReminderKind kind, const QList<Item> &items, const QList<Event> &events,
    const WorkingHours &workingHours, const QDateTime &now, const Calendar &calendar)
{
    const QDateTime dayStart = calendar.startOfDay(now);
    const QDateTime dayEnd = calendar.nextDayStart(dayStart);
    const qint64 dayEndMs = dayEnd.toMSecsSinceEpoch();
    const qint64 nowMs = now.toMSecsSinceEpoch();

    // Today's events, in their order, by reminder.
    QHash<qint64, QList<const Event *>> todays;
    for (const Event &event : events) {
        if (dayStart <= event.fireDate && event.fireDate <= now)
            todays[event.reminderId].append(&event);
    }

    Day result;
    std::map<qint64, QList<Member>> members;
    QList<Slot> slots_;
    for (const Item &item : items) {
        slots_.clear();
        if (item.isOn) {
            slots_ = settled(todays.value(item.id));
            appendComing(slots_, item, nowMs, dayStart, dayEndMs, calendar);
        } else {
            // One second before midnight, so that a slot at midnight counts.
            appendComing(slots_, item, dayStart.toMSecsSinceEpoch() - 1000, dayStart, dayEndMs, calendar);
        }
        Row &row = result.rows[item.id];
        row.beads.clear();
        row.beads.reserve(slots_.size());
        for (const Slot &slot : slots_) {
            row.beads.append(slot.state);
            if (item.isOn)
                members[slot.ms].append(Member { item.id, item.title, slot.state });
        }
    }

    result.dots.reserve(qsizetype(members.size()));
    for (auto &[ms, dotMembers] : members)
        result.dots.append(Dot { instant(ms), std::move(dotMembers) });

    std::optional<Interval> workSpan;
    if (workingHours.start < workingHours.end && workingHours.workdays.contains(calendar.weekday(dayStart)))
        workSpan = Interval { workingHours.start.dateOn(dayStart, calendar),
            workingHours.end.dateOn(dayStart, calendar) };

    if (kind == ReminderKind::Work) {
        result.span = workSpan;
    } else {
        const QDateTime morning = TimeOfDay { 7, 0 }.dateOn(dayStart, calendar);
        const QDateTime evening = TimeOfDay { 23, 0 }.dateOn(dayStart, calendar);
        const QDateTime firstDot = result.dots.isEmpty() ? morning : result.dots.first().date;
        const QDateTime lastDot = result.dots.isEmpty() ? evening : result.dots.last().date;
        result.span = Interval { std::min(morning, firstDot),
            std::min(dayEnd, std::max(evening, lastDot.addSecs(900))) };
        if (workSpan)
            result.hatched.append(*workSpan);
    }
    return result;
}

QList<State> beads(const QList<Day> &days)
{
    QList<const Dot *> dots;
    for (const Day &day : days) {
        for (const Dot &dot : day.dots)
            dots.append(&dot);
    }
    std::stable_sort(dots.begin(), dots.end(), [](const Dot *a, const Dot *b) { return a->date < b->date; });
    QList<State> states;
    for (const Dot *dot : dots) {
        for (const Member &member : dot->members)
            states.append(member.state);
    }
    return states;
}

} // namespace TodayAlerts

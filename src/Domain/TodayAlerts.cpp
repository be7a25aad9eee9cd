#include "Domain/TodayAlerts.h"

#include "Domain/Calendar.h"
#include "Domain/Reminder.h"

#include <algorithm>
#include <utility>

namespace TodayAlerts {

namespace {

struct Slot
{
    qint64 ms;
    State state;
};

// A member of a coming dot: the slot's date, the item's place in the list and
// its state.
struct Placed
{
    qint64 ms;
    qsizetype item;
    State state;
};

// Today's settled slots of one reminder, in date order: one state per fire
// date, done when any of its events is done or a break taken, missed
// otherwise; snoozes do not settle anything.
void appendSettled(QList<Slot> &out, const QList<const Event *> &events)
{
    const qsizetype from = out.size();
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
        out.append({ event->fireDate.toMSecsSinceEpoch(), state });
    }
    // A done state first among those of one date, then only the first is kept.
    const auto key = [](const Slot &slot) { return std::pair(slot.ms, slot.state != State::Done); };
    std::sort(out.begin() + from, out.end(), [&](const Slot &a, const Slot &b) { return key(a) < key(b); });
    out.erase(
        std::unique(out.begin() + from, out.end(), [](const Slot &a, const Slot &b) { return a.ms == b.ms; }),
        out.end());
}

// The slots of an item's schedule that lie strictly after `afterMs`, before
// the day's end and at which its window is open.
void appendComing(
    QList<Slot> &out, const Item &item, qint64 afterMs, const QDateTime &dayStart, const Calendar &calendar)
{
    item.schedule.slotsOn(dayStart, item.window, calendar).forEachAfter(afterMs, [&](qint64 ms) {
        out.append({ ms, State::Coming });
    });
}

QDateTime instant(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

} // namespace

// What a call needs besides its result.
struct Scratch::Lists
{
    QList<Slot> itemSlots;
    QList<Placed> placed;
};

Scratch::Scratch()
    : m_lists(std::make_unique<Lists>())
{ }

Scratch::~Scratch() = default;

std::optional<Event> Event::from(const ReminderEvent &event)
{
    if (!event.reminderId)
        return std::nullopt;
    return Event { *event.reminderId, event.fireDate, event.outcome() };
}

Item Item::from(const Reminder &reminder, const WorkingHours &workingHours)
{
    return Item { reminder.id(), reminder.displayTitle(), reminder.isOn(), reminder.schedule(),
        reminder.window(workingHours) };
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
    Scratch scratch;
    return day(kind, items, events, workingHours, now, calendar, scratch);
}

Day day(ReminderKind kind, const QList<Item> &items, const QList<Event> &events,
    const WorkingHours &workingHours, const QDateTime &now, const Calendar &calendar, Scratch &scratch)
{
    const QDateTime dayStart = calendar.startOfDay(now);
    const QDateTime dayEnd = calendar.nextDayStart(dayStart);
    const qint64 nowMs = now.toMSecsSinceEpoch();

    // Today's events, in their order, by reminder.
    QHash<qint64, QList<const Event *>> todays;
    for (const Event &event : events) {
        if (dayStart <= event.fireDate && event.fireDate <= now)
            todays[event.reminderId].append(&event);
    }

    Day result;
    QList<Slot> &slots_ = scratch.lists().itemSlots;
    QList<Placed> &placed = scratch.lists().placed;
    placed.clear();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item &item = items[i];
        slots_.clear();
        if (item.isOn) {
            appendSettled(slots_, todays.value(item.id));
            appendComing(slots_, item, nowMs, dayStart, calendar);
        } else {
            // One second before midnight, so that a slot at midnight counts.
            appendComing(slots_, item, dayStart.toMSecsSinceEpoch() - 1000, dayStart, calendar);
        }
        Row &row = result.rows[item.id];
        row.beads.clear();
        row.beads.reserve(slots_.size());
        for (const Slot &slot : slots_) {
            row.beads.append(slot.state);
            if (item.isOn)
                placed.append({ slot.ms, i, slot.state });
        }
    }

    // By date, and on one date in item order; each dot's members are then
    // taken in one piece.
    std::sort(placed.begin(), placed.end(),
        [](const Placed &a, const Placed &b) { return a.ms != b.ms ? a.ms < b.ms : a.item < b.item; });
    const auto runEnd = [&](qsizetype begin) {
        qsizetype end = begin + 1;
        while (end < placed.size() && placed[end].ms == placed[begin].ms)
            ++end;
        return end;
    };
    qsizetype dotCount = 0;
    for (qsizetype begin = 0; begin < placed.size(); begin = runEnd(begin))
        ++dotCount;
    result.dots.reserve(dotCount);
    for (qsizetype begin = 0; begin < placed.size();) {
        const qsizetype end = runEnd(begin);
        Dot dot { instant(placed[begin].ms), {} };
        dot.members.reserve(end - begin);
        for (qsizetype k = begin; k < end; ++k) {
            const Item &item = items[placed[k].item];
            dot.members.append(Member { item.id, item.title, placed[k].state });
        }
        result.dots.append(std::move(dot));
        begin = end;
    }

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

QString TodayAlerts::stateName(State state)
{
    switch (state) {
    case State::Done:
        return QStringLiteral("done");
    case State::Missed:
        return QStringLiteral("missed");
    case State::Coming:
        break;
    }
    return QStringLiteral("coming");
}

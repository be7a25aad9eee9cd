#pragma once

#include "Domain/ReminderEvent.h"
#include "Domain/ReminderKind.h"
#include "Domain/ReminderSchedule.h"
#include "Domain/WorkingHours.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class Calendar;
class Reminder;

// Today's picture of the reminders of one kind: which of today's alerts were
// answered, which were missed, which are still to come, and which stretch of
// the day a timeline shows. Pure value code: the caller passes everything,
// the current moment and calendar included, and rebuilds it when it wants a
// fresh picture.
namespace TodayAlerts {

enum class State { Done, Missed, Coming };
// The name views use for a state: "done", "missed" or "coming".
QString stateName(State state);

// One recorded outcome of a reminder that still exists.
struct Event
{
    qint64 reminderId = 0;
    QDateTime fireDate;
    ReminderEvent::Outcome outcome = ReminderEvent::Outcome::Expired;

    // None for an event whose reminder was deleted.
    static std::optional<Event> from(const ReminderEvent &event);
};

// One reminder as the day sees it.
struct Item
{
    qint64 id = 0;
    QString title;
    bool isOn = true;
    ReminderSchedule schedule;
    ReminderWindow window;

    // Its display title, schedule and window.
    static Item from(const Reminder &reminder, const WorkingHours &workingHours);
};

struct Member
{
    qint64 id = 0;
    QString title;
    State state = State::Coming;

    friend bool operator==(const Member &, const Member &) = default;
};

// One moment on the timeline with every reminder due then, in item order.
struct Dot
{
    QDateTime date;
    QList<Member> members;

    // Missed when any member is missed, else the first member's state.
    State state() const;

    friend bool operator==(const Dot &, const Dot &) = default;
};

// One reminder's beads for today, in time order.
struct Row
{
    QList<State> beads;

    friend bool operator==(const Row &, const Row &) = default;
};

struct Interval
{
    QDateTime start;
    QDateTime end;

    friend bool operator==(const Interval &, const Interval &) = default;
};

struct Day
{
    // The stretch a timeline shows; none on a day without work for work reminders.
    std::optional<Interval> span;
    // Stretches drawn as closed.
    QList<Interval> hatched;
    // Sorted by date; no two share a date, none is empty.
    QList<Dot> dots;
    // One row per item passed in, switched off ones included.
    QHash<qint64, Row> rows;

    // Members (not dots) answered as done, and answered at all; switched-off
    // reminders never count.
    int done() const;
    int past() const;
    // The first dot still to come.
    std::optional<Dot> next() const;

    friend bool operator==(const Day &, const Day &) = default;
};

// Room a caller that works the day out again and again (each minute, after
// each save) keeps from call to call: a day of one-minute reminders places
// tens of thousands of members, and lists that large, taken afresh on every
// call, go back to the system and fault in again each time.
class Scratch
{
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;

    struct Lists;
    Lists &lists() { return *m_lists; }

private:
    std::unique_ptr<Lists> m_lists;
};

// The day of `now`. Switched-on items show their settled slots (from today's
// events up to `now`) and their coming slots (strictly after `now`, within
// their window, before the day's end); switched-off items only get a row of
// coming beads for all of today's slots. `kind` decides only span and hatching.
Day day(ReminderKind kind, const QList<Item> &items, const QList<Event> &events,
    const WorkingHours &workingHours, const QDateTime &now, const Calendar &calendar, Scratch &scratch);
// The same in room of its own, for a day worked out once.
Day day(ReminderKind kind, const QList<Item> &items, const QList<Event> &events,
    const WorkingHours &workingHours, const QDateTime &now, const Calendar &calendar);

// The members' states of several days as one strip in time order; on equal
// times an earlier day of the list comes first.
QList<State> beads(const QList<Day> &days);

} // namespace TodayAlerts

#include "Domain/TodayAlerts.h"
#include "Domain/Reminder.h"
#include "Support/TestTime.h"

#include <gtest/gtest.h>

namespace {

using namespace TodayAlerts;
using Outcome = ReminderEvent::Outcome;

const Calendar berlin = Calendar::forZone(QStringLiteral("Europe/Berlin"));
const WorkingHours standard = WorkingHours::standard();

// 2026-06-16 is a Tuesday, 2026-06-20 a Saturday.
QDateTime tue(int h, int m = 0, int s = 0)
{
    return wall(berlin, 2026, 6, 16, h, m, s);
}

Item workItem(qint64 id, TimeOfDay start, int interval, bool isOn = true)
{
    return { id, QStringLiteral("W%1").arg(id), isOn, { start, interval },
        ReminderWindow::workingHours(standard) };
}

Item privateItem(qint64 id, TimeOfDay start, int interval, bool isOn = true)
{
    return { id, QStringLiteral("P%1").arg(id), isOn, { start, interval },
        ReminderWindow::outsideWorkingHours(standard) };
}

QList<QDateTime> dotDates(const Day &day)
{
    QList<QDateTime> dates;
    for (const Dot &dot : day.dots)
        dates.append(dot.date);
    return dates;
}

TEST(TodayAlerts, EmptyDaySpans)
{
    struct Case
    {
        const char *name;
        ReminderKind kind;
        WorkingHours hours;
        QDateTime now;
        std::optional<Interval> span;
        QList<Interval> hatched;
    };
    const WorkingHours backwards { { 17, 0 }, { 9, 0 }, WorkingHours::mondayToFriday() };
    const Case cases[] = {
        { "work on a workday", ReminderKind::Work, standard, tue(12), Interval { tue(9), tue(17) }, {} },
        { "work on Saturday", ReminderKind::Work, standard, wall(berlin, 2026, 6, 20, 12), std::nullopt, {} },
        { "work hours backwards", ReminderKind::Work, backwards, tue(12), std::nullopt, {} },
        { "private on a workday", ReminderKind::Private, standard, tue(12), Interval { tue(7), tue(23, 15) },
            { Interval { tue(9), tue(17) } } },
        { "private on Saturday", ReminderKind::Private, standard, wall(berlin, 2026, 6, 20, 12),
            Interval { wall(berlin, 2026, 6, 20, 7), wall(berlin, 2026, 6, 20, 23, 15) }, {} },
        { "private hours backwards", ReminderKind::Private, backwards, tue(12),
            Interval { tue(7), tue(23, 15) }, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Day day = TodayAlerts::day(c.kind, {}, {}, c.hours, c.now, berlin);
        EXPECT_EQ(day.span, c.span);
        EXPECT_EQ(day.hatched, c.hatched);
        EXPECT_TRUE(day.dots.isEmpty());
        EXPECT_TRUE(day.rows.isEmpty());
        EXPECT_EQ(day.next(), std::nullopt);
    }
}

TEST(TodayAlerts, PrivateSpanStretchesToItsDots)
{
    struct Case
    {
        TimeOfDay start;
        int interval;
        QDateTime spanStart;
        QDateTime spanEnd;
    };
    const Case cases[] = {
        { { 6, 0 }, 24 * 60, tue(6), tue(23) }, // one dot at 06:00
        { { 20, 0 }, 24 * 60, tue(7), tue(23) }, // last dot at 20:00
        { { 22, 50 }, 24 * 60, tue(7), tue(23, 5) }, // last dot at 22:50
        { { 23, 50 }, 24 * 60, tue(7), wall(berlin, 2026, 6, 17) }, // last dot at 23:50: the day's end
    };
    for (const Case &c : cases) {
        const Day day = TodayAlerts::day(
            ReminderKind::Private, { privateItem(1, c.start, c.interval) }, {}, standard, tue(0, 30), berlin);
        ASSERT_TRUE(day.span);
        EXPECT_EQ(day.span->start, c.spanStart) << c.start.hour << ":" << c.start.minute;
        EXPECT_EQ(day.span->end, c.spanEnd) << c.start.hour << ":" << c.start.minute;
    }
}

TEST(TodayAlerts, SwitchedOnReminderShowsEventsThenComingSlots)
{
    // Every 2 hours from 9:00 within working hours; now 12:30.
    const Item item = workItem(7, { 9, 0 }, 120);
    const QList<Event> events {
        { 7, tue(9), Outcome::Done }, { 7, tue(11), Outcome::Skipped },
        { 7, tue(10, 30), Outcome::BreakTaken }, // not a slot of the schedule: still a slot of its own
        { 8, tue(11), Outcome::Done }, // another reminder
    };
    const Day day = TodayAlerts::day(ReminderKind::Work, { item }, events, standard, tue(12, 30), berlin);
    EXPECT_EQ(dotDates(day), (QList<QDateTime> { tue(9), tue(10, 30), tue(11), tue(13), tue(15) }));
    EXPECT_EQ(day.rows.value(7).beads,
        (QList<State> { State::Done, State::Done, State::Missed, State::Coming, State::Coming }));
    EXPECT_EQ(day.rows.size(), 1);
    EXPECT_EQ(day.done(), 2);
    EXPECT_EQ(day.past(), 3);
    ASSERT_TRUE(day.next());
    EXPECT_EQ(day.next()->date, tue(13));
    EXPECT_EQ(day.dots[0].members, (QList<Member> { { 7, QStringLiteral("W7"), State::Done } }));
}

TEST(TodayAlerts, PastSlotsWithoutEventsDoNotAppear)
{
    // Switched on at noon, or held back and not yet answered: no events, no past slots.
    const Day late = TodayAlerts::day(
        ReminderKind::Work, { workItem(1, { 9, 0 }, 60) }, {}, standard, tue(12, 10), berlin);
    EXPECT_EQ(dotDates(late), (QList<QDateTime> { tue(13), tue(14), tue(15), tue(16) }));

    const Day over
        = TodayAlerts::day(ReminderKind::Work, { workItem(1, { 9, 0 }, 60) }, {}, standard, tue(18), berlin);
    EXPECT_TRUE(over.dots.isEmpty());
    ASSERT_TRUE(over.rows.contains(1));
    EXPECT_TRUE(over.rows.value(1).beads.isEmpty());
}

TEST(TodayAlerts, SettledStatePerFireDate)
{
    struct Case
    {
        const char *name;
        QList<Outcome> outcomes;
        QList<State> expected;
    };
    const Case cases[] = {
        { "skipped then done", { Outcome::Skipped, Outcome::Done }, { State::Done } },
        { "done then expired", { Outcome::Done, Outcome::Expired }, { State::Done } },
        { "expired then break", { Outcome::Expired, Outcome::BreakTaken }, { State::Done } },
        { "skipped then expired", { Outcome::Skipped, Outcome::Expired }, { State::Missed } },
        { "snoozed only", { Outcome::Snoozed, Outcome::Snoozed }, {} },
        { "snoozed then skipped", { Outcome::Snoozed, Outcome::Skipped }, { State::Missed } },
    };
    for (const Case &c : cases) {
        QList<Event> events;
        for (Outcome outcome : c.outcomes)
            events.append({ 1, tue(10), outcome });
        const Day day = TodayAlerts::day(
            ReminderKind::Work, { workItem(1, { 10, 0 }, 24 * 60) }, events, standard, tue(12), berlin);
        EXPECT_EQ(day.rows.value(1).beads, c.expected) << c.name;
    }
}

TEST(TodayAlerts, TodaysEventsRunFromMidnightToNowInclusive)
{
    const QDateTime now = tue(12);
    const QList<Event> events {
        { 1, tue(0), Outcome::Done },
        { 1, now, Outcome::Expired },
        { 1, tue(0).addSecs(-1), Outcome::Done },
        { 1, now.addSecs(1), Outcome::Done },
    };
    const Day day = TodayAlerts::day(
        ReminderKind::Private, { privateItem(1, { 23, 0 }, 24 * 60) }, events, standard, now, berlin);
    EXPECT_EQ(dotDates(day), (QList<QDateTime> { tue(0), now, tue(23) }));
    EXPECT_EQ(day.rows.value(1).beads, (QList<State> { State::Done, State::Missed, State::Coming }));
}

TEST(TodayAlerts, SlotExactlyAtNowIsNeitherSettledNorComing)
{
    const Day day
        = TodayAlerts::day(ReminderKind::Work, { workItem(1, { 9, 0 }, 60) }, {}, standard, tue(15), berlin);
    EXPECT_EQ(dotDates(day), (QList<QDateTime> { tue(16) }));
}

TEST(TodayAlerts, RemindersDueTogetherShareADot)
{
    const QList<Item> items { workItem(2, { 10, 0 }, 60), workItem(1, { 10, 0 }, 120) };
    const QList<Event> events { { 1, tue(10), Outcome::Skipped }, { 2, tue(10), Outcome::Done } };
    const Day day = TodayAlerts::day(ReminderKind::Work, items, events, standard, tue(11, 30), berlin);
    ASSERT_EQ(day.dots.size(), 6); // 10 shared, 12 shared, 13, 14, 15, 16 ... and 11 alone is past: absent
    const Dot &ten = day.dots[0];
    EXPECT_EQ(ten.date, tue(10));
    EXPECT_EQ(ten.members,
        (QList<Member> {
            { 2, QStringLiteral("W2"), State::Done }, { 1, QStringLiteral("W1"), State::Missed } }));
    EXPECT_EQ(ten.state(), State::Missed);
    EXPECT_EQ(day.dots[1].date, tue(12));
    EXPECT_EQ(day.dots[1].members.size(), 2);
    EXPECT_EQ(day.done(), 1);
    EXPECT_EQ(day.past(), 2);

    // Half a minute apart: two dots, no tolerance.
    const QList<Event> close { { 1, tue(10), Outcome::Done }, { 2, tue(10, 0, 30), Outcome::Done } };
    const Day apart = TodayAlerts::day(ReminderKind::Work, {}, close, standard, tue(11), berlin);
    EXPECT_TRUE(apart.dots.isEmpty()); // no items, no dots
    const Day both = TodayAlerts::day(ReminderKind::Work, items, close, standard, tue(10, 1), berlin);
    EXPECT_EQ(dotDates(both).mid(0, 2), (QList<QDateTime> { tue(10), tue(10, 0, 30) }));
}

TEST(TodayAlerts, SwitchedOffReminderHasComingBeadsOnly)
{
    const Item off = privateItem(3, { 0, 0 }, 6 * 60, false);
    const QList<Event> events { { 3, tue(6), Outcome::Done } };
    const Day day = TodayAlerts::day(ReminderKind::Private, { off }, events, standard, tue(12), berlin);
    // 00:00, 06:00 and 18:00 (12:00 lies in the working hours)
    EXPECT_EQ(day.rows.value(3).beads, (QList<State> { State::Coming, State::Coming, State::Coming }));
    EXPECT_TRUE(day.dots.isEmpty());
    EXPECT_EQ(day.done(), 0);
    EXPECT_EQ(day.past(), 0);
    EXPECT_TRUE(TodayAlerts::beads({ day }).isEmpty());
}

TEST(TodayAlerts, NextSkipsSettledDots)
{
    const QList<Item> items { workItem(1, { 9, 0 }, 60) };
    const QList<Event> events { { 1, tue(9), Outcome::Done }, { 1, tue(10), Outcome::Expired } };
    EXPECT_EQ(TodayAlerts::day(ReminderKind::Work, items, events, standard, tue(10, 30), berlin).next()->date,
        tue(11));
    EXPECT_EQ(TodayAlerts::day(ReminderKind::Work, items, events, standard, tue(16, 30), berlin).next(),
        std::nullopt);
}

TEST(TodayAlerts, BeadsOfSeveralDaysInTimeOrderEarlierDayFirstOnTies)
{
    const QDateTime now = tue(8);
    const Day work = TodayAlerts::day(ReminderKind::Work, { workItem(1, { 17, 0 }, 24 * 60) },
        { { 1, tue(7), Outcome::Done } }, standard, now, berlin);
    const Day personal = TodayAlerts::day(ReminderKind::Private, { privateItem(2, { 7, 0 }, 11 * 60) },
        { { 2, tue(7), Outcome::Skipped } }, standard, now, berlin);
    // 07:00 work done, 07:00 private missed, 18:00 private coming.
    EXPECT_EQ(
        TodayAlerts::beads({ work, personal }), (QList<State> { State::Done, State::Missed, State::Coming }));
    EXPECT_EQ(
        TodayAlerts::beads({ personal, work }), (QList<State> { State::Missed, State::Done, State::Coming }));
}

TEST(TodayAlerts, ClockChangeDaysEndAtTheNextMidnight)
{
    struct Case
    {
        const char *name;
        QDate date;
        int hours;
    };
    const Case cases[] = {
        { "spring forward", QDate(2026, 3, 29), 23 },
        { "fall back", QDate(2026, 10, 25), 25 },
        { "ordinary", QDate(2026, 6, 16), 24 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime midnight = berlin.instantOf(c.date, 0, 0);
        const QDateTime nextMidnight = berlin.instantOf(c.date.addDays(1), 0, 0);
        ASSERT_EQ(midnight.secsTo(nextMidnight), c.hours * 3600);
        // A switched-off private reminder every minute from midnight, on a
        // Sunday: a bead for every minute the day really has.
        const Item everyMinute = privateItem(1, { 0, 0 }, 1, false);
        const WorkingHours none { { 9, 0 }, { 17, 0 }, {} };
        const Item off { 1, QStringLiteral("P"), false, everyMinute.schedule,
            ReminderWindow::outsideWorkingHours(none) };
        const Day day = TodayAlerts::day(
            ReminderKind::Private, { off }, {}, none, berlin.instantOf(c.date, 12, 0), berlin);
        EXPECT_EQ(day.rows.value(1).beads.size(), c.hours * 60);

        // Switched on, the last dot is the last minute before the next midnight
        // and the span ends there plus 15 minutes, capped at that midnight.
        Item on = off;
        on.isOn = true;
        const Day onDay = TodayAlerts::day(
            ReminderKind::Private, { on }, {}, none, berlin.instantOf(c.date, 1, 0), berlin);
        ASSERT_FALSE(onDay.dots.isEmpty());
        EXPECT_EQ(onDay.dots.last().date, nextMidnight.addSecs(-60));
        EXPECT_EQ(onDay.span->end, nextMidnight);
    }
}

TEST(TodayAlerts, SpringForwardSlotsKeepTheirElapsedSpacing)
{
    // From 01:00 every 30 minutes: 01:00, 01:30, then 02:00 does not exist and
    // the slots continue 30 elapsed minutes apart: 03:00, 03:30 ...
    const WorkingHours none { { 9, 0 }, { 17, 0 }, {} };
    const Item item { 1, QStringLiteral("P"), true, { { 1, 0 }, 30 },
        ReminderWindow::outsideWorkingHours(none) };
    const Day day = TodayAlerts::day(
        ReminderKind::Private, { item }, {}, none, wall(berlin, 2026, 3, 29, 0, 30), berlin);
    ASSERT_GE(day.dots.size(), 4);
    EXPECT_EQ(day.dots[0].date, wall(berlin, 2026, 3, 29, 1, 0));
    EXPECT_EQ(day.dots[1].date, wall(berlin, 2026, 3, 29, 1, 30));
    EXPECT_EQ(day.dots[2].date, wall(berlin, 2026, 3, 29, 3, 0));
    EXPECT_EQ(day.dots[3].date, wall(berlin, 2026, 3, 29, 3, 30));
    // 01:00 to the next midnight is 22 elapsed hours: 44 slots, the last at 23:30.
    EXPECT_EQ(day.dots.size(), 44);
    EXPECT_EQ(day.dots.last().date, wall(berlin, 2026, 3, 29, 23, 30));
}

TEST(TodayAlerts, OneMinuteInterval)
{
    // Work: from 09:00 every minute; at 16:58:30 only 16:59 is still to come
    // (17:00 is outside the working hours).
    const Day work = TodayAlerts::day(
        ReminderKind::Work, { workItem(1, { 9, 0 }, 1) }, {}, standard, tue(16, 58, 30), berlin);
    EXPECT_EQ(dotDates(work), (QList<QDateTime> { tue(16, 59) }));

    // Private: from midnight every minute, at 08:30 on a workday: 08:31 to
    // 08:59 and 17:00 to 23:59.
    const Day personal = TodayAlerts::day(ReminderKind::Private, { privateItem(2, { 0, 0 }, 1) },
        { { 2, tue(8, 29), Outcome::Done } }, standard, tue(8, 30), berlin);
    EXPECT_EQ(personal.dots.size(), 1 + 29 + 7 * 60);
    EXPECT_EQ(personal.dots[0].date, tue(8, 29));
    EXPECT_EQ(personal.dots[1].date, tue(8, 31));
    EXPECT_EQ(personal.dots[29].date, tue(8, 59));
    EXPECT_EQ(personal.dots[30].date, tue(17, 0));
    EXPECT_EQ(personal.dots.last().date, tue(23, 59));
    EXPECT_EQ(personal.span->end, wall(berlin, 2026, 6, 17));
    EXPECT_EQ(personal.done(), 1);

    // An interval below a minute counts as one.
    const Item zero { 3, QString(), true, { { 9, 0 }, 0 }, ReminderWindow::workingHours(standard) };
    EXPECT_EQ(
        TodayAlerts::day(ReminderKind::Work, { zero }, {}, standard, tue(16, 57), berlin).dots.size(), 2);
}

// The coming slots equal, one by one, what the schedule's own windowed search
// gives when asked again and again from `now`.
TEST(TodayAlerts, ComingSlotsMatchTheScheduleSearch)
{
    const WorkingHours weekend { { 10, 0 }, { 14, 30 }, { 1, 7 } };
    const WorkingHours backwards { { 17, 0 }, { 9, 0 }, { 1, 2, 3, 4, 5, 6, 7 } };
    const QList<WorkingHours> hoursList { standard, weekend, backwards };
    const QList<ReminderSchedule> schedules { { { 0, 0 }, 1 }, { { 9, 0 }, 45 }, { { 2, 30 }, 7 },
        { { 23, 59 }, 5 }, { { 7, 15 }, 24 * 60 }, { { 1, 0 }, 13 } };
    const QList<QDateTime> nows { tue(0, 0), tue(9, 0), tue(13, 7, 30), tue(23, 58),
        wall(berlin, 2026, 3, 29, 1, 59), wall(berlin, 2026, 3, 29, 3, 0), wall(berlin, 2026, 10, 25, 2, 30),
        wall(berlin, 2026, 10, 24, 23, 0), wall(berlin, 2026, 6, 20, 11) };
    int compared = 0;
    for (const WorkingHours &hours : hoursList) {
        for (const ReminderSchedule &schedule : schedules) {
            for (const ReminderWindow &window :
                { ReminderWindow::workingHours(hours), ReminderWindow::outsideWorkingHours(hours) }) {
                for (const QDateTime &now : nows) {
                    const Item item { 1, QStringLiteral("x"), true, schedule, window };
                    const Day day = TodayAlerts::day(ReminderKind::Work, { item }, {}, hours, now, berlin);
                    const QDateTime dayEnd = berlin.nextDayStart(berlin.startOfDay(now));
                    QList<QDateTime> expected;
                    for (auto slot = schedule.nextFireDate(now, window, berlin); slot && *slot < dayEnd;
                         slot = schedule.nextFireDate(*slot, window, berlin))
                        expected.append(*slot);
                    ASSERT_EQ(dotDates(day), expected)
                        << schedule.start().hour << ":" << schedule.start().minute << " every "
                        << schedule.intervalMinutes() << " at " << now.toString(Qt::ISODate).toStdString();
                    ++compared;

                    // Switched off: every slot of the day, from a second before midnight.
                    const Item off { 1, QStringLiteral("x"), false, schedule, window };
                    const Day offDay = TodayAlerts::day(ReminderKind::Work, { off }, {}, hours, now, berlin);
                    qsizetype all = 0;
                    for (auto slot
                         = schedule.nextFireDate(berlin.startOfDay(now).addSecs(-1), window, berlin);
                         slot && *slot < dayEnd; slot = schedule.nextFireDate(*slot, window, berlin))
                        ++all;
                    ASSERT_EQ(offDay.rows.value(1).beads.size(), all);
                }
            }
        }
    }
    EXPECT_EQ(compared, 3 * 6 * 2 * 9);
}

TEST(TodayAlerts, ItemAndEventFromStoredRecords)
{
    Reminder reminder(ReminderKind::Private, QString(), QString(), { 8, 15 }, 0, std::nullopt, false, tue(7));
    const Item item = Item::from(reminder, standard);
    EXPECT_EQ(item.id, reminder.id());
    EXPECT_EQ(item.title, QStringLiteral("Reminder"));
    EXPECT_FALSE(item.isOn);
    EXPECT_EQ(item.schedule, (ReminderSchedule { { 8, 15 }, 1 }));
    EXPECT_EQ(item.window, ReminderWindow::outsideWorkingHours(standard));
    reminder.setKindRaw(QStringLiteral("work"));
    EXPECT_EQ(Item::from(reminder, standard).window, ReminderWindow::workingHours(standard));

    ReminderEvent stored;
    stored.fireDate = tue(9);
    stored.outcomeRaw = QStringLiteral("nonsense");
    EXPECT_EQ(Event::from(stored), std::nullopt) << "deleted reminder";
    stored.reminderId = 42;
    const auto event = Event::from(stored);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->reminderId, 42);
    EXPECT_EQ(event->fireDate, tue(9));
    EXPECT_EQ(event->outcome, Outcome::Expired);
}

} // namespace

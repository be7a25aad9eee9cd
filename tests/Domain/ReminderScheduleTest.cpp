#include "Domain/ReminderSchedule.h"
#include "Support/TestTime.h"

#include <gtest/gtest.h>

namespace {

const Calendar berlin = Calendar::forZone(QStringLiteral("Europe/Berlin"));
const Calendar newYork = Calendar::forZone(QStringLiteral("America/New_York"));

QDateTime tue(int h, int m = 0, int s = 0)
{
    return wall(berlin, 2026, 6, 16, h, m, s);
}
QDateTime wed(int h, int m = 0)
{
    return wall(berlin, 2026, 6, 17, h, m);
}

TEST(ReminderSchedule, NextSlot)
{
    struct Case
    {
        TimeOfDay start;
        int interval;
        QDateTime after;
        QDateTime expected;
    };
    const Case cases[] = {
        { { 9, 0 }, 60, tue(8, 15), tue(9) },
        { { 9, 0 }, 60, tue(9), tue(10) }, // a moment on a slot gives the following one
        { { 9, 0 }, 60, tue(9, 30), tue(10) },
        { { 9, 0 }, 60, tue(23, 30), wed(9) }, // 24:00 is not before the next midnight
        { { 9, 0 }, 45, tue(23), tue(23, 15) }, { { 9, 0 }, 45, tue(23, 15), wed(9) },
        { { 0, 0 }, 1440, tue(0), wed(0) }, { { 9, 0 }, 1, tue(9, 0, 30), tue(9, 1) },
        { { 9, 0 }, 7, tue(3), tue(9) }, // before the day's start, whatever yesterday's rhythm
    };
    for (const Case &c : cases) {
        const ReminderSchedule schedule { c.start, c.interval };
        EXPECT_EQ(schedule.nextFireDate(c.after, berlin), c.expected)
            << c.start.hour << ":" << c.start.minute << " every " << c.interval;
    }
}

QList<QDateTime> slotsOfDay(
    const ReminderSchedule &schedule, const Calendar &calendar, const QDateTime &dayStart)
{
    QList<QDateTime> fireTimes;
    const QDateTime next = calendar.nextDayStart(dayStart);
    QDateTime slot = schedule.nextFireDate(dayStart.addSecs(-1), calendar);
    while (slot < next) {
        fireTimes.append(slot);
        slot = schedule.nextFireDate(slot, calendar);
    }
    return fireTimes;
}

TEST(ReminderSchedule, ClockChangeDays)
{
    const ReminderSchedule hourly { { 0, 0 }, 60 };
    const auto spring = slotsOfDay(hourly, berlin, wall(berlin, 2026, 3, 29, 0));
    ASSERT_EQ(spring.size(), 23);
    QList<int> hours;
    for (const QDateTime &slot : spring)
        hours.append(berlin.hour(slot));
    EXPECT_EQ(hours.mid(0, 4), (QList<int> { 0, 1, 3, 4 }));
    EXPECT_EQ(hours.last(), 23);

    const auto autumn = slotsOfDay(hourly, berlin, wall(berlin, 2026, 10, 25, 0));
    ASSERT_EQ(autumn.size(), 25);
    EXPECT_EQ(berlin.hour(autumn[1]), 1);
    EXPECT_EQ(berlin.hour(autumn[2]), 2);
    EXPECT_EQ(berlin.hour(autumn[3]), 2); // the repeated hour
    EXPECT_EQ(berlin.hour(autumn[4]), 3);

    EXPECT_EQ(slotsOfDay(hourly, newYork, wall(newYork, 2026, 3, 8, 0)).size(), 23);
    EXPECT_EQ(slotsOfDay(hourly, newYork, wall(newYork, 2026, 11, 1, 0)).size(), 25);
}

TEST(ReminderSchedule, SlotsKeepElapsedDistanceAcrossTheChange)
{
    // Start 01:30, every 90 minutes: 01:30, then 90 minutes of elapsed time
    // later, which on the spring-forward night reads 04:00.
    const ReminderSchedule schedule { { 1, 30 }, 90 };
    const QDateTime first = wall(berlin, 2026, 3, 29, 1, 30);
    const QDateTime second = schedule.nextFireDate(first, berlin);
    EXPECT_EQ(first.secsTo(second), 90 * 60);
    EXPECT_EQ(berlin.hour(second), 4);
    EXPECT_EQ(berlin.minute(second), 0);
}

TEST(ReminderSchedule, StartInsideTheSkippedHour)
{
    const ReminderSchedule schedule { { 2, 30 }, 1440 };
    const QDateTime slot = schedule.nextFireDate(wall(berlin, 2026, 3, 29, 0), berlin);
    EXPECT_EQ(berlin.hour(slot), 3);
    EXPECT_EQ(berlin.minute(slot), 0);
    EXPECT_EQ(berlin.localDate(slot), QDate(2026, 3, 29));
}

TEST(ReminderSchedule, WithinAWindow)
{
    const WorkingHours standard = WorkingHours::standard();
    const auto work = ReminderWindow::workingHours(standard);
    const auto outside = ReminderWindow::outsideWorkingHours(standard);
    struct Case
    {
        const char *name;
        ReminderSchedule schedule;
        ReminderWindow window;
        QDateTime after;
        std::optional<QDateTime> expected;
    };
    const Case cases[] = {
        { "closed fireTimes are skipped, anchor kept", { { 8, 0 }, 45 }, work, tue(7), tue(9, 30) },
        { "friday afternoon to monday", { { 9, 0 }, 60 }, work, wall(berlin, 2026, 6, 19, 16, 30),
            wall(berlin, 2026, 6, 22, 9) },
        { "private before work", { { 8, 0 }, 120 }, outside, tue(7, 30), tue(8) },
        { "the opening is not a slot", { { 8, 0 }, 120 }, outside, tue(8, 30), tue(18) },
        { "only slot after work", { { 18, 0 }, 480 }, work, tue(7), std::nullopt },
        { "no workdays", { { 9, 0 }, 60 }, ReminderWindow::workingHours({ { 9, 0 }, { 17, 0 }, {} }), tue(7),
            std::nullopt },
        { "a slot on the opening counts", { { 8, 0 }, 60 }, work, tue(7), tue(9) },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.schedule.nextFireDate(c.after, c.window, berlin), c.expected) << c.name;
}

TEST(ReminderSchedule, OneWorkdayAWeekIsFoundAWeekAhead)
{
    const WorkingHours wednesdays { { 9, 0 }, { 17, 0 }, { 4 } };
    const ReminderSchedule daily { { 10, 0 }, 1440 };
    const auto window = ReminderWindow::workingHours(wednesdays);
    EXPECT_EQ(daily.nextFireDate(tue(10), window, berlin), wed(10));
    EXPECT_EQ(daily.nextFireDate(wed(10), window, berlin), wall(berlin, 2026, 6, 24, 10));
}

TEST(ReminderSchedule, BoundsItsInterval)
{
    const struct
    {
        qint64 given;
        int kept;
    } cases[] = { { 0, 1 }, { -5, 1 }, { 45, 45 }, { 366 * 1440, 366 * 1440 }, { 366 * 1440 + 1, 366 * 1440 },
        { std::numeric_limits<qint64>::max(), 366 * 1440 }, { std::numeric_limits<qint64>::min(), 1 } };
    for (const auto &c : cases) {
        const ReminderSchedule schedule { { 9, 0 }, c.given };
        EXPECT_EQ(schedule.intervalMinutes(), c.kept) << c.given;
        EXPECT_EQ(schedule.intervalMs(), qint64(c.kept) * 60'000) << c.given;
    }
    EXPECT_EQ((ReminderSchedule { { 9, 0 }, 0 }), (ReminderSchedule { { 9, 0 }, 1 }));
}

// One day's slots within a window, the operation today's timeline and any
// day preview walk.
TEST(ReminderSchedule, SlotsOnADay)
{
    const WorkingHours standard = WorkingHours::standard();
    const auto work = ReminderWindow::workingHours(standard);
    const auto outside = ReminderWindow::outsideWorkingHours(standard);
    const QDateTime saturday = wall(berlin, 2026, 6, 20);
    const QDateTime spring = wall(berlin, 2026, 3, 29); // a Sunday of 23 hours
    struct Case
    {
        const char *name;
        ReminderSchedule schedule;
        ReminderWindow window;
        QDateTime after;
        QList<QDateTime> expected;
    };
    const Case cases[] = {
        { "inside the working hours", { { 8, 0 }, 150 }, work, tue(0),
            { tue(10, 30), tue(13), tue(15, 30) } },
        { "strictly after the moment", { { 8, 0 }, 150 }, work, tue(13), { tue(15, 30) } },
        { "outside the working hours", { { 8, 0 }, 300 }, outside, tue(0), { tue(8), tue(18), tue(23) } },
        { "the opening counts, the closing does not", { { 9, 0 }, 480 }, work, tue(0), { tue(9) } },
        { "no work on a day off", { { 9, 0 }, 60 }, work, saturday, {} },
        { "all day outside on a day off", { { 9, 0 }, 360 }, outside, saturday,
            { saturday.addSecs(9 * 3600), saturday.addSecs(15 * 3600), saturday.addSecs(21 * 3600) } },
        { "elapsed steps across the clock change", { { 1, 0 }, 120 }, outside, spring,
            { wall(berlin, 2026, 3, 29, 1), wall(berlin, 2026, 3, 29, 4), wall(berlin, 2026, 3, 29, 6),
                wall(berlin, 2026, 3, 29, 8), wall(berlin, 2026, 3, 29, 10), wall(berlin, 2026, 3, 29, 12),
                wall(berlin, 2026, 3, 29, 14), wall(berlin, 2026, 3, 29, 16), wall(berlin, 2026, 3, 29, 18),
                wall(berlin, 2026, 3, 29, 20), wall(berlin, 2026, 3, 29, 22) } },
        { "a start past the day's end has none", { { 25, 0 }, 60 }, outside, tue(0), {} },
    };
    for (const Case &c : cases) {
        const auto day = c.schedule.slotsOn(berlin.startOfDay(c.after), c.window, berlin);
        EXPECT_EQ(day.after(c.after), c.expected) << c.name;
    }
}

TEST(ReminderSchedule, HugeIntervalsDoNotOverflow)
{
    const ReminderSchedule huge { { 9, 0 }, std::numeric_limits<int>::max() };
    EXPECT_EQ(huge.nextFireDate(tue(9), berlin), wed(9));
    EXPECT_EQ(
        huge.nextFireDate(tue(10), ReminderWindow::workingHours(WorkingHours::standard()), berlin), wed(9));
}

} // namespace

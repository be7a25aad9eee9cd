/*
 * Tests `CountdownSchedule`, which gives the instants at which a countdown changes. `first(from)`
 * gives the start. Each `next(t)` gives the following instant on which a whole number of seconds
 * remains before the end; the last instant is the end itself, and anything at or past the end
 * gives none. `count` gives the number of entries, including the start, without walking them.
 */
#include "Domain/CountdownSchedule.h"

#include "Support/TestTime.h"

#include <gtest/gtest.h>

namespace {

const QDateTime start = QDateTime(QDate(2026, 6, 16), QTime(9, 0), Qt::UTC);

// Chains `next` from the start until it gives none. `limit` stops a schedule that never ends.
QList<QDateTime> entries(const CountdownSchedule &schedule, const QDateTime &from, int limit = 100)
{
    QList<QDateTime> list { CountdownSchedule::first(from) };
    for (auto next = schedule.next(from); next && list.size() < limit; next = schedule.next(*next))
        list.append(*next);
    return list;
}

TEST(CountdownSchedule, NothingCountingDownGivesOnlyTheStart)
{
    // With no end, an end at the start, or an end before it, only the start remains.
    for (const CountdownSchedule &schedule :
        { CountdownSchedule {}, CountdownSchedule { start }, CountdownSchedule { start.addSecs(-5) } }) {
        EXPECT_EQ(entries(schedule, start), QList<QDateTime> { start });
        EXPECT_EQ(schedule.count(start), 1);
    }
}

TEST(CountdownSchedule, LandsOnWholeSecondsLeftAndEndsAtTheEnd)
{
    const CountdownSchedule schedule { start.addMSecs(2500) };
    // The end is 2.5 s away, so the entries fall where 2, 1 and 0 whole seconds remain: at 0.5,
    // 1.5 and 2.5 s.
    EXPECT_EQ(entries(schedule, start),
        (QList<QDateTime> { start, start.addMSecs(500), start.addMSecs(1500), start.addMSecs(2500) }));
    EXPECT_EQ(schedule.count(start), 4);
}

TEST(CountdownSchedule, FromAWholeSecondTheNextIsOneSecondLater)
{
    const CountdownSchedule schedule { start.addSecs(3) };
    EXPECT_EQ(entries(schedule, start),
        (QList<QDateTime> { start, start.addSecs(1), start.addSecs(2), start.addSecs(3) }));
}

TEST(CountdownSchedule, TheLastEntryIsExactlyTheEndAndNothingFollows)
{
    const CountdownSchedule schedule { start.addSecs(10) };
    // 1 ms before the end, the next instant is the end itself. At or after the end, there is none.
    EXPECT_EQ(schedule.next(start.addMSecs(9999)), start.addSecs(10));
    EXPECT_EQ(schedule.next(start.addSecs(10)), std::nullopt);
    EXPECT_EQ(schedule.next(start.addSecs(11)), std::nullopt);
}

TEST(CountdownSchedule, AnEndlessPlanCostsNothingUpFront)
{
    // A hand-edited plan of a million minutes: sixty million redraws, none
    // of them made until asked for.
    const CountdownSchedule schedule { start.addSecs(qint64(1'000'000) * 60) };
    // Sixty million one-second steps plus the start, counted by arithmetic, while `next` still
    // answers one second on.
    EXPECT_EQ(schedule.count(start), qint64(60'000'000) + 1);
    EXPECT_EQ(schedule.next(start), start.addSecs(1));
}

} // namespace

#include "Domain/Stats.h"
#include "Domain/Calendar.h"

#include "Support/TestTime.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using Outcome = ReminderEvent::Outcome;

namespace {

const Calendar berlin = Calendar::forZone(u"Europe/Berlin"_s);

StatsRecord live(qint64 id, const QString &title, const QDateTime &due, Outcome outcome,
    ReminderKind kind = ReminderKind::Work)
{
    return { id, title, kind, due, outcome };
}

StatsRecord gone(
    const QString &title, const QDateTime &due, Outcome outcome, ReminderKind kind = ReminderKind::Work)
{
    return { std::nullopt, title, kind, due, outcome };
}

TEST(StatsTally, CountingRuleAndGoodDays)
{
    StatsTally tally;
    tally.count(Outcome::BreakTaken);
    tally.count(Outcome::Skipped);
    EXPECT_EQ(tally, (StatsTally { 1, 1, 0 }));
    EXPECT_FALSE(tally.isGoodDay()); // 100 < 120

    tally = { 3, 2, 5 };
    EXPECT_TRUE(tally.isGoodDay()); // exactly 60 %, snoozes aside
    tally.count(Outcome::Expired);
    tally.count(Outcome::Done);
    tally.count(Outcome::Snoozed);
    EXPECT_EQ(tally, (StatsTally { 4, 3, 6 }));
    EXPECT_FALSE((StatsTally { 0, 0, 4 }).isGoodDay());
}

TEST(StatsTally, CountsText)
{
    EXPECT_EQ((StatsTally { 2, 0, 1 }).countsText(), u"2 done \u00B7 1 snoozed"_s);
    EXPECT_EQ((StatsTally { 1, 4, 2 }).countsText(), u"1 done \u00B7 4 missed \u00B7 2 snoozed"_s);
    EXPECT_EQ((StatsTally {}).countsText(), QString());
    // Large counts carry the locale's group separators.
    EXPECT_EQ((StatsTally { 36574, 18287, 0 }).countsText(QLocale(QLocale::English, QLocale::UnitedStates)),
        u"36,574 done \u00B7 18,287 missed"_s);
    EXPECT_EQ((StatsTally { 36574, 0, 0 }).countsText(QLocale(QLocale::German, QLocale::Germany)),
        u"36.574 done"_s);
}

struct BucketCase
{
    const char *name;
    StatsRange range;
    QDate day;
    qsizetype count;
    qint64 firstSeconds; // length of the first bucket
    qint64 changedSeconds; // length of the bucket holding the clock change
};

class StatsBuckets : public testing::TestWithParam<BucketCase>
{
};

TEST_P(StatsBuckets, CoverTheRangeWithoutGaps)
{
    const BucketCase &c = GetParam();
    const QDateTime now = wall(berlin, c.day.year(), c.day.month(), c.day.day(), 15, 20);
    const QList<StatsBucket> buckets = Stats::buckets(c.range, now, berlin);
    ASSERT_EQ(buckets.size(), c.count);
    for (qsizetype i = 1; i < buckets.size(); ++i)
        EXPECT_EQ(buckets[i - 1].end, buckets[i].start) << i;
    EXPECT_EQ(buckets.last().start,
        c.range == StatsRange::Today ? wall(berlin, 2026, c.day.month(), c.day.day(), 23)
                                     : berlin.startOfDay(now));
    EXPECT_EQ(buckets.last().end, berlin.nextDayStart(berlin.startOfDay(now)));
    EXPECT_EQ(buckets.first().start.secsTo(buckets.first().end), c.firstSeconds);
    qint64 longest = 0;
    qint64 shortest = std::numeric_limits<qint64>::max();
    for (const StatsBucket &bucket : buckets) {
        longest = std::max(longest, bucket.start.secsTo(bucket.end));
        shortest = std::min(shortest, bucket.start.secsTo(bucket.end));
        EXPECT_EQ(bucket.tally, StatsTally {});
    }
    EXPECT_EQ(c.changedSeconds < c.firstSeconds ? shortest : longest, c.changedSeconds);
}

INSTANTIATE_TEST_SUITE_P(Ranges, StatsBuckets,
    testing::Values(BucketCase { "TodayPlain", StatsRange::Today, { 2026, 6, 16 }, 24, 3600, 3600 },
        BucketCase { "TodayClocksForward", StatsRange::Today, { 2026, 3, 29 }, 23, 3600, 3600 },
        BucketCase { "TodayClocksBack", StatsRange::Today, { 2026, 10, 25 }, 25, 3600, 3600 },
        BucketCase { "WeekOverClocksForward", StatsRange::Week, { 2026, 4, 1 }, 7, 86400, 82800 },
        BucketCase { "MonthOverClocksBack", StatsRange::Month, { 2026, 11, 10 }, 30, 86400, 90000 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StatsBuckets, DaysOfNoneIsEmpty)
{
    EXPECT_TRUE(Stats::days(0, wall(berlin, 2026, 6, 16), berlin).isEmpty());
}

TEST(StatsBuckets, SkippedHourOfASpringDayIsAbsent)
{
    const QList<StatsBucket> hours = Stats::buckets(StatsRange::Today, wall(berlin, 2026, 3, 29, 12), berlin);
    ASSERT_EQ(hours.size(), 23);
    EXPECT_EQ(berlin.hour(hours[2].start), 3); // 02:00 does not exist
}

TEST(StatsSummary, BucketEdgesAndFilter)
{
    const QDateTime now = wall(berlin, 2026, 6, 16, 14);
    const QList<StatsRecord> records {
        live(1, u"Stretch"_s, wall(berlin, 2026, 6, 15, 23, 59), Outcome::Done), // yesterday
        live(1, u"Stretch"_s, wall(berlin, 2026, 6, 16, 9), Outcome::Done), // at a bucket's start
        live(1, u"Stretch"_s, wall(berlin, 2026, 6, 16, 9, 59), Outcome::Skipped),
        live(2, u"Call mum"_s, wall(berlin, 2026, 6, 16, 10), Outcome::Done, ReminderKind::Private),
        live(3, u"Late"_s, wall(berlin, 2026, 6, 17), Outcome::Done), // the end of the last bucket
    };
    const QList<FocusRecord> focus {
        { wall(berlin, 2026, 6, 15, 23, 30), 3000, true }, // started before the range
        { wall(berlin, 2026, 6, 16, 9, 10), 1500, true },
        { wall(berlin, 2026, 6, 16, 11), 600, false },
    };

    const StatsSummary all = Stats::summary(records, focus, StatsRange::Today, StatsFilter::All, now, berlin);
    EXPECT_EQ(all.tally, (StatsTally { 2, 1, 0 }));
    EXPECT_EQ(all.buckets[9].tally, (StatsTally { 1, 1, 0 }));
    EXPECT_EQ(all.buckets[9].focusSeconds, 1500);
    EXPECT_EQ(all.buckets[10].tally, (StatsTally { 1, 0, 0 }));
    EXPECT_EQ(all.focusSeconds, 2100);
    EXPECT_EQ(all.finishedFocusBlocks, 1);
    ASSERT_EQ(all.habits.size(), 2); // neither yesterday's nor the late record makes a habit
    EXPECT_EQ(all.habits[0].title, u"Stretch"_s);
    EXPECT_EQ(all.habits[0].tally, (StatsTally { 1, 1, 0 }));

    const StatsSummary work
        = Stats::summary(records, focus, StatsRange::Today, StatsFilter::Work, now, berlin);
    EXPECT_EQ(work.tally, (StatsTally { 1, 1, 0 }));
    EXPECT_EQ(work.buckets[10].tally, StatsTally {});
    EXPECT_EQ(work.focusSeconds, 2100); // focus is never filtered
    ASSERT_EQ(work.habits.size(), 1);

    const StatsSummary none = Stats::summary({}, {}, StatsRange::Month, StatsFilter::All, now, berlin);
    EXPECT_EQ(none.buckets.size(), 30);
    EXPECT_TRUE(none.habits.isEmpty());
    EXPECT_EQ(none.tally, StatsTally {});
}

TEST(StatsSummary, HabitsMergeDeletedByTitleAndKindAndKeepTheirOrder)
{
    const QDateTime now = wall(berlin, 2026, 6, 16, 20);
    const auto at = [](int hour) { return wall(berlin, 2026, 6, 16, hour); };
    QList<StatsRecord> records {
        gone(u"Drink water"_s, at(8), Outcome::Skipped),
        gone(u"Drink water"_s, at(9), Outcome::Expired),
        gone(u"Drink water"_s, at(10), Outcome::Done, ReminderKind::Private),
        live(7, u"step 10"_s, at(8), Outcome::Done),
        live(8, u"step 2"_s, at(8), Outcome::Done),
        live(9, u"Dance"_s, at(9), Outcome::Done),
        live(4, u"Rest"_s, at(11), Outcome::Skipped),
        live(5, u"Walk"_s, at(11), Outcome::Skipped),
        live(5, u"Walk renamed"_s, at(12), Outcome::Skipped),
        live(6, u"rest"_s, at(12), Outcome::Skipped),
    };
    const StatsSummary summary
        = Stats::summary(records, {}, StatsRange::Today, StatsFilter::All, now, berlin);
    QStringList order;
    for (const StatsHabit &habit : summary.habits)
        order << habit.title + (habit.id.isDeleted() ? u"/deleted"_s : QString());
    // Live first; more misses first; titles by value of their digits and
    // without regard to case; equal titles in first-counted order.
    EXPECT_EQ(order,
        QStringList({ u"Walk"_s, u"Rest"_s, u"rest"_s, u"Dance"_s, u"step 2"_s, u"step 10"_s,
            u"Drink water/deleted"_s, u"Drink water/deleted"_s }));
    EXPECT_EQ(summary.habits[0].tally.missed, 2); // one habit per live reminder, first title kept
    EXPECT_EQ(summary.habits[6].kind, ReminderKind::Work);
    EXPECT_EQ(summary.habits[6].tally, (StatsTally { 0, 2, 0 }));
    EXPECT_EQ(summary.habits[7].kind, ReminderKind::Private);

    // Reversing the equal-titled pair in the input reverses it in the output.
    std::swap(records[6], records[9]);
    const StatsSummary swapped
        = Stats::summary(records, {}, StatsRange::Today, StatsFilter::All, now, berlin);
    EXPECT_EQ(swapped.habits[1].title, u"rest"_s);
    EXPECT_EQ(swapped.habits[2].title, u"Rest"_s);
}

TEST(StatsSummary, MostlyMissedHourOfAHabit)
{
    const QList<StatsRecord> records {
        live(1, u"Stretch"_s, wall(berlin, 2026, 6, 14, 23, 30), Outcome::Skipped),
        live(1, u"Stretch"_s, wall(berlin, 2026, 6, 15, 0, 10), Outcome::Expired),
        live(1, u"Stretch"_s, wall(berlin, 2026, 6, 16, 0, 50), Outcome::Skipped),
        live(1, u"Stretch"_s, wall(berlin, 2026, 6, 16, 12), Outcome::Done),
    };
    const StatsSummary week = Stats::summary(
        records, {}, StatsRange::Week, StatsFilter::All, wall(berlin, 2026, 6, 16, 13), berlin);
    ASSERT_EQ(week.habits.size(), 1);
    EXPECT_EQ(week.habits[0].mostlyMissedHour, 23);
}

TEST(StatsSummary, MissHourOnAClockChangeDay)
{
    // 03:30 summer time on the spring day, reached after the skipped hour.
    const QList<StatsRecord> records(
        3, live(1, u"Stretch"_s, wall(berlin, 2026, 3, 29, 3, 30), Outcome::Skipped));
    for (StatsRange range : { StatsRange::Today, StatsRange::Week }) {
        const StatsSummary summary
            = Stats::summary(records, {}, range, StatsFilter::All, wall(berlin, 2026, 3, 29, 20), berlin);
        ASSERT_EQ(summary.habits.size(), 1);
        EXPECT_EQ(summary.habits[0].mostlyMissedHour, 3) << rawValue(range).toStdString();
    }
}

struct WindowCase
{
    const char *name;
    QList<int> hours;
    std::optional<int> start;
};

class StatsMostlyMissed : public testing::TestWithParam<WindowCase>
{
};

TEST_P(StatsMostlyMissed, Window)
{
    EXPECT_EQ(Stats::mostlyMissedHour(GetParam().hours), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(Hours, StatsMostlyMissed,
    testing::Values(WindowCase { "OneWindow", { 9, 9, 10 }, 9 },
        WindowCase { "HalfIsNotEnough", { 9, 10, 11, 12 }, std::nullopt },
        WindowCase { "WrapsMidnight", { 23, 0, 0 }, 23 },
        WindowCase { "EqualWindowsPreferTheFullerFirstHour", { 9, 10, 10, 11 }, 10 },
        WindowCase { "TwoMissesAreTooFew", { 9, 9 }, std::nullopt }),
    [](const auto &info) { return std::string(info.param.name); });

// One record per letter: g = a good day (1 done), b = a bad day (1 missed),
// . = a day without alerts; the last letter is today.
QList<StatsRecord> daysOf(const QString &pattern, const QDateTime &today)
{
    QList<StatsRecord> records;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QDateTime due = berlin.addingDays(today, int(i - n + 1));
        if (pattern[i] == u'g')
            records << live(1, u"Stretch"_s, due, Outcome::Done);
        else if (pattern[i] == u'b')
            records << live(1, u"Stretch"_s, due, Outcome::Skipped);
    }
    return records;
}

struct StreakCase
{
    const char *name;
    QString days;
    StatsStreak streak;
};

class StatsStreaks : public testing::TestWithParam<StreakCase>
{
};

TEST_P(StatsStreaks, CountsRunsOfCountedDays)
{
    const QDateTime now = wall(berlin, 2026, 6, 16, 10);
    EXPECT_EQ(Stats::streak(daysOf(GetParam().days, now), StatsFilter::All, now, berlin), GetParam().streak);
}

INSTANTIATE_TEST_SUITE_P(Days, StatsStreaks,
    testing::Values(StreakCase { "TodayNotYetCounted", u"gbgg."_s, { 2, 2 } },
        StreakCase { "EndsBad", u"ggb."_s, { 0, 2 } },
        StreakCase { "GapsNeitherBreakNorExtend", u"g.....g"_s, { 2, 2 } },
        StreakCase { "BestEarlier", u"gggbg."_s, { 1, 3 } }, StreakCase { "Nothing", QString(), { 0, 0 } }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StatsStreak, OpenTodayJoinsOnceGood)
{
    const QDateTime now = wall(berlin, 2026, 6, 16, 18);
    QList<StatsRecord> records = daysOf(u"bgg"_s, berlin.addingDays(now, -1));
    records << live(1, u"Stretch"_s, wall(berlin, 2026, 6, 16, 9), Outcome::Done)
            << live(1, u"Stretch"_s, wall(berlin, 2026, 6, 16, 10), Outcome::Skipped);
    EXPECT_EQ(Stats::streak(records, StatsFilter::All, now, berlin), (StatsStreak { 2, 2 }));
    records << live(1, u"Stretch"_s, wall(berlin, 2026, 6, 16, 11), Outcome::Done)
            << live(1, u"Stretch"_s, wall(berlin, 2026, 6, 16, 12), Outcome::Done);
    EXPECT_EQ(Stats::streak(records, StatsFilter::All, now, berlin), (StatsStreak { 3, 3 }));

    // Days after today and other kinds take no part; order does not matter.
    records << live(1, u"Stretch"_s, wall(berlin, 2026, 6, 17, 9), Outcome::Skipped)
            << live(2, u"Call"_s, wall(berlin, 2026, 6, 16, 13), Outcome::Skipped, ReminderKind::Private)
            << live(2, u"Call"_s, wall(berlin, 2026, 6, 16, 14), Outcome::Skipped, ReminderKind::Private);
    std::reverse(records.begin(), records.end());
    EXPECT_EQ(Stats::streak(records, StatsFilter::Work, now, berlin), (StatsStreak { 3, 3 }));
    EXPECT_EQ(Stats::streak(records, StatsFilter::All, now, berlin), (StatsStreak { 2, 2 }));
}

} // namespace

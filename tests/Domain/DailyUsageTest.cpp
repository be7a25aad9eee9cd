#include "Domain/DailyUsage.h"
#include "Domain/AnalyticsSignal.h"
#include "Support/TestTime.h"

#include <gtest/gtest.h>

namespace {

using Outcome = ReminderEvent::Outcome;

class DailyUsageTest : public testing::Test
{
protected:
    Calendar calendar = Calendar::forZone(QStringLiteral("Europe/Berlin"));
    QDateTime day = wall(calendar, 2026, 5, 10, 12);

    UsageEvent event(int hour, int minute, Outcome outcome, bool hasTimer = true, int dayOfMonth = 10) const
    {
        return UsageEvent { wall(calendar, 2026, 5, dayOfMonth, hour, minute), outcome, hasTimer };
    }
};

TEST_F(DailyUsageTest, CountsEachOutcomeIntoItsField)
{
    const QList<UsageEvent> events {
        event(9, 0, Outcome::Done),
        event(10, 0, Outcome::Done, false), // its reminder was deleted since
        event(11, 0, Outcome::BreakTaken),
        event(12, 0, Outcome::Skipped),
        event(13, 0, Outcome::Expired),
        event(14, 0, Outcome::Snoozed),
    };
    const QList<FocusRecord> focus {
        { wall(calendar, 2026, 5, 10, 15), 1500, true },
        { wall(calendar, 2026, 5, 10, 16), 300, false },
    };
    const auto usage = DailyUsage::make(day, calendar, 4, 2, events, focus);
    ASSERT_TRUE(usage.has_value());
    EXPECT_EQ(*usage, (DailyUsage { 4, 2, 3, 1, 1, 1, 1 }));
}

TEST_F(DailyUsageTest, OnlyTheCalendarDayCounts)
{
    const QList<UsageEvent> events {
        event(23, 58, Outcome::Done, true, 9), // the day before
        event(0, 0, Outcome::Done, true, 10), // first moment of the day
        event(23, 59, Outcome::Skipped, true, 10),
        event(0, 0, Outcome::Done, true, 11), // first moment of the next day
    };
    const auto usage = DailyUsage::make(day, calendar, 0, 0, events, {});
    ASSERT_TRUE(usage.has_value());
    EXPECT_EQ(usage->alertsDone, 1);
    EXPECT_EQ(usage->alertsSkipped, 1);
}

TEST_F(DailyUsageTest, ADayWithoutAlertsOrFocusGivesNoReport)
{
    EXPECT_FALSE(DailyUsage::make(day, calendar, 5, 1, {}, {}).has_value());
    EXPECT_FALSE(
        DailyUsage::make(day, calendar, 5, 1, { event(9, 0, Outcome::Done, true, 9) }, {}).has_value());
}

TEST_F(DailyUsageTest, OnlySnoozedAlertsStillMakeAReport)
{
    const auto usage = DailyUsage::make(day, calendar, 1, 0, { event(9, 0, Outcome::Snoozed) }, {});
    EXPECT_EQ(usage, (DailyUsage { 1, 0, 0, 0, 0, 0, 0 }));
}

TEST_F(DailyUsageTest, TwentyFiveHourDayCountsItsLastHour)
{
    // 25 October 2026: Berlin leaves summer time, so the day has 25 hours.
    const QDateTime lateInLongDay = wall(calendar, 2026, 10, 25, 23, 30);
    const auto usage = DailyUsage::make(wall(calendar, 2026, 10, 25, 1), calendar, 0, 0,
        { UsageEvent { lateInLongDay, Outcome::Done, true } }, {});
    ASSERT_TRUE(usage.has_value());
    EXPECT_EQ(usage->alertsDone, 1);
}

TEST(AnalyticsSignal, LaunchSignalNamesAndParameters)
{
    const AnalyticsSignal on = AnalyticsSignal::launched(true, AlertStyle::Compact);
    EXPECT_EQ(on.name(), QStringLiteral("App.launched"));
    EXPECT_EQ(
        on.parameters(), (QMap<QString, QString> { { "ai", "available" }, { "alertStyle", "compact" } }));
    EXPECT_EQ(AnalyticsSignal::launched(false, AlertStyle::Full).parameters(),
        (QMap<QString, QString> { { "ai", "unavailable" }, { "alertStyle", "full" } }));
}

TEST(AnalyticsSignal, DailySignalCarriesEveryCountInDecimal)
{
    const AnalyticsSignal signal = AnalyticsSignal::usage(DailyUsage { 12, 3, 40, 5, 6, 7, 2 });
    EXPECT_EQ(signal.name(), QStringLiteral("Usage.daily"));
    EXPECT_EQ(signal.parameters(),
        (QMap<QString, QString> { { "workReminders", "12" }, { "privateReminders", "3" },
            { "alertsDone", "40" }, { "alertsSkipped", "5" }, { "alertsMissed", "6" },
            { "microBreaksDone", "7" }, { "focusBlocks", "2" } }));
}

} // namespace

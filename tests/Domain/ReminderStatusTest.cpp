#include "Domain/ReminderStatus.h"
#include "Domain/Reminder.h"
#include "Support/TestTime.h"

#include <gtest/gtest.h>

namespace {

const Calendar newYork = Calendar::forZone(QStringLiteral("America/New_York"));
const QLocale us(QLocale::English, QLocale::UnitedStates);
const WorkingHours hours; // 9:00 to 17:00, Monday to Friday

// 15 June 2026 is a Monday.
QDateTime june(int day, int h, int m = 0)
{
    return wall(newYork, 2026, 6, day, h, m);
}

using Hold = ReminderStatus::Hold;

struct StatusCase
{
    const char *name;
    ReminderKind kind;
    TimeOfDay start;
    int interval;
    QDateTime now;
    ReminderStatus status;
    const char *text;
};

void PrintTo(const StatusCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReminderStatusCases : public testing::TestWithParam<StatusCase>
{
};

TEST_P(ReminderStatusCases, StatusAndSentence)
{
    const StatusCase &c = GetParam();
    const ReminderStatus status
        = ReminderStatus::of(true, c.kind, c.start, c.interval, c.now, hours, newYork);
    EXPECT_EQ(status, c.status) << status.text(c.now, hours, newYork, us).toStdString();
    EXPECT_EQ(status.text(c.now, hours, newYork, us), QString::fromUtf8(c.text));
}

const ReminderKind work = ReminderKind::Work;
const ReminderKind priv = ReminderKind::Private;

INSTANTIATE_TEST_SUITE_P(Cases, ReminderStatusCases,
    testing::Values(StatusCase { "WaitsForWorkToStart", work, { 8, 0 }, 60, june(15, 7),
                        ReminderStatus::next(june(15, 9), Hold::UntilWorkStarts),
                        "Next at 9:00 AM \u00B7 work starts at 9:00 AM" },
        StatusCase { "FirstOfTheDayIsNeverHeld", work, { 9, 0 }, 60, june(15, 17, 30),
            ReminderStatus::next(june(16, 9)), "Next tomorrow at 9:00 AM" },
        StatusCase { "OverTheWeekend", work, { 9, 0 }, 60, june(19, 17, 30),
            ReminderStatus::next(june(22, 9)), "Next Mon at 9:00 AM" },
        StatusCase { "HeldOverTheWeekend", work, { 8, 0 }, 60, june(20, 10),
            ReminderStatus::next(june(22, 9), Hold::UntilWorkStarts),
            "Next Mon at 9:00 AM \u00B7 work starts at 9:00 AM" },
        StatusCase { "PrivateWaitsForWorkToEnd", priv, { 8, 0 }, 120, june(15, 10),
            ReminderStatus::next(june(15, 18), Hold::UntilWorkEnds),
            "Next at 6:00 PM \u00B7 work ends at 5:00 PM" },
        StatusCase { "MidnightTomorrow", priv, { 0, 0 }, 1440, june(15, 10),
            ReminderStatus::next(june(16, 0)), "Next tomorrow at 12:00 AM" },
        StatusCase { "IntervalBelowOneCountsAsOne", work, { 9, 0 }, 0, june(15, 10, 0),
            ReminderStatus::next(june(15, 10, 1)), "Next at 10:01 AM" },
        StatusCase { "WorkNeverFires", work, { 18, 0 }, 30, june(15, 10), ReminderStatus::neverFires(work),
            "Never fires: none of its times are within working hours (9:00 AM\u20135:00 PM)" }),
    [](const testing::TestParamInfo<StatusCase> &info) { return std::string(info.param.name); });

TEST(ReminderStatus, PrivateNeverFiresWhenEveryTimeIsInsideTheHours)
{
    WorkingHours always;
    always.start = { 0, 0 };
    always.end = { 23, 0 };
    always.workdays = { 1, 2, 3, 4, 5, 6, 7 };
    const ReminderStatus status
        = ReminderStatus::of(true, priv, { 9, 0 }, 1440, june(15, 10), always, newYork);
    EXPECT_EQ(status, ReminderStatus::neverFires(priv));
    EXPECT_EQ(status.text(june(15, 10), always, newYork, us),
        QStringLiteral("Never fires: none of its times are outside working hours"));
}

TEST(ReminderStatus, NextWeeksSameWeekdayNamesTheWeekday)
{
    WorkingHours mondays;
    mondays.workdays = { 2 };
    const ReminderStatus status
        = ReminderStatus::of(true, work, { 9, 0 }, 60, june(15, 17, 30), mondays, newYork);
    EXPECT_EQ(status, ReminderStatus::next(june(22, 9)));
    EXPECT_EQ(status.text(june(15, 17, 30), mondays, newYork, us), QStringLiteral("Next Mon at 9:00 AM"));
}

TEST(ReminderStatus, SwitchedOffIsOffWhateverItsTimes)
{
    Reminder reminder(
        work, QStringLiteral("Stretch"), QString(), { 18, 0 }, 30, std::nullopt, false, june(1, 8));
    const ReminderStatus status = ReminderStatus::of(reminder, june(15, 10), hours, newYork);
    EXPECT_EQ(status, ReminderStatus::off());
    EXPECT_EQ(status.text(june(15, 10), hours, newYork, us), QStringLiteral("Off"));
    reminder.setIsOn(true);
    EXPECT_EQ(ReminderStatus::of(reminder, june(15, 10), hours, newYork), ReminderStatus::neverFires(work));
}

TEST(ReminderStatus, EqualityComparesOnlyTheCasesPayload)
{
    EXPECT_NE(ReminderStatus::next(june(15, 9)), ReminderStatus::next(june(15, 9), Hold::UntilWorkStarts));
    EXPECT_NE(ReminderStatus::next(june(15, 9), Hold::UntilWorkEnds),
        ReminderStatus::next(june(15, 9), Hold::UntilWorkStarts));
    EXPECT_NE(ReminderStatus::next(june(15, 9)), ReminderStatus::next(june(15, 10)));
    EXPECT_NE(ReminderStatus::neverFires(work), ReminderStatus::neverFires(priv));
    EXPECT_EQ(ReminderStatus::off(), ReminderStatus::off());
    EXPECT_NE(ReminderStatus::off(), ReminderStatus::neverFires(work));
}

} // namespace

#include "Domain/FocusClock.h"

#include "Support/TestTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct ClockCase
{
    const char *name;
    double seconds;
    const char *text;
};

class FocusClockText : public ::testing::TestWithParam<ClockCase>
{
};

TEST_P(FocusClockText, RoundsUpToWholeSeconds)
{
    EXPECT_EQ(FocusClock::text(GetParam().seconds), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusClockText,
    ::testing::Values(ClockCase { "Zero", 0, "0:00" }, ClockCase { "Negative", -12.5, "0:00" },
        ClockCase { "LastSecond", 0.01, "0:01" }, ClockCase { "UnderHalfSecond", 0.4, "0:01" },
        ClockCase { "WholeMinute", 60, "1:00" }, ClockCase { "JustUnderMinute", 59.2, "1:00" },
        ClockCase { "Pomodoro", 1500, "25:00" }, ClockCase { "LastSecondUnderHour", 3599, "59:59" },
        ClockCase { "RoundsUpIntoHours", 3599.01, "1:00:00" },
        ClockCase { "HalfSecondUnderHour", 3599.5, "1:00:00" }, ClockCase { "HourAndHalf", 5400, "1:30:00" },
        ClockCase { "TwoHours", 7200, "2:00:00" }, ClockCase { "HoursNeverWrap", 36000, "10:00:00" },
        ClockCase { "NotANumber", std::numeric_limits<double>::quiet_NaN(), "0:00" },
        ClockCase { "MinusInfinity", -std::numeric_limits<double>::infinity(), "0:00" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FocusClock, HugeValuesStayReadableHours)
{
    const QString text = FocusClock::text(std::numeric_limits<double>::infinity());
    EXPECT_EQ(text.count(QLatin1Char(':')), 2) << text.toStdString();
    EXPECT_FALSE(text.startsWith(QLatin1Char('-')));
}

} // namespace

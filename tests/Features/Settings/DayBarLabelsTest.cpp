#include "Features/Settings/DayBarLabels.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The pane's bar, and the widths of "9:00 AM" and "09:00" at the labels'
// 11-point bold: a 12-hour and a 24-hour locale.
constexpr double bar = 540;
constexpr double twelveHour = 45;
constexpr double twentyFourHour = 31;

double centreOf(int minutes)
{
    return bar * minutes / 1440;
}

struct LabelCase
{
    const char *name;
    int start; // minutes of the day
    int end;
    double width;
};

class DayBarLabelPlacement : public testing::TestWithParam<LabelCase>
{
};

// Both texts stay whole, apart and over the bar, in the order of their
// handles, and move no further from their handles than the gap needs.
TEST_P(DayBarLabelPlacement, KeepsBothTimesApartAndOverTheBar)
{
    const LabelCase &c = GetParam();
    const double startCentre = centreOf(c.start);
    const double endCentre = centreOf(c.end);
    const DayBarLabels::Lefts lefts = DayBarLabels::place(bar, startCentre, c.width, endCentre, c.width);

    const bool startFirst = c.start <= c.end;
    const double first = startFirst ? lefts.start : lefts.end;
    const double second = startFirst ? lefts.end : lefts.start;
    EXPECT_GE(second - (first + c.width), DayBarLabels::gap - 1e-9) << "the texts run together";
    EXPECT_GE(first, 0) << "the first label leaves the bar";
    EXPECT_LE(second + c.width, bar + 1e-9) << "the second label leaves the bar";

    // Each label still covers its handle, or stands beside it no further off
    // than the other label and the gap.
    for (const auto &[left, centre] : { std::pair { lefts.start, startCentre }, { lefts.end, endCentre } }) {
        const double off = std::max({ 0.0, left - centre, centre - (left + c.width) });
        EXPECT_LE(off, c.width + DayBarLabels::gap) << "the label of the handle at " << centre;
    }
}

INSTANTIATE_TEST_SUITE_P(Handles, DayBarLabelPlacement,
    testing::Values(LabelCase { "standardDay12h", 9 * 60, 17 * 60, twelveHour },
        LabelCase { "twoHours12h", 9 * 60, 11 * 60, twelveHour },
        LabelCase { "twoHours24h", 9 * 60, 11 * 60, twentyFourHour },
        LabelCase { "quarterHour12h", 9 * 60, 9 * 60 + 15, twelveHour },
        LabelCase { "quarterHour24h", 9 * 60, 9 * 60 + 15, twentyFourHour },
        LabelCase { "sameTime12h", 9 * 60, 9 * 60, twelveHour },
        LabelCase { "endBeforeStart12h", 9 * 60, 7 * 60, twelveHour },
        LabelCase { "endJustBeforeStart24h", 9 * 60, 8 * 60 + 45, twentyFourHour },
        LabelCase { "atMidnight12h", 0, 15, twelveHour },
        LabelCase { "bothAtMidnight24h", 0, 0, twentyFourHour },
        LabelCase { "atTheLastQuarter12h", 23 * 60 + 30, 23 * 60 + 45, twelveHour },
        LabelCase { "bothAtTheLastQuarter24h", 23 * 60 + 45, 23 * 60 + 45, twentyFourHour },
        LabelCase { "wholeDay12h", 0, 23 * 60 + 45, twelveHour }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DayBarLabels, FarApartEachTimeIsCentredOnItsHandle)
{
    const DayBarLabels::Lefts lefts = DayBarLabels::place(bar, 135, 45, 382.5, 45);
    EXPECT_DOUBLE_EQ(lefts.start, 135 - 22.5);
    EXPECT_DOUBLE_EQ(lefts.end, 382.5 - 22.5);
}

TEST(DayBarLabels, CloseHandlesPushTheirTimesApartEvenly)
{
    // 9:00 and 11:00 on the bar stand 45 apart: 8 short of two labels and
    // the gap, so each moves 4 away from the other.
    const DayBarLabels::Lefts lefts = DayBarLabels::place(bar, 202.5, 45, 247.5, 45);
    EXPECT_DOUBLE_EQ(lefts.start, 180 - 4);
    EXPECT_DOUBLE_EQ(lefts.end, 225 + 4);

    // At one time the start's label comes first; with the end before the
    // start, the end's does.
    // Centred, the two would overlap by 35 and 8 more for the gap.
    const DayBarLabels::Lefts same = DayBarLabels::place(bar, 200, 40, 200, 30);
    EXPECT_DOUBLE_EQ(same.start, 180 - 21.5);
    EXPECT_DOUBLE_EQ(same.end, 185 + 21.5);
    const DayBarLabels::Lefts inverted = DayBarLabels::place(bar, 210, 40, 190, 30);
    EXPECT_LT(inverted.end, inverted.start);
    EXPECT_DOUBLE_EQ(inverted.start - (inverted.end + 30), 8);
}

TEST(DayBarLabels, AnEndOfTheBarPushesBothTimesInward)
{
    const DayBarLabels::Lefts left = DayBarLabels::place(bar, 0, 45, centreOf(15), 45);
    EXPECT_DOUBLE_EQ(left.start, 0);
    EXPECT_DOUBLE_EQ(left.end, 45 + 8);
    const DayBarLabels::Lefts right
        = DayBarLabels::place(bar, centreOf(23 * 60 + 30), 45, centreOf(23 * 60 + 45), 45);
    EXPECT_DOUBLE_EQ(right.end, bar - 45);
    EXPECT_DOUBLE_EQ(right.start, bar - 45 - 8 - 45);
    // A lone handle at an end keeps its label over the bar as well.
    EXPECT_DOUBLE_EQ(DayBarLabels::place(bar, 0, 45, 300, 45).start, 0);
}

TEST(DayBarLabels, NoRoomOrNoNumbersLeavesTheLabelsOnTheBar)
{
    const DayBarLabels::Lefts narrow = DayBarLabels::place(60, 20, 45, 40, 45);
    EXPECT_DOUBLE_EQ(narrow.start, 0);
    EXPECT_DOUBLE_EQ(narrow.end, 15);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const DayBarLabels::Lefts broken = DayBarLabels::place(nan, infinity, -3, nan, nan);
    EXPECT_TRUE(std::isfinite(broken.start) && std::isfinite(broken.end));
    EXPECT_GE(broken.start, 0);
    EXPECT_GE(broken.end, 0);
}

TEST(DayBarLabels, FollowsItsInputsAndSaysSoOnlyOnAChange)
{
    DayBarLabels labels;
    QSignalSpy placed(&labels, &DayBarLabels::placed);
    labels.setBarWidth(bar);
    labels.setStartWidth(45);
    labels.setEndWidth(45);
    labels.setStartCentre(202.5);
    labels.setEndCentre(247.5);
    EXPECT_DOUBLE_EQ(labels.startX(), 176);
    EXPECT_DOUBLE_EQ(labels.endX(), 229);
    const qsizetype changes = placed.count();
    labels.setEndCentre(247.5);
    EXPECT_EQ(placed.count(), changes);
}

} // namespace

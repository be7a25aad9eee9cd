/*
 * Checks that the smart-breaks example morning follows from one outcome.
 * SmartBreaksExample::outcome takes whether away time counts, the idle minutes and a flag, and
 * segments, pins, axis, timeText and caption all read that outcome. A table of four lanes compares
 * whole segment and pin lists under the C locale, so pin texts are fixed. Two further tests check
 * that an absence reaching past the return leaves no inverted or Away bar, and that times follow
 * the locale.
 */
#include "Features/Settings/SmartBreaksExample.h"

#include <gtest/gtest.h>

namespace {

using Kind = MorningSegment::Kind;
using Dot = MorningPin::Dot;

// One lane: the three inputs to outcome and the exact segments and pins expected; name becomes the
// gtest case name.
struct LaneCase
{
    const char *name;
    bool countsAway;
    int idleMinutes;
    bool holds;
    QList<MorningSegment> segments;
    QList<MorningPin> pins;
};

class ExampleMorningLanes : public testing::TestWithParam<LaneCase>
{
};

TEST_P(ExampleMorningLanes, FollowTheOutcome)
{
    const LaneCase &c = GetParam();
    const auto outcome = SmartBreaksExample::outcome(c.countsAway, c.idleMinutes, c.holds);
    EXPECT_EQ(SmartBreaksExample::segments(outcome), c.segments);
    EXPECT_EQ(SmartBreaksExample::pins(outcome, QLocale::c()), c.pins);
}

// Every lane ends alike from minute 31: active until 40, a call from 40 to 52, active again to 60.
// Minute 52 prints as 10:52, as the pins and the locale test show.
const QList<MorningSegment> afterReturn { { Kind::Active, 31, 40 }, { Kind::Call, 40, 52 },
    { Kind::Active, 52, 60 } };

// Appends the shared tail to the head, so each case spells out only minutes 0 to 31.
QList<MorningSegment> lane(QList<MorningSegment> head)
{
    return head + afterReturn;
}

// In the counted cases Away starts at 13 plus idleMinutes: 3 gives 16, 5 gives 18, 15 gives 28.
// Eye rest at 20 reads done when Away starts before it (16, 18) and idle when it starts after
// (28).
INSTANTIATE_TEST_SUITE_P(Settings, ExampleMorningLanes,
    testing::Values(
        // Away not counted: hatched all the way to the return, whatever the idle time.
        LaneCase { "notCounted", false, 3, false, lane({ { Kind::Active, 0, 13 }, { Kind::Idle, 13, 31 } }),
            { { 20, "Eye rest", "shown, you were idle", Dot::Tertiary },
                { 45, "Stretch", "in your call", Dot::Now } } },
        LaneCase { "awaySoon", true, 3, true,
            lane({ { Kind::Active, 0, 13 }, { Kind::Idle, 13, 16 }, { Kind::Away, 16, 31 } }),
            { { 20, "Eye rest", "✓ done", Dot::Accent }, { 45, "Stretch", "", Dot::NowRing },
                { 55, "shown 10:52", "", Dot::Accent } } },
        LaneCase { "awayJustBeforeEyeRest", true, 5, false,
            lane({ { Kind::Active, 0, 13 }, { Kind::Idle, 13, 18 }, { Kind::Away, 18, 31 } }),
            { { 20, "Eye rest", "✓ done", Dot::Accent }, { 45, "Stretch", "in your call", Dot::Now } } },
        LaneCase { "awayAfterEyeRest", true, 15, true,
            lane({ { Kind::Active, 0, 13 }, { Kind::Idle, 13, 28 }, { Kind::Away, 28, 31 } }),
            { { 20, "Eye rest", "shown, you were idle", Dot::Tertiary }, { 45, "Stretch", "", Dot::NowRing },
                { 55, "shown 10:52", "", Dot::Accent } } }),
    [](const auto &info) { return std::string(info.param.name); });

// 30 idle minutes would start Away at 43, past the return at 31, so no segment may run backwards
// and none may be Away.
TEST(ExampleMorning, AwayPastTheReturnLeavesNoNegativeBar)
{
    const auto outcome = SmartBreaksExample::outcome(true, 30, true);
    const QList<MorningSegment> segments = SmartBreaksExample::segments(outcome);
    for (const MorningSegment &segment : segments) {
        EXPECT_LE(segment.from, segment.to);
        EXPECT_NE(segment.kind, Kind::Away);
    }
}

// The C locale gives 24-hour labels every 15 minutes. The US locale must put AM in the text
// without surrounding blanks, and 5 idle minutes put the caption's bold Away start at 10:18 (13 +
// 5).
TEST(ExampleMorning, TimesFollowTheLocale)
{
    EXPECT_EQ(
        SmartBreaksExample::axis(QLocale::c()), QStringList({ "10:00", "10:15", "10:30", "10:45", "11:00" }));
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(SmartBreaksExample::timeText(52, us), SmartBreaksExample::timeText(52, us).trimmed());
    EXPECT_TRUE(SmartBreaksExample::timeText(52, us).contains(QStringLiteral("10:52")));
    EXPECT_TRUE(SmartBreaksExample::timeText(52, us).contains(QStringLiteral("AM")));
    const auto outcome = SmartBreaksExample::outcome(true, 5, true);
    EXPECT_TRUE(SmartBreaksExample::caption(outcome, us).contains(QStringLiteral("Away from **10:18")));
}

} // namespace

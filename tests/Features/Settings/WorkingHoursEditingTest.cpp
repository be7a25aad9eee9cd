/*
 * Tests the WorkingHoursEditing functions that turn drags and key steps into working-hour times
 * and describe a span. timeAtFraction maps a fraction of the day to a quarter-hour slot held
 * within 00:00 to 23:45. movedStart, movedEnd, steppedStart and steppedEnd return an optional
 * WorkingHours that is empty when no valid change exists, and otherwise keep every field but the
 * moved one. length and summary give the text of the span.
 */
#include "Features/Settings/WorkingHoursEditing.h"

#include <gtest/gtest.h>

using namespace WorkingHoursEditing;

namespace {

// Sets only start and end; the other fields keep their default-constructed values.
WorkingHours hours(TimeOfDay start, TimeOfDay end)
{
    WorkingHours result;
    result.start = start;
    result.end = end;
    return result;
}

struct FractionCase
{
    const char *name;
    double fraction;
    TimeOfDay expected;
};

class TimeAtFraction : public testing::TestWithParam<FractionCase>
{
};

TEST_P(TimeAtFraction, SnapsToTheGridWithinTheDay)
{
    // The fraction scales the 1440-minute day: 0.5 is minute 720, 12:00. 7.5/1440 is 7.5 minutes,
    // half a slot, which rounds up to 00:15, while 7.4 rounds down. 1.0 would be 24:00, so it caps
    // at 23:45.
    EXPECT_EQ(timeAtFraction(GetParam().fraction), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Fractions, TimeAtFraction,
    testing::Values(FractionCase { "start", 0, { 0, 0 } }, FractionCase { "noon", 0.5, { 12, 0 } },
        FractionCase { "wholeDayCapsAt2345", 1.0, { 23, 45 } },
        FractionCase { "beyondRight", 1.7, { 23, 45 } }, FractionCase { "beforeLeft", -0.2, { 0, 0 } },
        FractionCase { "halfSlotRoundsAway", 7.5 / 1440.0, { 0, 15 } },
        FractionCase { "justBelowHalf", 7.4 / 1440.0, { 0, 0 } }),
    [](const auto &info) { return std::string(info.param.name); });

// Under an hour shows minutes, whole hours show h, a half hour shows ½ (150 is 2½ h), and any
// other remainder adds minutes: 615 is 10 h 15 min.
TEST(WorkingHoursLength, WritesHoursHalvesAndMinutes)
{
    EXPECT_EQ(length(0), "0 min");
    EXPECT_EQ(length(59), "59 min");
    EXPECT_EQ(length(60), "1 h");
    EXPECT_EQ(length(150), "2½ h");
    EXPECT_EQ(length(480), "8 h");
    EXPECT_EQ(length(615), "10 h 15 min");
}

// An empty or backwards span is InvalidSpan even with no workdays, so the span is judged before
// the workdays.
TEST(WorkingHoursSummary, SpanComesBeforeWorkdays)
{
    const Summary standard = summary(WorkingHours::standard());
    EXPECT_EQ(standard.kind, SummaryKind::Span);
    EXPECT_EQ(standard.length, "8 h");
    EXPECT_EQ(standard.days, 5);

    WorkingHours equal = hours({ 9, 0 }, { 9, 0 });
    EXPECT_EQ(summary(equal).kind, SummaryKind::InvalidSpan);

    WorkingHours backwardsNoDays = hours({ 17, 0 }, { 9, 0 });
    backwardsNoDays.workdays.clear();
    EXPECT_EQ(summary(backwardsNoDays).kind, SummaryKind::InvalidSpan);

    WorkingHours noDays = WorkingHours::standard();
    noDays.workdays.clear();
    EXPECT_EQ(summary(noDays).kind, SummaryKind::NoWorkdays);
}

// Standard hours run 9:00 to 17:00. A start dragged to 20:00 stops 15 minutes before the end, at
// 16:45, and an end dragged to 6:00 stops at 9:15. 23:59 caps at 23:45.
TEST(WorkingHoursMoves, HandlesKeepFifteenMinutesApartAndStayInTheDay)
{
    const WorkingHours standard = WorkingHours::standard();
    EXPECT_EQ(movedStart(standard, { 20, 0 })->start, (TimeOfDay { 16, 45 }));
    EXPECT_EQ(movedEnd(standard, { 6, 0 })->end, (TimeOfDay { 9, 15 }));
    EXPECT_EQ(movedEnd(standard, { 23, 59 })->end, (TimeOfDay { 23, 45 }));
    EXPECT_EQ(movedStart(standard, { 0, 0 })->start, (TimeOfDay { 0, 0 }));
    // Moves keep the other fields.
    EXPECT_EQ(movedStart(standard, { 8, 0 })->workdays, standard.workdays);

    // A start after 23:30 leaves the end only 23:45, still after the start.
    EXPECT_EQ(movedEnd(hours({ 23, 35 }, { 23, 50 }), { 10, 0 })->end, (TimeOfDay { 23, 45 }));
    // No valid end after a start of 23:45, and no start before an end of 00:00.
    EXPECT_FALSE(movedEnd(hours({ 23, 45 }, { 23, 50 }), { 23, 0 }));
    // An empty optional means no move exists, not a clamped one.
    EXPECT_FALSE(movedStart(hours({ 0, 0 }, { 0, 0 }), { 1, 0 }));
}

struct StepCase
{
    const char *name;
    TimeOfDay start;
    TimeOfDay end;
    bool movesStart;
    int delta;
    std::optional<TimeOfDay> expected; // none: the hours stay as they are
};

class WorkingHoursStep : public testing::TestWithParam<StepCase>
{
};

// On success only the stepped handle may change; the last check holds the other at its old value.
TEST_P(WorkingHoursStep, ClampsAtTheEndsOfTheDayInsteadOfWrapping)
{
    const StepCase &step = GetParam();
    const WorkingHours before = hours(step.start, step.end);
    const auto after = step.movesStart ? steppedStart(before, step.delta) : steppedEnd(before, step.delta);
    if (!step.expected) {
        EXPECT_FALSE(after.has_value());
        return;
    }
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(step.movesStart ? after->start : after->end, *step.expected);
    EXPECT_EQ(step.movesStart ? after->end : after->start, step.movesStart ? step.end : step.start);
}

// A step that is blocked, by the day's edge (00:00 or 23:45) or by the other handle, returns no
// hours rather than wrapping. A step that is only partly blocked clamps: 0:10 minus 15 lands on
// 0:00.
INSTANTIATE_TEST_SUITE_P(Steps, WorkingHoursStep,
    testing::Values(StepCase { "startLater", { 9, 0 }, { 17, 0 }, true, 15, TimeOfDay { 9, 15 } },
        StepCase { "endEarlier", { 9, 0 }, { 17, 0 }, false, -15, TimeOfDay { 16, 45 } },
        StepCase { "startEarlierAtMidnight", { 0, 0 }, { 17, 0 }, true, -15, std::nullopt },
        StepCase { "endLaterAt2345", { 9, 0 }, { 23, 45 }, false, 15, std::nullopt },
        StepCase { "endLaterOffGridNearMidnight", { 9, 0 }, { 23, 50 }, false, 15, std::nullopt },
        StepCase { "startLaterIntoEnd", { 16, 45 }, { 17, 0 }, true, 15, std::nullopt },
        StepCase { "endEarlierIntoStart", { 9, 0 }, { 9, 15 }, false, -15, std::nullopt },
        StepCase { "endStepAfterLateStart", { 23, 40 }, { 23, 45 }, false, -15, std::nullopt },
        StepCase { "startEarlierNearMidnight", { 0, 10 }, { 17, 0 }, true, -15, TimeOfDay { 0, 0 } }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

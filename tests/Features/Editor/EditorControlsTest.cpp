/*
 * Checks the three editor control presentations without any view: the time stepper's wrapping
 * arithmetic and typed times, the pill chooser's presets, custom field, limits and limit note for
 * both interval minutes and break seconds, and the animation picker's automatic row and replay
 * signal. Each test builds a presentation, writes through its setters, then reads its getters or
 * counts its signals with QSignalSpy. The picker tests also hand in a ManualClock so that replay
 * times can be compared exactly.
 */
#include "Features/Editor/AnimationPickerPresentation.h"
#include "Features/Editor/PillChooserPresentation.h"
#include "Features/Editor/TimeStepperPresentation.h"
#include "Support/ManualClock.h"
#include "Support/TestTime.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// One row of the time-step table; name becomes the test's suffix through the name generator given
// to INSTANTIATE_TEST_SUITE_P, so each must be a unique identifier.
struct StepCase
{
    const char *name;
    TimeOfDay from;
    int minutes;
    TimeOfDay to;
};

class TimeStepTest : public testing::TestWithParam<StepCase>
{
};

TEST_P(TimeStepTest, WrapsAroundMidnightWithoutSnapping)
{
    const StepCase &c = GetParam();
    // stepped is static, so these cases test the arithmetic alone: 9:07 plus 15 gives 9:22 rather
    // than a quarter hour, and 23:50 plus 15 wraps to 0:05.
    EXPECT_EQ(TimeStepperPresentation::stepped(c.from, c.minutes), c.to);
}

// The last expected value follows from 2147483647 mod 24 = 7, so the hour acts as 7 and 7:59 plus
// 15 minutes gives 8:14 with no int overflow.
INSTANTIATE_TEST_SUITE_P(Cases, TimeStepTest,
    testing::Values(StepCase { "LaterPastMidnight", { 23, 50 }, 15, { 0, 5 } },
        StepCase { "LaterOntoMidnight", { 23, 45 }, 15, { 0, 0 } },
        StepCase { "EarlierPastMidnight", { 0, 10 }, -15, { 23, 55 } },
        StepCase { "EarlierFromMidnight", { 0, 0 }, -15, { 23, 45 } },
        StepCase { "NoQuarterSnapping", { 9, 7 }, 15, { 9, 22 } },
        StepCase { "OutOfRangeIsNormalised", { 24, 0 }, 15, { 0, 15 } },
        StepCase { "FarOutOfRangeDoesNotOverflow", { 2147483647, 59 }, 15, { 8, 14 } }),
    [](const testing::TestParamInfo<StepCase> &info) { return std::string(info.param.name); });

TEST(TimeStepperTest, StepAndTypedTimeWriteOneWholeTime)
{
    TimeStepperPresentation stepper;
    stepper.setTime({ 23, 50 });
    // The spy is attached after setTime, so only the step's edit is counted; edited carries the
    // hour and minute as its first two arguments, here 0 and 5.
    QSignalSpy edited(&stepper, &TimeStepperPresentation::edited);
    stepper.step(15);
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).toInt(), 0);
    EXPECT_EQ(edited.at(0).at(1).toInt(), 5);

    // Both 24-hour and 12-hour text are read, and 12 am means midnight.
    EXPECT_TRUE(stepper.type(QStringLiteral("14:30")));
    EXPECT_EQ(stepper.time(), (TimeOfDay { 14, 30 }));
    EXPECT_TRUE(stepper.type(QStringLiteral("2:45 pm")));
    EXPECT_EQ(stepper.time(), (TimeOfDay { 14, 45 }));
    EXPECT_TRUE(stepper.type(QStringLiteral("12 am")));
    EXPECT_EQ(stepper.time(), (TimeOfDay { 0, 0 }));
    // Out-of-range hours or minutes, 13 pm, words and empty text all return false, and the check
    // after the loop shows 0:00 left in place.
    for (const char *bad : { "25:00", "9:75", "13 pm", "soon", "" })
        EXPECT_FALSE(stepper.type(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(stepper.time(), (TimeOfDay { 0, 0 }));
}

// Flattens pills() into label strings with a * on the selected pill, so a whole row and its
// selection compare as one QStringList.
QStringList labels(const PillChooserPresentation &chooser)
{
    QStringList list;
    for (const QVariant &pill : chooser.pills())
        list << pill.toMap().value(QStringLiteral("label")).toString()
                + (pill.toMap().value(QStringLiteral("selected")).toBool() ? QStringLiteral("*") : QString());
    return list;
}

TEST(PillChooserTest, IntervalPresetsAndTheCustomPill)
{
    PillChooserPresentation chooser;
    // 90 minutes matches the 1½ h preset, so that pill is marked and the custom pill shows its
    // plain label.
    chooser.setCurrent(90);
    EXPECT_EQ(
        labels(chooser), QStringList({ "15 min", "20 min", "30 min", "45 min", "1 h", "1½ h*", "2 h" }));
    EXPECT_EQ(chooser.customLabel(), QStringLiteral("Custom…"));
    EXPECT_FALSE(chooser.isCustom());

    chooser.setCurrent(25);
    EXPECT_TRUE(chooser.isCustom());
    EXPECT_EQ(chooser.customLabel(), QStringLiteral("25 min…"));
    chooser.setCurrent(150);
    EXPECT_EQ(chooser.customLabel(), QStringLiteral("2½ h…"));
    // 900 is past the 500-minute limit of the custom field, yet setCurrent keeps it as given; only
    // typed or stepped custom values are held.
    chooser.setCurrent(900);
    EXPECT_EQ(chooser.current(), 900) << "shown unchanged until the popover writes";
}

TEST(PillChooserTest, IntervalFieldIsHeldWithinOneTo500)
{
    PillChooserPresentation chooser;
    chooser.setCurrent(30);
    QSignalSpy chosen(&chooser, &PillChooserPresentation::chosen);
    // Typed intervals are held within 1 to 500: 0 and -4 both become 1, 1000 becomes 500, and a
    // step up from 500 stays at 500.
    EXPECT_TRUE(chooser.typeCustom(QStringLiteral("0")));
    EXPECT_EQ(chooser.current(), 1);
    EXPECT_TRUE(chooser.typeCustom(QStringLiteral("-4")));
    EXPECT_EQ(chooser.current(), 1);
    EXPECT_TRUE(chooser.typeCustom(QStringLiteral("1000")));
    EXPECT_EQ(chooser.current(), 500);
    chooser.stepCustom(1);
    EXPECT_EQ(chooser.current(), 500);
    EXPECT_FALSE(chooser.typeCustom(QStringLiteral("soon")));
    EXPECT_EQ(chooser.current(), 500);
    // An empty choice would clear a break timer, but the interval kind ignores it.
    chooser.choose(QVariant());
    EXPECT_EQ(chooser.current(), 500) << "an interval cannot be cleared";
    EXPECT_EQ(chosen.count(), 4);
    // setCustom with a preset value, here 30, marks that preset's pill instead of the custom one.
    chooser.setCustom(30);
    EXPECT_FALSE(chooser.isCustom()) << "a typed preset selects its pill";
}

TEST(PillChooserTest, BreakTimerFromNoneAndItsLimits)
{
    PillChooserPresentation chooser;
    chooser.setKind(PillChooserPresentation::Kind::Break);
    // With no break set, None is selected and the custom field starts at 60 seconds; one step down
    // gives 55, so a break step is 5 seconds.
    chooser.setCurrent(std::nullopt);
    EXPECT_EQ(labels(chooser), QStringList({ "None*", "20s", "30s", "1m", "2m", "5m" }));
    EXPECT_EQ(chooser.customValue(), 60);
    chooser.stepCustom(-1);
    EXPECT_EQ(chooser.current(), 55);

    // Typed break seconds are held within 5 to 600 but not moved onto the 5-second grid, so 7
    // stepped up once gives 12.
    chooser.typeCustom(QStringLiteral("3"));
    EXPECT_EQ(chooser.current(), 5);
    chooser.typeCustom(QStringLiteral("601"));
    EXPECT_EQ(chooser.current(), 600);
    chooser.typeCustom(QStringLiteral("7"));
    EXPECT_EQ(chooser.current(), 7) << "typed values are not rounded to the step";
    chooser.stepCustom(1);
    EXPECT_EQ(chooser.current(), 12);
    EXPECT_EQ(chooser.customLabel(), QStringLiteral("12s…"));
    chooser.setCurrent(90);
    EXPECT_EQ(chooser.customLabel(), QStringLiteral("1m 30s…"));
    // Unlike the interval kind, a break can be cleared back to None.
    chooser.choose(QVariant());
    EXPECT_EQ(chooser.current(), std::nullopt);
}

// One typed-limit case: the kind and starting value, the text typed into the custom field, the
// value expected to be stored, and the note expected, empty when the value is within range.
struct LimitCase
{
    const char *name;
    PillChooserPresentation::Kind kind;
    int current;
    const char *typed;
    int stored;
    const char *note;
};

class PillLimitTest : public testing::TestWithParam<LimitCase>
{
};

TEST_P(PillLimitTest, TypedNumberBeyondALimitIsHeldAndSaysSo)
{
    const LimitCase &c = GetParam();
    PillChooserPresentation chooser;
    chooser.setKind(c.kind);
    chooser.setCurrent(c.current);
    QSignalSpy changed(&chooser, &PillChooserPresentation::changed);
    EXPECT_TRUE(chooser.typeCustom(QString::fromUtf8(c.typed)));
    EXPECT_EQ(chooser.current(), c.stored);
    EXPECT_EQ(chooser.limitNote(), QString::fromUtf8(c.note));
    // Even when the value stood already, the field is told to show it again.
    EXPECT_GE(changed.count(), 1);
    // customText mirrors the stored number, so 601 typed shows as 600 in the field.
    EXPECT_EQ(chooser.customText(), QString::number(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Cases, PillLimitTest,
    testing::Values(LimitCase { "BreakBelowWhileAtTheMinimum", PillChooserPresentation::Kind::Break, 5, "1",
                        5, "At least 5 seconds" },
        LimitCase {
            "BreakAbove", PillChooserPresentation::Kind::Break, 30, "601", 600, "At most 600 seconds" },
        LimitCase { "BreakWithin", PillChooserPresentation::Kind::Break, 30, "7", 7, "" },
        LimitCase { "IntervalBelowWhileAtTheMinimum", PillChooserPresentation::Kind::Interval, 1, "0", 1,
            "At least 1 minute" },
        LimitCase {
            "IntervalNegative", PillChooserPresentation::Kind::Interval, 30, "-4", 1, "At least 1 minute" },
        LimitCase { "IntervalAbove", PillChooserPresentation::Kind::Interval, 30, "1000", 500,
            "At most 500 minutes" }),
    [](const testing::TestParamInfo<LimitCase> &info) { return std::string(info.param.name); });

TEST(PillChooserTest, LimitNoteGoesWithTheNextChoiceOrWhenThePopoverCloses)
{
    PillChooserPresentation chooser;
    chooser.setKind(PillChooserPresentation::Kind::Break);
    // Typing 2 on a break is held at 5 and leaves a note; any later choice, here a step up to 10,
    // removes it.
    chooser.typeCustom(QStringLiteral("2"));
    ASSERT_FALSE(chooser.limitNote().isEmpty());
    chooser.stepCustom(1);
    EXPECT_TRUE(chooser.limitNote().isEmpty());

    chooser.typeCustom(QStringLiteral("2"));
    // After typing 2 the value is 5 again; text that cannot be read returns false and stores
    // nothing, yet still removes the note.
    EXPECT_FALSE(chooser.typeCustom(QStringLiteral("soon")));
    EXPECT_TRUE(chooser.limitNote().isEmpty());
    EXPECT_EQ(chooser.current(), 5) << "unreadable text writes nothing";

    chooser.typeCustom(QStringLiteral("2"));
    // forgetLimitNote removes the note without writing a value, for when the popover closes.
    chooser.forgetLimitNote();
    EXPECT_TRUE(chooser.limitNote().isEmpty());
}

TEST(AnimationPickerTest, AutomaticRowNamesTheSuggestion)
{
    AnimationPickerPresentation picker;
    picker.setTitle(QStringLiteral("Pay the rent"));
    // A title with no suggested animation makes the automatic row read Automatic (none) and leaves
    // resultingName empty; row 0 is that automatic row.
    EXPECT_EQ(picker.rows().first().toMap().value(QStringLiteral("text")).toString(),
        QStringLiteral("Automatic (none)"));
    EXPECT_TRUE(picker.resultingName().isEmpty());
    EXPECT_EQ(picker.selectedRow(), 0);
    EXPECT_EQ(picker.symbols().size(), 25);

    // An unknown name selects no row, -1, while resultingName still comes from the title's
    // suggestion.
    picker.setChoice(QStringLiteral("not-an-animation"));
    EXPECT_EQ(picker.selectedRow(), -1);
    EXPECT_TRUE(picker.resultingName().isEmpty()) << "an unknown choice falls back to the suggestion";
}

TEST(AnimationPickerTest, ReplaysOnlyWhenTheResultingAnimationChanges)
{
    AnimationPickerPresentation picker;
    picker.setTitle(QStringLiteral("Look away"));
    const QString suggested = picker.resultingName();
    ASSERT_EQ(suggested, QStringLiteral("look-away"));
    // resultingChanged fires only when resultingName changes: choosing look-away again keeps it,
    // none empties it, an empty choice returns to the automatic look-away, and a title with no
    // suggestion empties it again.
    QSignalSpy replays(&picker, &AnimationPickerPresentation::resultingChanged);

    picker.choose(suggested);
    EXPECT_EQ(replays.count(), 0) << "the same figure does not restart";
    picker.choose(QStringLiteral("none"));
    EXPECT_EQ(replays.count(), 1);
    EXPECT_TRUE(picker.resultingName().isEmpty());
    picker.choose(QVariant());
    EXPECT_EQ(replays.count(), 2);
    picker.setTitle(QStringLiteral("Pay the rent"));
    EXPECT_EQ(replays.count(), 3) << "a new name with another suggestion replays";
}

TEST(AnimationPickerTest, DatesEachReplayByTheClockItIsGiven)
{
    ManualClock clock(QDateTime(QDate(2026, 12, 16), QTime(10, 0), Qt::UTC));
    AnimationPickerPresentation picker;
    picker.setTitle(QStringLiteral("Look away"));
    QSignalSpy replays(&picker, &AnimationPickerPresentation::resultingChanged);

    // Switching clocks restarts the figure once and stamps playedAt with the new clock's time;
    // handing over the same clock again is ignored.
    picker.setClock(clock);
    EXPECT_EQ(picker.playedAt(), clock.now());
    EXPECT_EQ(replays.count(), 1) << "the figure starts again on the new clock";
    picker.setClock(clock);
    EXPECT_EQ(replays.count(), 1) << "the same clock again changes nothing";

    clock.advance(std::chrono::seconds(3));
    picker.choose(QStringLiteral("blink-break"));
    EXPECT_EQ(picker.playedAt(), clock.now());
    // At 6 seconds the new title Blink leaves blink-break as the resulting animation, so playedAt
    // keeps the 3-second stamp.
    clock.advance(std::chrono::seconds(3));
    picker.setTitle(QStringLiteral("Blink"));
    EXPECT_EQ(picker.playedAt(), clock.now().addSecs(-3)) << "the same figure keeps its start";
}

} // namespace

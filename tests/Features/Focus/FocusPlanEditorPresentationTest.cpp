/*
 * Drives FocusPlanEditorPresentation against real AppSettings backed by a DefaultsStore file in a
 * temporary directory. open() stores a plan and then calls appear(), after which preset flags and
 * stepper results are read back through settings. The tests cover preset choice, the custom state,
 * stepper ranges, disabled buttons, and the long-break rules and stored key.
 */
#include "Features/Focus/FocusPlanEditorPresentation.h"

#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FocusPlanEditorTest : public ::testing::Test
{
protected:
    // The plan must be stored before appear(), because the editor recomputes its preset selection
    // only when it appears.
    void open(const FocusPlan &plan)
    {
        settings.setFocusPlan(plan);
        editor.appear();
    }
    // A tile without a "selected" entry reads as false.
    QList<bool> selected() const
    {
        QList<bool> list;
        for (const QVariant &tile : editor.presets())
            list.append(tile.toMap().value(QStringLiteral("selected")).toBool());
        return list;
    }
    QJsonObject storedJson() const
    {
        // Reads the raw stored bytes rather than the settings object. A missing or unparsable
        // entry yields the default plan's JSON, which lets a test check that a key is absent.
        return FocusPlan::fromJsonBytes(store.data(AppSettings::Keys::focusPlan).value_or(QByteArray()))
            .value_or(FocusPlan {})
            .toJson();
    }

    // The fields initialise in declaration order: dir, then store (which needs dir's path), then
    // settings, then editor. Reordering them would build each on an unconstructed member.
    QTemporaryDir dir;
    DefaultsStore store { dir.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { store };
    FocusPlanEditorPresentation editor { settings };
};

// 30 / 5 / 4 selects preset 1. Choosing preset 0 sets 25 / 5 but keeps the long break every 4
// blocks.
TEST_F(FocusPlanEditorTest, ChoosingAPresetKeepsTheRhythm)
{
    open({ 30, 5, 4 });
    EXPECT_EQ(selected(), (QList<bool> { false, true, false, false }));
    EXPECT_TRUE(editor.longBreakOn());

    editor.choose(0);
    EXPECT_EQ(settings.focusPlan(), (FocusPlan { 25, 5, 4 }));
    EXPECT_EQ(selected(), (QList<bool> { true, false, false, false }));
    EXPECT_TRUE(editor.longBreakOn());
}

TEST_F(FocusPlanEditorTest, APlanOfNoPresetOpensOnCustom)
{
    // Four shorter clicks take 45 down to 25, 5 min each. The selection and the custom flag update
    // only on the next appear().
    open({ 45, 5, std::nullopt });
    EXPECT_TRUE(editor.isCustom());
    EXPECT_EQ(selected(), (QList<bool> { false, false, false, false }));
    EXPECT_EQ(editor.customDetail(), QStringLiteral("45 / 5 min"));

    for (int i = 0; i < 4; ++i)
        editor.focusShorter();
    EXPECT_EQ(settings.focusPlan().focusMinutes, 25);
    EXPECT_TRUE(editor.isCustom()) << "custom stays until the editor comes on screen again";
    EXPECT_EQ(selected(), (QList<bool> { false, false, false, false }));
    EXPECT_EQ(editor.customDetail(), QStringLiteral("25 / 5 min"));

    editor.appear();
    EXPECT_EQ(selected(), (QList<bool> { true, false, false, false }));
    EXPECT_EQ(editor.customDetail(), QStringLiteral("Your own"));
}

struct StepCase
{
    const char *name;
    FocusPlan plan;
    void (FocusPlanEditorPresentation::*click)();
    FocusPlan expected;
};

class FocusPlanSteppers : public FocusPlanEditorTest, public ::testing::WithParamInterface<StepCase>
{
};

// Applies one stepper click through the member pointer, then checks both the exact plan and that
// it is sane.
TEST_P(FocusPlanSteppers, StayWithinTheRanges)
{
    open(GetParam().plan);
    (editor.*GetParam().click)();
    EXPECT_EQ(settings.focusPlan(), GetParam().expected);
    EXPECT_TRUE(settings.focusPlan().isSane());
}

using E = FocusPlanEditorPresentation;
// Steps move 5 min from wherever focus stands, without snapping: 32 goes to 27 or 37. Out-of-range
// focus is clamped first, 3 to 5 and 130 to 120, and the step then applies. A stored break of 0 is
// raised to 1, and int max clamps to 120 without overflowing.
INSTANTIATE_TEST_SUITE_P(Cases, FocusPlanSteppers,
    ::testing::Values(StepCase { "OffGridDown", { 32, 5, {} }, &E::focusShorter, { 27, 5, {} } },
        StepCase { "OffGridUp", { 32, 5, {} }, &E::focusLonger, { 37, 5, {} } },
        StepCase { "BelowRangeDown", { 3, 5, {} }, &E::focusShorter, { 5, 5, {} } },
        StepCase { "BelowRangeUp", { 3, 5, {} }, &E::focusLonger, { 8, 5, {} } },
        StepCase { "AboveRangeDown", { 130, 5, {} }, &E::focusShorter, { 120, 5, {} } },
        StepCase { "AboveRangeUp", { 130, 5, {} }, &E::focusLonger, { 120, 5, {} } },
        StepCase { "FocusAtTop", { 120, 5, {} }, &E::focusLonger, { 120, 5, {} } },
        StepCase { "BreakAtBottom", { 30, 1, {} }, &E::breakShorter, { 30, 1, {} } },
        StepCase { "BreakAtTop", { 30, 30, {} }, &E::breakLonger, { 30, 30, {} } },
        // A stored length no session can run is never written back as it is.
        StepCase { "NoBreakStored", { 45, 0, {} }, &E::focusLonger, { 50, 1, {} } },
        StepCase { "NegativeFocusStored", { -20, 5, {} }, &E::breakLonger, { 5, 6, {} } },
        StepCase { "HugeFocusStored", { 1'000'000, 5, {} }, &E::breakShorter, { 120, 4, {} } },
        StepCase {
            "IntMaxFocus", { std::numeric_limits<int>::max(), 5, {} }, &E::focusLonger, { 120, 5, {} } }),
    [](const auto &info) { return std::string(info.param.name); });

// The bounds shown are focus 5 to 120 and break 1 to 30.
TEST_F(FocusPlanEditorTest, ButtonsThatCannotMoveAreDisabled)
{
    open({ 120, 30, {} });
    EXPECT_FALSE(editor.canFocusLonger());
    EXPECT_TRUE(editor.canFocusShorter());
    EXPECT_FALSE(editor.canBreakLonger());
    open({ 5, 1, {} });
    EXPECT_FALSE(editor.canFocusShorter());
    EXPECT_FALSE(editor.canBreakShorter());
    EXPECT_TRUE(editor.canBreakLonger());
}

TEST_F(FocusPlanEditorTest, LongBreaksNeedAShortBreak)
{
    // Preset 3 is 90 / 15 / 4. Its 15 min breaks exceed the 10 min limit, so the long break shows
    // off even though every 4 stays stored. Five break clicks (15 to 10) restore it. The long
    // break is three times the short one in both details shown.
    open({ 30, 5, 4 });
    editor.choose(3);
    EXPECT_EQ(settings.focusPlan(), (FocusPlan { 90, 15, 4 })) << "the rhythm stays stored";
    EXPECT_FALSE(editor.longBreakOn());
    EXPECT_FALSE(editor.longBreakAvailable());
    EXPECT_EQ(editor.longBreakDetail(), QStringLiteral("Your breaks are already long"));
    EXPECT_EQ(editor.longBreakTooltip(), QStringLiteral("Long breaks are for short breaks of up to 10 min."));

    editor.chooseCustom();
    for (int i = 0; i < 5; ++i)
        editor.breakShorter();
    EXPECT_TRUE(editor.longBreakOn());
    EXPECT_EQ(editor.longBreakDetail(), QStringLiteral("30 min after 4 blocks"));

    open({ 30, 1, {} });
    EXPECT_EQ(editor.longBreakDetail(), QStringLiteral("3 min after 4 blocks"));
}

TEST_F(FocusPlanEditorTest, SwitchingLongBreaksOffDropsTheKey)
{
    // Switching on stores every 4 blocks. Switching off stores no value, and the saved JSON then
    // has no longBreakEvery key at all.
    open({ 30, 5, std::nullopt });
    editor.setLongBreakOn(true);
    EXPECT_EQ(settings.focusPlan(), (FocusPlan { 30, 5, 4 }));
    editor.setLongBreakOn(false);
    EXPECT_EQ(settings.focusPlan(), (FocusPlan { 30, 5, std::nullopt }));
    EXPECT_FALSE(storedJson().contains(QStringLiteral("longBreakEvery")));
}

} // namespace

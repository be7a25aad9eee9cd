/*
 * Checks how ExerciseFigureTimeline turns a figure's state and the current time into a pose, when
 * it treats the figure as paused, when a once playback ends, and how often it redraws. Every time
 * is written as seconds after one fixed start, so expected values read straight off the step
 * lengths.
 */
#include "Features/Exercises/ExerciseFigureTimeline.h"
#include "ExercisePosePrint.h"
#include "Support/TestTime.h"

#include <gtest/gtest.h>

namespace {

using ExerciseFigureTimeline::State;
using Mode = ExercisePlayback::Mode;

const QDateTime start = QDateTime(QDate(2026, 6, 16), QTime(9, 0), Qt::UTC);

// Fractional seconds become whole milliseconds, truncating: 1.2 gives 1200 ms and -0.25 gives 250
// ms before the start.
QDateTime at(double seconds)
{
    return start.addMSecs(qint64(seconds * 1000));
}

// Fields go in State's order (animation, playback, reduceMotion, finished), so the defaults leave
// motion full and the playback unfinished.
State state(
    ExerciseAnimation animation, ExercisePlayback playback, bool reduceMotion = false, bool finished = false)
{
    return { animation, playback, reduceMotion, finished };
}

TEST(ExerciseFigureTimeline, PoseOfAFrame)
{
    const auto loop = ExercisePlayback::loop(start);
    const auto once = ExercisePlayback::once(start);
    const auto still = ExercisePlayback::still();
    // Deep breaths loop over 10 s: at 2 s, step 0 is half done; 17 s wraps to 7 s, which is 3 s
    // into the 6 s out-breath, so progress is 0.5. Reduced motion jumps to the current step's end,
    // so 2 s gives progress 1 and 4.5 s gives step 1. Once playback rests at its end (10 s) and
    // after it.
    const struct
    {
        const char *name;
        State state;
        double seconds;
        ExercisePose pose;
    } cases[] = {
        // deepBreaths: breathe in 4 s, breathe out 6 s.
        { "loop moves", state(ExerciseAnimation::DeepBreaths, loop), 2, { 0, 0.5 } },
        { "loop wraps", state(ExerciseAnimation::DeepBreaths, loop), 17, { 1, 0.5 } },
        { "loop before its start rests", state(ExerciseAnimation::DeepBreaths, loop), -3, { 0, 0 } },
        { "reduced loop shows the step's end", state(ExerciseAnimation::DeepBreaths, loop, true), 2,
            { 0, 1 } },
        { "reduced loop next step", state(ExerciseAnimation::DeepBreaths, loop, true), 4.5, { 1, 1 } },
        { "once moves", state(ExerciseAnimation::DeepBreaths, once), 7, { 1, 0.5 } },
        { "once before its start rests", state(ExerciseAnimation::DeepBreaths, once), -0.25, { 0, 0 } },
        { "once after its end rests", state(ExerciseAnimation::DeepBreaths, once), 10, { 0, 0 } },
        { "once long after rests", state(ExerciseAnimation::DeepBreaths, once), 13, { 0, 0 } },
        { "finished once rests", state(ExerciseAnimation::DeepBreaths, once, false, true), 2, { 0, 0 } },
        { "reduced once rests", state(ExerciseAnimation::DeepBreaths, once, true), 2, { 0, 0 } },
        { "still rests", state(ExerciseAnimation::DeepBreaths, still), 2, { 0, 0 } },
        { "reduced still rests", state(ExerciseAnimation::DeepBreaths, still, true), 2, { 0, 0 } },
        { "box hold", state(ExerciseAnimation::BoxBreathing, loop), 6, { 1, 0.5 } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExerciseFigureTimeline::pose(c.state, at(c.seconds)), c.pose) << c.name;
}

// A loop keeps moving under reduced motion, since it still steps through poses. A once playback
// stops when it is finished or reduced, and still never moves.
TEST(ExerciseFigureTimeline, PausesWhenNothingCanMove)
{
    const auto a = ExerciseAnimation::NeckRolls;
    const struct
    {
        State state;
        bool paused;
    } cases[] = {
        { state(a, ExercisePlayback::loop(start)), false },
        { state(a, ExercisePlayback::loop(start), true), false },
        { state(a, ExercisePlayback::once(start)), false },
        { state(a, ExercisePlayback::once(start), false, true), true },
        { state(a, ExercisePlayback::once(start), true), true },
        { state(a, ExercisePlayback::still()), true },
        { state(a, ExercisePlayback::still(), true), true },
    };
    // The cases have no names, so a failure prints the mode as a number and both flags.
    for (const auto &c : cases)
        EXPECT_EQ(ExerciseFigureTimeline::isPaused(c.state), c.paused)
            << int(c.state.playback.mode) << c.state.reduceMotion << c.state.finished;
}

// The end is one loop length after the start: deep breaths are 4 + 6 = 10 s and the short walk is
// 1.2 s. Loop and still playbacks have no end, so the optional is empty.
TEST(ExerciseFigureTimeline, OnceEndsOneLoopAfterItsStart)
{
    EXPECT_EQ(ExerciseFigureTimeline::onceEnd(ExerciseAnimation::DeepBreaths, ExercisePlayback::once(start)),
        at(10));
    EXPECT_EQ(ExerciseFigureTimeline::onceEnd(ExerciseAnimation::ShortWalk, ExercisePlayback::once(start)),
        at(1.2));
    EXPECT_FALSE(
        ExerciseFigureTimeline::onceEnd(ExerciseAnimation::DeepBreaths, ExercisePlayback::loop(start)));
    EXPECT_FALSE(ExerciseFigureTimeline::onceEnd(ExerciseAnimation::DeepBreaths, ExercisePlayback::still()));
}

TEST(ExerciseFigureTimeline, AtMostThirtyFramesASecond)
{
    // The test requires count × 30 ≥ 1000, so 33 fails (990) and 34 passes (1020).
    EXPECT_GE(ExerciseFigureTimeline::frameInterval.count() * 30, 1000);
}

} // namespace

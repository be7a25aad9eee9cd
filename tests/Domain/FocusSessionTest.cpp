#include "Domain/FocusSession.h"

#include "Support/TestTime.h"

#include <gtest/gtest.h>

namespace {

const QDateTime nine = QDateTime(QDate(2026, 6, 16), QTime(9, 0), Qt::UTC);

FocusSession inFocus(FocusPlan plan, int round)
{
    FocusSession session = FocusSession::started(plan, nine);
    session.round = round;
    return session;
}

// Which break a round's focus ends in, by the long-break rule.
struct BreakCase
{
    const char *name;
    FocusPlan plan;
    int round;
    FocusSession::Phase phase;
    int breakMinutes;
};

class FocusSessionBreak : public ::testing::TestWithParam<BreakCase>
{
};

TEST_P(FocusSessionBreak, FollowsTheLongBreakRule)
{
    const BreakCase &c = GetParam();
    FocusSession session = inFocus(c.plan, c.round);
    const QDateTime end = nine.addSecs(c.plan.focusMinutes * 60);
    EXPECT_EQ(session.endFocus(end), FocusSession::Transition::FocusEnded);
    EXPECT_EQ(session.phase, c.phase);
    EXPECT_EQ(session.phaseStartedAt, end);
    EXPECT_EQ(session.phaseDuration, c.breakMinutes * 60.0);
    EXPECT_EQ(session.endsAt, end.addSecs(c.breakMinutes * 60));
    EXPECT_EQ(session.round, c.round);
    EXPECT_FALSE(session.isPaused());
}

INSTANTIATE_TEST_SUITE_P(Rounds, FocusSessionBreak,
    ::testing::Values(BreakCase { "Round3Short", { 25, 5, 4 }, 3, FocusSession::Phase::ShortBreak, 5 },
        BreakCase { "Round4Long", { 25, 5, 4 }, 4, FocusSession::Phase::LongBreak, 15 },
        BreakCase { "Round8Long", { 25, 5, 4 }, 8, FocusSession::Phase::LongBreak, 15 },
        BreakCase { "NoRhythmNeverLong", { 25, 5, std::nullopt }, 4, FocusSession::Phase::ShortBreak, 5 },
        BreakCase { "TenMinutesStillLong", { 50, 10, 4 }, 4, FocusSession::Phase::LongBreak, 30 },
        BreakCase { "ElevenMinutesNeverLong", { 50, 11, 4 }, 4, FocusSession::Phase::ShortBreak, 11 },
        BreakCase { "EveryZeroCountsAsOne", { 25, 5, 0 }, 1, FocusSession::Phase::LongBreak, 15 },
        BreakCase { "EveryNegativeCountsAsOne", { 25, 5, -3 }, 3, FocusSession::Phase::LongBreak, 15 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FocusSession, PausedBreakEndsWhenFocusEndsAgainWithoutPause)
{
    FocusSession session = inFocus({ 25, 5, std::nullopt }, 1);
    session.endsAt.reset();
    session.pausedRemaining = 30;
    session.endFocus(nine);
    EXPECT_FALSE(session.isPaused());
    EXPECT_TRUE(session.endsAt);
}

TEST(FocusSession, ExtendFocusOnlyFromABreak)
{
    FocusSession focus = inFocus({ 25, 5, 4 }, 4);
    const FocusSession unchanged = focus;
    focus.extendFocus(5, nine.addSecs(60));
    EXPECT_EQ(focus, unchanged);

    FocusSession ready = focus;
    ready.phase = FocusSession::Phase::Ready;
    ready.endsAt.reset();
    ready.phaseDuration = 0;
    const FocusSession readyBefore = ready;
    ready.extendFocus(5, nine.addSecs(60));
    EXPECT_EQ(ready, readyBefore);

    FocusSession pausedBreak = focus;
    pausedBreak.endFocus(nine.addSecs(1500));
    pausedBreak.endsAt.reset();
    pausedBreak.pausedRemaining = 100;
    const QDateTime at = nine.addSecs(1600);
    pausedBreak.extendFocus(5, at);
    EXPECT_EQ(pausedBreak.phase, FocusSession::Phase::Focus);
    EXPECT_TRUE(pausedBreak.isExtension);
    EXPECT_EQ(pausedBreak.round, 4);
    EXPECT_EQ(pausedBreak.pausedRemaining, std::nullopt);
    EXPECT_EQ(pausedBreak.endsAt, at.addSecs(300));
    EXPECT_EQ(pausedBreak.phaseDuration, 300.0);
    // Its end follows the same rule in the same round: another long break.
    pausedBreak.endFocus(at.addSecs(300));
    EXPECT_EQ(pausedBreak.phase, FocusSession::Phase::LongBreak);
}

TEST(FocusSession, Remaining)
{
    FocusSession session = FocusSession::started({ 25, 5, std::nullopt }, nine);
    EXPECT_DOUBLE_EQ(session.remaining(nine.addMSecs(500)), 1499.5);
    EXPECT_DOUBLE_EQ(session.elapsed(nine.addSecs(60)), 60.0);
    EXPECT_EQ(session.remaining(nine.addSecs(3600)), 0.0); // never negative
    session.endsAt.reset();
    session.pausedRemaining = 42;
    EXPECT_EQ(session.remaining(nine.addSecs(3600)), 42.0);
    session.pausedRemaining.reset();
    session.phase = FocusSession::Phase::Ready;
    session.phaseDuration = 0;
    EXPECT_EQ(session.remaining(nine), 0.0);
}

TEST(FocusSession, EqualityTellsEveryField)
{
    const FocusSession a = FocusSession::started({ 25, 5, std::nullopt }, nine);
    FocusSession extension = a;
    extension.isExtension = true;
    EXPECT_NE(a, extension);
    FocusSession pausedAtZero = a;
    pausedAtZero.pausedRemaining = 0;
    EXPECT_NE(a, pausedAtZero);
    EXPECT_EQ(a, FocusSession::started({ 25, 5, std::nullopt }, nine));
}

TEST(FocusSession, AbsurdPlansDoNotOverflow)
{
    FocusSession session = FocusSession::started({ INT_MAX, INT_MAX, 1 }, nine);
    EXPECT_GT(session.phaseDuration, 0);
    EXPECT_GT(*session.endsAt, nine);
    session.endFocus(nine);
    EXPECT_EQ(session.phase, FocusSession::Phase::ShortBreak);
    EXPECT_GT(session.phaseDuration, 0);
}

} // namespace

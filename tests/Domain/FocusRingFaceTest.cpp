#include "Domain/FocusRingFace.h"
#include "Domain/FocusMenuText.h"

#include "Support/TestTime.h"

#include <gtest/gtest.h>

namespace {

using Phase = FocusSession::Phase;
using Tint = FocusRingFace::Tint;

const QDateTime nine = QDateTime(QDate(2026, 6, 16), QTime(9, 0), Qt::UTC);

FocusSession running(Phase phase, double duration, double left, int round = 1)
{
    FocusSession session = FocusSession::started({ 25, 5, 4 }, nine.addSecs(-qint64(duration)));
    session.phase = phase;
    session.round = round;
    session.phaseDuration = duration;
    session.endsAt = nine.addMSecs(qint64(left * 1000));
    return session;
}

FocusSession paused(Phase phase, double duration, double left, int round = 1)
{
    FocusSession session = running(phase, duration, left, round);
    session.endsAt.reset();
    session.pausedRemaining = left;
    return session;
}

FocusSession ready(int round)
{
    FocusSession session = running(Phase::Ready, 0, 0, round);
    session.endsAt.reset();
    return session;
}

TEST(FocusRingFace, IdleShowsThePlanOnAFullDimRing)
{
    const FocusRingFace face = FocusRingFace::of(std::nullopt, { 90, 15, std::nullopt }, nine);
    EXPECT_EQ(face.label, QStringLiteral("Focus"));
    EXPECT_EQ(face.time, QStringLiteral("1:30:00"));
    EXPECT_EQ(face.subtitle, QStringLiteral("90 min focus \u00b7 15 min break"));
    EXPECT_EQ(face.progress, 1);
    EXPECT_EQ(face.tint, Tint::IdleAccent);
}

TEST(FocusRingFace, RunningPhasesCountDownInTheirColour)
{
    const FocusRingFace focus = FocusRingFace::of(running(Phase::Focus, 1500, 1440.5, 2), {}, nine);
    EXPECT_EQ(focus.label, QStringLiteral("Focus"));
    EXPECT_EQ(focus.time, QStringLiteral("24:01"));
    EXPECT_EQ(focus.subtitle, QStringLiteral("Round 2"));
    EXPECT_DOUBLE_EQ(focus.progress, 1440.5 / 1500);
    EXPECT_EQ(focus.tint, Tint::Accent);

    const FocusRingFace longBreak = FocusRingFace::of(running(Phase::LongBreak, 900, 900, 4), {}, nine);
    EXPECT_EQ(longBreak.label, QStringLiteral("Long Break"));
    EXPECT_EQ(longBreak.time, QStringLiteral("15:00"));
    EXPECT_EQ(longBreak.tint, Tint::Sky);
    EXPECT_EQ(longBreak.progress, 1);

    const FocusRingFace over = FocusRingFace::of(running(Phase::ShortBreak, 300, -3), {}, nine);
    EXPECT_EQ(over.label, QStringLiteral("Break"));
    EXPECT_EQ(over.time, QStringLiteral("0:00"));
    EXPECT_EQ(over.progress, 0);
}

TEST(FocusRingFace, PausedWinsOverThePhase)
{
    const FocusRingFace face = FocusRingFace::of(paused(Phase::ShortBreak, 300, 75), {}, nine.addSecs(600));
    EXPECT_EQ(face.label, QStringLiteral("Paused"));
    EXPECT_EQ(face.tint, Tint::Paused);
    EXPECT_EQ(face.time, QStringLiteral("1:15"));
    EXPECT_DOUBLE_EQ(face.progress, 0.25);
}

TEST(FocusRingFace, ReadyHasNoArcAndNamesTheNextRound)
{
    const FocusRingFace face = FocusRingFace::of(ready(2), {}, nine);
    EXPECT_EQ(face.label, QStringLiteral("Break's Over"));
    EXPECT_EQ(face.time, QStringLiteral("Ready"));
    EXPECT_EQ(face.subtitle, QStringLiteral("Next: round 3"));
    EXPECT_EQ(face.progress, 0);
    EXPECT_EQ(face.tint, Tint::Sky);
}

struct MenuCase
{
    const char *name;
    FocusSession session;
    const char *text;
};

class FocusMenuTextCases : public ::testing::TestWithParam<MenuCase>
{
};

TEST_P(FocusMenuTextCases, ReadsAsTheMenuShowsIt)
{
    EXPECT_EQ(FocusMenuText::of(GetParam().session, nine), QString::fromUtf8(GetParam().text));
}

FocusSession withoutEnd()
{
    FocusSession session = running(Phase::Focus, 1500, 0);
    session.endsAt.reset();
    return session;
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusMenuTextCases,
    ::testing::Values(
        MenuCase { "MinutesRoundUp", running(Phase::Focus, 1500, 24 * 60 + 1), "Focus: 25 min left" },
        MenuCase { "WholeMinute", running(Phase::Focus, 1500, 1500), "Focus: 25 min left" },
        MenuCase { "PausedRoundsUp", paused(Phase::Focus, 1500, 90), "Paused: 2 min left" },
        MenuCase { "PausedLongBreak", paused(Phase::LongBreak, 900, 600), "Paused: 10 min left" },
        MenuCase { "BreakPastItsEnd", running(Phase::ShortBreak, 300, -10), "Break: 0 min left" },
        MenuCase { "FocusWithoutEnd", withoutEnd(), "Focus: 0 min left" },
        MenuCase { "Ready", ready(3), "Ready for round 4" }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

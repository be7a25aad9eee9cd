/*
 * Drives FocusRingPresentation with one ManualClock passed for both of its clock arguments, and
 * checks the text, progress and redraw signals it shows for a focus session. The tests cover a
 * countdown that redraws once per whole second and stops at zero, a hidden ring that keeps no
 * timer and catches up when shown, paused and idle rings that stand still, and an idle ring that
 * follows plan changes. Timers are counted on the clock itself, so each test can see whether the
 * ring left anything scheduled.
 */
#include "Features/Focus/FocusRingPresentation.h"

#include "Support/ManualClock.h"
#include "Support/TestTime.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QDateTime nine = QDateTime(QDate(2026, 6, 16), QTime(9, 0), Qt::UTC);

// A focus phase of `duration` seconds with `left` seconds to run at nine.
FocusSession focusEndingIn(double duration, qint64 leftMs)
{
    // Starts from a 25/5 plan at nine, then overwrites the phase length and end, so each test sets
    // the time left directly.
    FocusSession session = FocusSession::started({ 25, 5, std::nullopt }, nine);
    session.phaseDuration = duration;
    session.endsAt = nine.addMSecs(leftMs);
    return session;
}

class FocusRingPresentationTest : public ::testing::Test
{
protected:
    ManualClock clock { nine };
    FocusRingPresentation ring { clock, clock };
    QSignalSpy redraws { &ring, &FocusRingPresentation::faceChanged };
};

TEST_F(FocusRingPresentationTest, RedrawsOnEveryWholeSecondLeftAndStopsAtTheEnd)
{
    ring.setVisible(true);
    // 2500 ms left shows 0:03, so the text rounds the time left up to whole seconds, and the next
    // redraw is due 500 ms later, when 2000 ms remain.
    ring.setSession(focusEndingIn(1500, 2500));
    EXPECT_EQ(ring.timeText(), QStringLiteral("0:03"));
    QStringList seen { ring.timeText() };
    QObject::connect(&ring, &FocusRingPresentation::faceChanged, [&] { seen.append(ring.timeText()); });

    clock.advance(499ms);
    EXPECT_EQ(seen.size(), 1) << "nothing moves between whole seconds";
    // This 1 ms completes the first 500 ms and crosses into 0:02; the two seconds after it bring
    // 0:01 and then 0:00.
    clock.advance(1ms);
    clock.advance(2s);
    EXPECT_EQ(seen, (QStringList { "0:03", "0:02", "0:01", "0:00" }));
    EXPECT_EQ(ring.progress(), 0);
    EXPECT_FALSE(ring.isTicking());
    // At zero the ring has stopped and left no timer on the clock.
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(FocusRingPresentationTest, HiddenRingKeepsNoTimerAndCatchesUpWhenShown)
{
    // 1500 s are left, but the ring is not visible yet.
    ring.setSession(focusEndingIn(1500, 1500'000));
    EXPECT_FALSE(ring.isTicking());
    EXPECT_EQ(clock.pendingTimers(), 0);

    clock.advance(60s);
    ring.setVisible(true);
    // After 60 s hidden, 1440 s remain, so showing the ring reads the time again from the clock
    // rather than replaying the ticks it missed.
    EXPECT_EQ(ring.timeText(), QStringLiteral("24:00"));
    EXPECT_TRUE(ring.isTicking());

    ring.setVisible(false);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(FocusRingPresentationTest, PausedReadyAndIdleStandStill)
{
    ring.setVisible(true);
    FocusSession paused = focusEndingIn(1500, 0);
    paused.endsAt.reset();
    // 750 of 1500 s left gives a progress of 0.5, so progress is the fraction still to run; it is
    // 0 at the end.
    paused.pausedRemaining = 750;
    ring.setSession(paused);
    EXPECT_EQ(ring.label(), QStringLiteral("Paused"));
    EXPECT_EQ(ring.tint(), FocusRingPresentation::Tint::Paused);
    EXPECT_DOUBLE_EQ(ring.progress(), 0.5);
    EXPECT_FALSE(ring.isTicking());

    ring.setSession(std::nullopt);
    EXPECT_FALSE(ring.isTicking());
    // With no session the ring shows a full focus length from the plan it holds, even though no
    // plan was set here.
    EXPECT_EQ(ring.timeText(), QStringLiteral("30:00"));
}

TEST_F(FocusRingPresentationTest, IdleRingFollowsThePlanAtOnce)
{
    ring.setPlan({ 90, 15, std::nullopt });
    // 90 minutes is printed with an hour field.
    EXPECT_EQ(ring.timeText(), QStringLiteral("1:30:00"));
    EXPECT_EQ(ring.subtitle(), QStringLiteral("90 min focus \u00b7 15 min break"));
    const int before = int(redraws.count());
    ring.setPlan({ 90, 15, std::nullopt });
    EXPECT_EQ(redraws.count(), before) << "the same plan is no change";
}

TEST_F(FocusRingPresentationTest, AnEndlessPhaseHoldsOneTimerAtATime)
{
    ring.setVisible(true);
    // A phase of 6e7 s that ends 6e10 ms from now.
    ring.setSession(focusEndingIn(6e7, qint64(60'000'000) * 1000));
    // However far off the end is, only one timer is pending, and a tick replaces it instead of
    // adding another.
    EXPECT_EQ(clock.pendingTimers(), 1);
    clock.advance(3s);
    EXPECT_EQ(clock.pendingTimers(), 1);
}

} // namespace

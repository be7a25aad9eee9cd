/*
 * Exercises FocusTimer through FocusTimerFixture. Each test starts a session, moves the manual
 * clock or calls timer operations, then checks the session's phase and times, the committed focus
 * blocks, the alerts and sounds, the wake-up time and whether the scheduler holds reminders. Time
 * moves only through advance, advanceTo, sleepFor and jumpWallClock, which fire the timer's due
 * wake-ups, so every expectation is tied to an exact fixture time.
 */
#include "Services/FocusTimerFixture.h"

#include <QSignalSpy>

namespace {

using Phase = FocusSession::Phase;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

// Adds nothing; it only names the test suite.
class FocusTimerTest : public FocusTimerFixture
{
};

TEST_F(FocusTimerTest, StartRunsAFirstRoundAndOpensACommittedBlock)
{
    QSignalSpy changed(&timer(), &FocusTimer::sessionChanged);
    timer().start();
    EXPECT_EQ(changed.count(), 1);
    // Started at 09:00 on a 25-minute focus, so it ends at 09:25; the first wake-up is the next
    // whole minute, 09:01, and the open block is committed at once with 0 seconds.
    FocusSession expected = FocusSession::started({ 25, 5, 4 }, at(9, 0));
    EXPECT_EQ(timer().session(), expected);
    EXPECT_EQ(session().endsAt, at(9, 25));
    EXPECT_TRUE(scheduler().isHoldingReminders());
    EXPECT_EQ(timer().wakeTime(), at(9, 1));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(committedBlocks(), QList<FocusBlock>({ block(at(9, 0), std::nullopt, 25, 0, false) }));

    // A second start changes nothing at all.
    timer().start();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(committedBlocks().size(), 1);
}

TEST_F(FocusTimerTest, AHandEditedPlanRunsWithinTheEditorRanges)
{
    // Out-of-range values are clamped to 120 and 1, so focus ends at 09:00 + 120 min = 11:00 and
    // the break at 11:01; the block counts 120 × 60 = 7200 s.
    settings.setFocusPlan({ 1'000'000, -5, 4 });
    timer().start();
    EXPECT_EQ(session().plan, (FocusPlan { 120, 1, 4 }));
    EXPECT_EQ(session().endsAt, at(11, 0));
    clock.advanceTo(at(11, 0));
    EXPECT_EQ(session().phase, Phase::ShortBreak);
    EXPECT_EQ(session().endsAt, at(11, 1));
    EXPECT_EQ(committedBlocks().value(0).focusedSeconds, 7200);
}

TEST_F(FocusTimerTest, ARoundRunsThroughFocusBreakAndReadyToIdle)
{
    timer().start();
    // At 09:25 the focus ends: a 5-minute break to 09:30, the block closes finished with 25 × 60 =
    // 1500 s, reminders are released, and the alert and Glass sound follow.
    clock.advanceTo(at(9, 25));
    EXPECT_EQ(session().phase, Phase::ShortBreak);
    EXPECT_EQ(session().endsAt, at(9, 30));
    EXPECT_FALSE(scheduler().isHoldingReminders());
    EXPECT_EQ(committedBlocks(), QList<FocusBlock>({ block(at(9, 0), at(9, 25), 25, 1500, true) }));
    EXPECT_EQ(presenter.presented, QList<FocusAlert>({ FocusAlert::focusEnded(at(9, 30), 5, false) }));
    EXPECT_EQ(sounds.played, QStringList({ "Glass" }));

    // The break's end moves to Ready with no duration, plays Hero, and the next wake-up is the
    // 30-minute Ready timeout at 10:00.
    clock.advanceTo(at(9, 30));
    EXPECT_EQ(session().phase, Phase::Ready);
    EXPECT_EQ(session().phaseStartedAt, at(9, 30));
    EXPECT_EQ(session().phaseDuration, 0);
    EXPECT_EQ(presenter.presented.last(), FocusAlert::breakEnded());
    EXPECT_EQ(sounds.played, QStringList({ "Glass", "Hero" }));
    EXPECT_EQ(timer().wakeTime(), at(10, 0));

    // Ready waits 30 minutes, then the session stops without alert or sound.
    clock.advanceTo(at(10, 0));
    EXPECT_FALSE(timer().session());
    EXPECT_FALSE(presenter.shown);
    EXPECT_EQ(presenter.presented.size(), 2);
    EXPECT_EQ(sounds.played.size(), 2);
    EXPECT_FALSE(timer().wakeTime());
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(FocusTimerTest, WakesAtEveryWholeMinuteLeftAndNeverWhilePaused)
{
    timer().start();
    // Half a minute in, the wake-up stays on the whole minute 09:01.
    clock.advanceTo(at(9, 0, 30));
    EXPECT_EQ(timer().wakeTime(), at(9, 1));
    clock.advanceTo(at(9, 1));
    EXPECT_EQ(timer().now(), at(9, 1));
    EXPECT_EQ(timer().wakeTime(), at(9, 2));
    clock.advanceTo(at(9, 24));
    EXPECT_EQ(timer().wakeTime(), at(9, 25));

    timer().pause();
    EXPECT_FALSE(timer().wakeTime());
    EXPECT_EQ(clock.pendingTimers(), 0);
    EXPECT_FALSE(scheduler().isHoldingReminders());
    // Ten paused minutes push the end from 09:25 to 09:35.
    clock.advance(minutes(10));
    timer().resume();
    EXPECT_EQ(session().endsAt, at(9, 35));
    EXPECT_TRUE(scheduler().isHoldingReminders());
    EXPECT_EQ(timer().wakeTime(), at(9, 35));
}

TEST_F(FocusTimerTest, TheFourthRoundEndsInALongBreak)
{
    timer().start();
    // Three rounds of 25 minutes of focus and 5 of break, each followed by starting the next
    // round.
    for (int round = 1; round <= 3; ++round) {
        clock.advance(minutes(25));
        EXPECT_EQ(session().phase, Phase::ShortBreak) << round;
        clock.advance(minutes(5));
        timer().startNextFocus();
    }
    EXPECT_EQ(session().round, 4);
    clock.advance(minutes(25));
    EXPECT_EQ(session().phase, Phase::LongBreak);
    // The fourth focus ends in a 15-minute long break: 900 s after now.
    EXPECT_EQ(presenter.presented.last(), FocusAlert::focusEnded(clock.now().addSecs(900), 15, true));
    EXPECT_EQ(committedBlocks().size(), 4);
}

TEST_F(FocusTimerTest, PausedTimeIsNotFocusTime)
{
    timer().start();
    clock.advanceTo(at(9, 10));
    timer().pause();
    clock.advanceTo(at(9, 20));
    timer().resume();
    clock.advanceTo(at(9, 36));
    // The 10-minute pause moves the end to 09:35 but still counts only 1500 focused seconds;
    // advancing to 09:36 puts the break's start at 09:35.
    EXPECT_EQ(committedBlocks(), QList<FocusBlock>({ block(at(9, 0), at(9, 35), 25, 1500, true) }));
    EXPECT_EQ(session().phaseStartedAt, at(9, 35));
}

TEST_F(FocusTimerTest, SkippingFocusClosesTheBlockUnfinishedAtTheNearestSecond)
{
    struct Case
    {
        int extraMs;
        int seconds;
    };
    // 450 s plus 400 ms rounds to 450, plus 600 ms to 451; stop at the end of each pass lets the
    // next one start fresh.
    for (const Case c : { Case { 400, 450 }, Case { 600, 451 } }) {
        const QDateTime start = clock.now();
        timer().start();
        clock.advance(milliseconds(450'000 + c.extraMs));
        timer().skip();
        EXPECT_EQ(committedBlocks().last(), block(start, clock.now(), 25, c.seconds, false));
        EXPECT_EQ(session().phase, Phase::ShortBreak);
        EXPECT_EQ(session().phaseStartedAt, clock.now());
        EXPECT_EQ(session().endsAt, clock.now().addSecs(300));
        timer().stop();
    }
    // Skipping ends a phase without any alert or sound.
    EXPECT_TRUE(presenter.presented.isEmpty());
    EXPECT_TRUE(sounds.played.isEmpty());
}

TEST_F(FocusTimerTest, SkippingAPausedFocusCountsUpToThePause)
{
    timer().start();
    clock.advanceTo(at(9, 5));
    timer().pause();
    clock.advanceTo(at(9, 15));
    timer().skip();
    // Paused at 09:05, so 300 s count; the skip at 09:15 starts an unpaused 5-minute break ending
    // 09:20.
    EXPECT_EQ(committedBlocks(), QList<FocusBlock>({ block(at(9, 0), at(9, 15), 25, 300, false) }));
    EXPECT_EQ(session().endsAt, at(9, 20));
    EXPECT_FALSE(session().isPaused());
}

TEST_F(FocusTimerTest, SkipMovesABreakToReadyAndReadyToTheNextRound)
{
    timer().start();
    clock.advanceTo(at(9, 27));
    timer().skip();
    EXPECT_EQ(session().phase, Phase::Ready);
    EXPECT_EQ(session().phaseStartedAt, at(9, 27));
    // Only the Glass from the focus end: skipping the break plays no Hero.
    EXPECT_EQ(sounds.played, QStringList({ "Glass" }));
    clock.advanceTo(at(9, 28));
    timer().skip();
    EXPECT_EQ(session().phase, Phase::Focus);
    EXPECT_EQ(session().round, 2);
    // From Ready at 09:28 a skip starts round 2 ending 25 minutes later, with a new open block.
    EXPECT_EQ(session().endsAt, at(9, 53));
    EXPECT_EQ(committedBlocks().last(), block(at(9, 28), std::nullopt, 25, 0, false));
}

TEST_F(FocusTimerTest, AnExtensionOfACompletedPhaseStaysFinished)
{
    timer().start();
    clock.advanceTo(at(9, 26));
    timer().extendFocus();
    EXPECT_TRUE(session().isExtension);
    EXPECT_EQ(session().round, 1);
    // Extending at 09:26 reopens the block, raising planned from 25 to 30 and keeping finished and
    // 1500 s; the round stays 1.
    EXPECT_EQ(committedBlocks(), QList<FocusBlock>({ block(at(9, 0), std::nullopt, 30, 1500, true) }));
    clock.advanceTo(at(9, 31));
    EXPECT_EQ(session().phase, Phase::ShortBreak);
    // The 5 extra minutes run from 09:26 to 09:31, bringing the block to 1800 s.
    EXPECT_EQ(committedBlocks(), QList<FocusBlock>({ block(at(9, 0), at(9, 31), 30, 1800, true) }));
}

TEST_F(FocusTimerTest, AnExtensionOfASkippedPhaseStaysUnfinished)
{
    timer().start();
    clock.advanceTo(at(9, 5));
    timer().skip();
    clock.advanceTo(at(9, 6));
    timer().extendFocus();
    clock.advanceTo(at(9, 11));
    // 300 s before the skip plus 300 s of extension gives 600, and the block stays unfinished.
    EXPECT_EQ(committedBlocks(), QList<FocusBlock>({ block(at(9, 0), at(9, 11), 30, 600, false) }));
}

TEST_F(FocusTimerTest, ExtendingBreakFromReadyOnlyOnce)
{
    timer().start();
    clock.advanceTo(at(9, 31));
    ASSERT_EQ(session().phase, Phase::Ready);
    timer().extendBreak();
    EXPECT_EQ(session().phase, Phase::ShortBreak);
    // From Ready at 09:31 a 300 s break ending 09:36 starts; a second call changes nothing because
    // a break is already running.
    EXPECT_EQ(session().phaseDuration, 300);
    EXPECT_EQ(session().endsAt, at(9, 36));
    const FocusSession extended = session();
    timer().extendBreak();
    EXPECT_EQ(session(), extended);
}

TEST_F(FocusTimerTest, ExtendFocusInAPausedBreakRunsAtOnce)
{
    timer().start();
    clock.advanceTo(at(9, 26));
    timer().pause();
    timer().extendFocus();
    EXPECT_EQ(session().phase, Phase::Focus);
    EXPECT_FALSE(session().isPaused());
    // Extending from a paused break unpauses and runs 5 minutes of focus to 09:31, holding
    // reminders again.
    EXPECT_EQ(session().endsAt, at(9, 31));
    EXPECT_TRUE(scheduler().isHoldingReminders());
}

TEST_F(FocusTimerTest, OperationsThatChangeNothingStillWithdrawAlertsAndUpdate)
{
    timer().start();
    clock.advanceTo(at(9, 30));
    ASSERT_EQ(session().phase, Phase::Ready);
    ASSERT_EQ(presenter.shown, FocusAlert::breakEnded());
    const FocusSession before = session();
    const int updatesBefore = updates;
    for (auto operation : { &FocusTimer::pause, &FocusTimer::resume, &FocusTimer::extendFocus }) {
        presenter.shown = FocusAlert::breakEnded();
        (timer().*operation)();
        EXPECT_FALSE(presenter.shown);
    }
    EXPECT_EQ(session(), before);
    // In Ready none of the three operations changes the session, but each withdraws the shown
    // alert and counts an update: three more.
    EXPECT_EQ(updates, updatesBefore + 3);

    // A held alert is dropped as well.
    timer().extendBreak();
    presence = Presence::away();
    clock.advanceTo(at(9, 35));
    // Away at the break end holds the alert instead of showing it.
    ASSERT_EQ(timer().pendingAlert(), FocusAlert::breakEnded());
    timer().pause();
    EXPECT_FALSE(timer().pendingAlert());

    // In a break, neither the next round nor a longer break start.
    timer().extendBreak();
    for (auto operation : { &FocusTimer::startNextFocus, &FocusTimer::extendBreak }) {
        const FocusSession inBreak = session();
        (timer().*operation)();
        EXPECT_EQ(session(), inBreak);
    }
}

TEST_F(FocusTimerTest, NoSessionNoEffect)
{
    // Builds the timer without starting a session.
    timer();
    for (auto operation : { &FocusTimer::pause, &FocusTimer::resume, &FocusTimer::skip, &FocusTimer::stop,
             &FocusTimer::startNextFocus, &FocusTimer::extendBreak, &FocusTimer::extendFocus })
        (timer().*operation)();
    // Every operation is a no-op without a session: no update and no withdrawal.
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(presenter.removals, 0);
    EXPECT_FALSE(timer().session());
}

TEST_F(FocusTimerTest, StopClosesAFocusBlockAndForgetsIt)
{
    timer().start();
    clock.advanceTo(at(9, 12));
    timer().stop();
    EXPECT_FALSE(timer().session());
    EXPECT_FALSE(timer().block());
    EXPECT_FALSE(scheduler().isHoldingReminders());
    // Stopped at 09:12, so 12 × 60 = 720 s, unfinished.
    EXPECT_EQ(committedBlocks(), QList<FocusBlock>({ block(at(9, 0), at(9, 12), 25, 720, false) }));
    EXPECT_EQ(clock.pendingTimers(), 0);

    // Stopping in a break leaves the closed block as it was.
    timer().start();
    clock.advanceTo(at(9, 40));
    timer().stop();
    EXPECT_EQ(committedBlocks().last(), block(at(9, 12), at(9, 37), 25, 1500, true));
}

// The machine sleeps from 09:10 to 09:40 in a 25/5 session started at 09:00:
// on waking the focus end and the break end are caught up in one tick.
TEST_F(FocusTimerTest, WakingFromSleepCatchesUpInOneTick)
{
    timer().start();
    clock.advanceTo(at(9, 10));
    const int updatesBefore = updates;
    // From 09:10 the clock jumps to 09:40; the focus end sound and alert are skipped, leaving only
    // Hero and breakEnded with a single update.
    clock.sleepFor(minutes(30));
    EXPECT_EQ(committedBlocks(), QList<FocusBlock>({ block(at(9, 0), at(9, 25), 25, 1500, true) }));
    EXPECT_EQ(session().phase, Phase::Ready);
    EXPECT_EQ(session().phaseStartedAt, at(9, 30));
    EXPECT_EQ(sounds.played, QStringList({ "Hero" }));
    EXPECT_EQ(presenter.presented, QList<FocusAlert>({ FocusAlert::breakEnded() }));
    EXPECT_EQ(timer().wakeTime(), at(10, 0));
    EXPECT_EQ(updates, updatesBefore + 1);
}

TEST_F(FocusTimerTest, WakingAfterReadyTimedOutStopsSilently)
{
    timer().start();
    clock.advanceTo(at(9, 10));
    // Waking at 10:05 is past the 10:00 Ready timeout: the session is gone, the block closed at
    // 09:25, with no sound or alert.
    clock.sleepFor(minutes(55));
    EXPECT_FALSE(timer().session());
    EXPECT_EQ(committedBlocks(), QList<FocusBlock>({ block(at(9, 0), at(9, 25), 25, 1500, true) }));
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_TRUE(presenter.presented.isEmpty());
}

TEST_F(FocusTimerTest, ASetClockReArmsTheWakeUp)
{
    timer().start();
    clock.advanceTo(at(9, 10, 30));
    // The clock is set forward past the focus end: the end is noticed at once,
    // not at the wake-up computed from the old time.
    clock.jumpWallClock(at(9, 26));
    // The watcher's signal makes the timer re-arm, and runDue fires whatever is due at the new
    // time.
    emit watcher.clockChanged();
    clock.runDue();
    EXPECT_EQ(session().phase, Phase::ShortBreak);
    EXPECT_EQ(session().endsAt, at(9, 30));

    // In ready, set forward past the half hour: the session stops at once.
    clock.advanceTo(at(9, 30));
    ASSERT_EQ(session().phase, Phase::Ready);
    clock.jumpWallClock(at(10, 5));
    emit watcher.clockChanged();
    clock.runDue();
    EXPECT_FALSE(timer().session());
}

TEST_F(FocusTimerTest, ASetBackClockWakesEarlyAndWaits)
{
    timer().start();
    clock.advanceTo(at(9, 24));
    // Set back ten minutes, the clock reads 09:15 after one more minute; focus still runs toward
    // 09:25 and the next wake-up is 09:16.
    clock.jumpWallClock(at(9, 14));
    clock.advance(minutes(1));
    EXPECT_EQ(session().phase, Phase::Focus);
    EXPECT_EQ(timer().wakeTime(), at(9, 16));
}

TEST_F(FocusTimerTest, BusyAtTheFocusEndHoldsTheAlertUntilTheUserIsBack)
{
    timer().start();
    presence = Presence::busy(Presence::Busy::Call);
    clock.advanceTo(at(9, 25));
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_TRUE(presenter.presented.isEmpty());
    // Busy at the end suppresses both sound and alert, holding the alert instead.
    EXPECT_EQ(timer().pendingAlert(), FocusAlert::focusEnded(at(9, 30), 5, false));

    clock.advanceTo(at(9, 27));
    presence = Presence::present();
    timer().presenceDidChange(presence);
    // Returning shows the held alert once and clears it.
    EXPECT_EQ(presenter.presented, QList<FocusAlert>({ FocusAlert::focusEnded(at(9, 30), 5, false) }));
    EXPECT_FALSE(timer().pendingAlert());
}

TEST_F(FocusTimerTest, BackOnlyAfterTheBreakShowsThatTheBreakIsOver)
{
    timer().start();
    presence = Presence::away();
    clock.advanceTo(at(9, 25));
    EXPECT_EQ(sounds.played, QStringList({ "Glass" })); // away still hears it
    clock.advanceTo(at(9, 30));
    EXPECT_EQ(sounds.played, QStringList({ "Glass", "Hero" }));
    EXPECT_EQ(timer().pendingAlert(), FocusAlert::breakEnded());
    EXPECT_TRUE(presenter.presented.isEmpty());

    // Busy in a presentation still holds the alert.
    timer().presenceDidChange(Presence::busy(Presence::Busy::Presentation));
    EXPECT_TRUE(presenter.presented.isEmpty());
    timer().presenceDidChange(Presence::present());
    EXPECT_EQ(presenter.presented, QList<FocusAlert>({ FocusAlert::breakEnded() }));
    // In ready every return tells it again, held alert or not.
    presenter.removeFocusAlerts();
    timer().presenceDidChange(Presence::present());
    EXPECT_EQ(presenter.presented.size(), 2);
}

TEST_F(FocusTimerTest, TheSoundSettingSilencesBothAlerts)
{
    settings.setPlaysBreakEndSound(false);
    timer().start();
    clock.advanceTo(at(9, 30));
    // Both sounds are silenced, yet both alerts are still shown.
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_EQ(presenter.presented.size(), 2);
}

TEST_F(FocusTimerTest, WithoutAPresenterAlertsAreNeitherShownNorHeld)
{
    timer().setPresenter(nullptr, nullptr);
    timer().start();
    clock.advanceTo(at(9, 25));
    // With no presenter nothing is held, but the sound still plays.
    EXPECT_FALSE(timer().pendingAlert());
    EXPECT_EQ(sounds.played, QStringList({ "Glass" }));
}

TEST_F(FocusTimerTest, QuitClosesAPausedFocusBlockAndCommits)
{
    timer().start();
    clock.advanceTo(at(9, 8));
    timer().pause();
    clock.advanceTo(at(9, 20));
    timer().appWillTerminate();
    // Paused at 09:08 after 8 minutes, so 480 s; the quit at 09:20 closes the block at that time.
    EXPECT_EQ(committedBlocks(), QList<FocusBlock>({ block(at(9, 0), at(9, 20), 25, 480, false) }));
    EXPECT_EQ(clock.pendingTimers(), 0);

    // The quit that follows a signal reaches the hook again: nothing changes.
    clock.advanceTo(at(9, 21));
    timer().appWillTerminate();
    timer().resume();
    EXPECT_EQ(committedBlocks().last().end, at(9, 20));
}

TEST_F(FocusTimerTest, QuitOutsideFocusChangesNoBlock)
{
    timer().start();
    clock.advanceTo(at(9, 27));
    timer().appWillTerminate();
    // Quitting in a break leaves the block closed at the focus end.
    EXPECT_EQ(committedBlocks(), QList<FocusBlock>({ block(at(9, 0), at(9, 25), 25, 1500, true) }));
}

TEST_F(FocusTimerTest, TheApplicationQuittingRunsTheHook)
{
    timer().start();
    clock.advanceTo(at(9, 3));
    // Invoking aboutToQuit on the application closes the block at 09:03 with 180 s, so the timer
    // listens to that signal.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    EXPECT_EQ(committedBlocks(), QList<FocusBlock>({ block(at(9, 0), at(9, 3), 25, 180, false) }));
}

TEST_F(FocusTimerTest, ARunningBlockIsCommittedEveryMinute)
{
    timer().start();
    clock.advanceTo(at(9, 3));
    // At 09:03 the still-open block has been committed with 180 s.
    EXPECT_EQ(committedBlocks(), QList<FocusBlock>({ block(at(9, 0), std::nullopt, 25, 180, false) }));
}

TEST_F(FocusTimerTest, BlocksLeftOpenByACrashAreClosedAtLaunch)
{
    FocusBlock crashed = block(at(9, 0), std::nullopt, 25, 600, false);
    FocusBlock extended = block(at(8, 0), std::nullopt, 30, 1560, true);
    FocusBlock ended = block(at(7, 0), at(7, 25), 25, 1500, true);
    for (FocusBlock *each : { &ended, &extended, &crashed })
        ASSERT_TRUE(context().insert(*each));
    ASSERT_TRUE(context().save());

    timer();
    EXPECT_EQ(committedBlocks(),
        QList<FocusBlock>({ block(at(7, 0), at(7, 25), 25, 1500, true),
            block(at(8, 0), at(8, 26), 30, 1560, true), block(at(9, 0), at(9, 10), 25, 600, false) }));
    EXPECT_FALSE(timer().session());
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(FocusTimerTest, RemindersAreHeldOnlyWhileFocusRuns)
{
    timer().start();
    EXPECT_TRUE(scheduler().isHoldingReminders());
    timer().pause();
    EXPECT_FALSE(scheduler().isHoldingReminders());
    timer().resume();
    EXPECT_TRUE(scheduler().isHoldingReminders());
    clock.advanceTo(at(9, 25));
    EXPECT_FALSE(scheduler().isHoldingReminders());
    timer().extendFocus();
    EXPECT_TRUE(scheduler().isHoldingReminders());
    timer().stop();
    // Reminders are held only while focus runs: not when paused, in a break or stopped.
    EXPECT_FALSE(scheduler().isHoldingReminders());
}

TEST_F(FocusTimerTest, AReminderDueDuringFocusWaitsForTheBreak)
{
    Reminder *stretch = context().insert(std::make_unique<Reminder>(ReminderKind::Work, QStringLiteral("Stretch"),
        QString(), TimeOfDay { 9, 0 }, 20, std::nullopt, true, at(8, 0)));
    ASSERT_TRUE(stretch);
    ASSERT_TRUE(context().save());
    timer().start();
    scheduler().start();
    // Runs queued events before the clock moves.
    QCoreApplication::processEvents();
    clock.advanceTo(at(9, 24));
    // At 09:24 the due reminder is kept back instead of shown.
    EXPECT_TRUE(reminders.presented.isEmpty());
    ASSERT_EQ(scheduler().kept().size(), 1);
    clock.advanceTo(at(9, 25));
    // The focus end at 09:25 releases it.
    ASSERT_EQ(reminders.presented.size(), 1);
    EXPECT_EQ(reminders.presented[0].items.value(0).title, QStringLiteral("Stretch"));
}

} // namespace

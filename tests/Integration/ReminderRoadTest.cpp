/*
 * Drives the whole reminder loop through the fixture: each test adds reminders, runs the manual
 * clock from 08:50, changes presence and answers alerts through the controller's actions. It then
 * checks the on-screen alert, the waiting queue, what the scheduler keeps, and the events a
 * separate SQLite connection reads from the store file. Saves reach the scheduler as queued
 * signals, so tests call settle or run the clock before reading the next schedule. Every reminder
 * here is a work reminder with an `add` timestamp, so one created earlier shows before one created
 * later.
 */
#include "ReminderRoadFixture.h"

using namespace std::chrono_literals;

namespace {

// Converts the expected fire date to UTC, the form in which committedEvents reads it back and
// PrintTo prints it, so a mismatch reports comparable instants.
CommittedEvent event(qint64 id, const char *outcome, const QDateTime &fireDate)
{
    return { id, QString::fromLatin1(outcome), fireDate.toUTC() };
}

using ReminderRoadTest = ReminderRoadFixture;

TEST_F(ReminderRoadTest, DoneIsCommittedAndTheSavedEventMovesTheSchedulerToTheNextSlot)
{
    // With auto-hide off, an alert stays until it is answered, so only the answers and the
    // schedule decide what shows.
    settings().setAlertAutoHide(AlertAutoHide::Never);
    const qint64 stretch = add(QStringLiteral("Stretch"));
    // The loop starts at 08:50, so the first slot of a reminder starting at 09:00 is its wake
    // time.
    ASSERT_TRUE(scheduler->wakeTime());
    EXPECT_EQ(*scheduler->wakeTime(), at(9, 0));

    // One second short of the deadline nothing shows, so the alert fires at its slot and not
    // earlier.
    runUntil(at(8, 59, 59));
    EXPECT_EQ(showing(), 0);
    runUntil(at(9, 0));
    EXPECT_EQ(showing(), stretch);
    EXPECT_EQ(controller->queue().current->fireDate, at(9, 0));
    // Two seconds let the alert grow into its answerable card before it is answered.
    runFor(2s);
    ASSERT_TRUE(answerable());
    EXPECT_EQ(controller->model().content()->title, QStringLiteral("Stretch"));

    controller->actions().done();
    // Committed before the answer returns, not at some later save.
    EXPECT_EQ(committedEvents(), QList { event(stretch, "done", at(9, 0)) });

    // The queued save signal reaches the scheduler only here; the next slot is 09:00 plus the
    // 30-minute interval, 09:30.
    settle();
    ASSERT_TRUE(scheduler->upcoming());
    EXPECT_EQ(scheduler->upcoming()->fireDate, at(9, 30));
    EXPECT_EQ(scheduler->wakeTime(), at(9, 30));

    // Five seconds after the answer, the alert and the panel have gone.
    runFor(5s);
    EXPECT_EQ(showing(), 0);
    EXPECT_FALSE(panel.visible);
    runUntil(at(9, 30));
    EXPECT_EQ(showing(), stretch);
    EXPECT_EQ(controller->queue().current->fireDate, at(9, 30));
    // The refresh after the save and the next firing record nothing more.
    EXPECT_EQ(committedEvents(), QList { event(stretch, "done", at(9, 0)) });
}

TEST_F(ReminderRoadTest, SnoozeRecordsOnceAndBringsTheAlertBackAfterTheSnoozeLengthOnly)
{
    settings().setAlertAutoHide(AlertAutoHide::Never);
    // A 10-minute snooze taken at 09:00:02 brings the alert back at 09:10:02, off the reminder's
    // 5-minute grid.
    settings().setSnoozeMinutes(10);
    const qint64 eyes = add(QStringLiteral("Eyes"), { 9, 0 }, 5);
    runUntil(at(9, 0, 2));
    ASSERT_TRUE(answerable());

    controller->actions().snooze(); // at 09:00:02
    // The snoozed event keeps the slot's fire date, 09:00, not the moment of the answer.
    EXPECT_EQ(committedEvents(), QList { event(eyes, "snoozed", at(9, 0)) });
    settle();
    EXPECT_EQ(scheduler->upcoming()->fireDate, at(9, 10, 2));

    // The regular time 09:05 lies inside the snooze and does not fire.
    runUntil(at(9, 10, 1));
    EXPECT_EQ(showing(), 0);
    runUntil(at(9, 10, 2));
    EXPECT_EQ(showing(), eyes);
    runFor(2s);
    controller->actions().done();
    settle();

    // The second alert's fire date is the snooze's end, so its done event carries 09:10:02.
    EXPECT_EQ(
        committedEvents(), (QList { event(eyes, "snoozed", at(9, 0)), event(eyes, "done", at(9, 10, 2)) }));
    // Used once: the reminder is back on its regular times.
    EXPECT_TRUE(scheduler->snoozes().isEmpty());
    // After the snooze, the regular grid resumes at the next slot after 09:10:02: 09:00 plus three
    // 5-minute steps, 09:15.
    EXPECT_EQ(scheduler->upcoming()->fireDate, at(9, 15));
}

TEST_F(ReminderRoadTest, UnansweredAlertHidesIsRecordedExpiredOnceAndTheNextSlotStillFires)
{
    settings().setAlertAutoHide(AlertAutoHide::After10Seconds);
    const qint64 water = add(QStringLiteral("Water"));
    // At ten seconds the alert is still up and nothing is recorded yet.
    runUntil(at(9, 0, 10));
    EXPECT_EQ(showing(), water);
    EXPECT_TRUE(committedEvents().isEmpty());

    // By 09:00:15 the alert has hidden itself and exactly one expired event with the slot's time
    // exists.
    runUntil(at(9, 0, 15));
    EXPECT_EQ(showing(), 0);
    EXPECT_FALSE(panel.visible);
    EXPECT_EQ(committedEvents(), QList { event(water, "expired", at(9, 0)) });
    EXPECT_EQ(scheduler->wakeTime(), at(9, 30));

    runUntil(at(9, 30));
    EXPECT_EQ(showing(), water);
    EXPECT_EQ(committedEvents(), QList { event(water, "expired", at(9, 0)) });
}

TEST_F(ReminderRoadTest, GoingAwayHandsAlertsBackAndTheyReturnAMinuteAfterTheUser)
{
    settings().setAlertAutoHide(AlertAutoHide::Never);
    const qint64 stretch = add(QStringLiteral("Stretch"));
    const qint64 water = add(QStringLiteral("Water"));
    // Only Walk skips when away, so going away records it as a break while the other two are held.
    const qint64 walk = add(QStringLiteral("Walk"), { 9, 0 }, 30, true);
    runUntil(at(9, 0, 2));
    ASSERT_EQ(showing(), stretch);
    ASSERT_EQ(waiting(), (QList { water, walk }));

    // Going away at 09:02 empties the queue, including the alert on screen.
    runUntil(at(9, 2));
    presenceBecomes(Presence::away());
    runFor(2s);
    EXPECT_TRUE(controller->queue().isEmpty());
    EXPECT_FALSE(panel.visible);
    // Stepping away counts as the walk; the other two wait, each with the
    // time it was first due, not the time it was handed back.
    EXPECT_EQ(committedEvents(), QList { event(walk, "breakTaken", at(9, 0)) });
    ASSERT_EQ(keptIds(), (QList { stretch, water }));
    for (const ReminderUpcomingItem &item : scheduler->kept()) {
        EXPECT_EQ(item.missedAt, at(9, 0));
        EXPECT_EQ(item.keptReason, KeptReason::Away);
    }

    // Back at 09:08, the held alerts return one minute later, at 09:09, not at 09:08:59.
    runUntil(at(9, 8));
    presenceBecomes(Presence::present());
    runUntil(at(9, 8, 59));
    EXPECT_EQ(showing(), 0);
    runUntil(at(9, 9));
    EXPECT_EQ(showing(), stretch);
    EXPECT_EQ(waiting(), QList { water });
    EXPECT_TRUE(scheduler->kept().isEmpty());
    runFor(1s);
    ASSERT_TRUE(answerable());
    EXPECT_TRUE(controller->model().content()->notice.has_value());
    EXPECT_TRUE(controller->model().content()->offersHadBreak);

    controller->actions().done();
    runFor(3s);
    ASSERT_EQ(showing(), water);
    ASSERT_TRUE(answerable());
    // Water is skipped, so it is recorded as skipped, still with its first due time.
    controller->actions().skip();
    settle();

    EXPECT_EQ(committedEvents(),
        (QList { event(walk, "breakTaken", at(9, 0)), event(stretch, "done", at(9, 0)),
            event(water, "skipped", at(9, 0)) }));
    // A release leaves the regular schedule alone.
    EXPECT_EQ(scheduler->wakeTime(), at(9, 30));
}

TEST_F(ReminderRoadTest, IHadABreakCountsTheMissedAlertAndTheNextAbsenceRecordsABreakInsteadOfHolding)
{
    // Stretch does not skip when away, so its first absence only holds it.
    settings().setAlertAutoHide(AlertAutoHide::Never);
    const qint64 stretch = add(QStringLiteral("Stretch"));
    runUntil(at(9, 0, 2));
    presenceBecomes(Presence::away());
    runUntil(at(9, 8));
    presenceBecomes(Presence::present());
    runUntil(at(9, 9, 2));
    ASSERT_TRUE(answerable());
    ASSERT_TRUE(controller->model().content()->offersHadBreak);

    // The answer is committed at once, with the slot time of the held alert.
    controller->actions().hadBreak();
    EXPECT_EQ(committedEvents(), QList { event(stretch, "breakTaken", at(9, 0)) });

    // The choice is saved; the scheduler's next alert must carry it.
    runUntil(at(9, 20));
    // The oracle is not refreshed here; the scheduler finds the absence itself when it asks at the
    // 09:30 slot.
    presenceQuietlyBecomes(Presence::away());
    runUntil(at(9, 30));
    // Instead of being held, the 09:30 alert is recorded as a break, carrying the choice made with
    // hadBreak.
    EXPECT_TRUE(scheduler->kept().isEmpty());
    EXPECT_EQ(showing(), 0);
    EXPECT_EQ(committedEvents(),
        (QList { event(stretch, "breakTaken", at(9, 0)), event(stretch, "breakTaken", at(9, 30)) }));
}

TEST_F(ReminderRoadTest, LeavingAgainDuringTheWaitStartsAFreshWaitOnTheNextReturn)
{
    settings().setAlertAutoHide(AlertAutoHide::Never);
    const qint64 stretch = add(QStringLiteral("Stretch"));
    runUntil(at(9, 0, 2));
    presenceBecomes(Presence::away());
    // The return at 09:05 starts a wait that would end at 09:06, but the user leaves again at
    // 09:05:30.
    runUntil(at(9, 5));
    presenceBecomes(Presence::present());
    runUntil(at(9, 5, 30));
    presenceBecomes(Presence::away());
    runUntil(at(9, 6, 30));
    EXPECT_EQ(showing(), 0);
    // The second return at 09:06:30 starts a fresh one-minute wait ending at 09:07:30.
    presenceBecomes(Presence::present());
    runUntil(at(9, 7, 29));
    EXPECT_EQ(showing(), 0);
    runUntil(at(9, 7, 30));
    EXPECT_EQ(showing(), stretch);
    // However often the user leaves and returns, the alert keeps the time it was first due.
    EXPECT_EQ(controller->queue().current->missedAt, at(9, 0));
}

TEST_F(ReminderRoadTest, AbsenceFoundWhenAnAlertComesDueHandsBackTheOneOnScreenAndHoldsTheNew)
{
    settings().setAlertAutoHide(AlertAutoHide::Never);
    const qint64 stretch = add(QStringLiteral("Stretch"));
    // Water's first slot is 09:10, the moment at which the scheduler next asks the oracle.
    const qint64 water = add(QStringLiteral("Water"), { 9, 10 }, 60);
    runUntil(at(9, 0, 2));
    ASSERT_EQ(showing(), stretch);

    // The user left; the oracle finds out only when the scheduler asks it at
    // 09:10, and publishes the change from inside that question.
    presenceQuietlyBecomes(Presence::away());
    runUntil(at(9, 10));
    EXPECT_TRUE(controller->queue().isEmpty());
    ASSERT_EQ(keptIds(), (QList { stretch, water }));
    EXPECT_EQ(scheduler->kept()[0].missedAt, at(9, 0));
    EXPECT_EQ(scheduler->kept()[1].missedAt, at(9, 10));
    EXPECT_EQ(scheduler->kept()[1].keptReason, KeptReason::Away);
    // Neither reminder skips when away, so no events are recorded. The next wake is Stretch's
    // 09:30 slot; Water's next is 10:10.
    EXPECT_EQ(scheduler->wakeTime(), at(9, 30));
    EXPECT_TRUE(committedEvents().isEmpty());

    runUntil(at(9, 12));
    presenceBecomes(Presence::present());
    // The return at 09:12 releases both at 09:13; one extra second lets the release happen.
    runUntil(at(9, 13, 1));
    EXPECT_EQ(showing(), stretch);
    EXPECT_EQ(waiting(), QList { water });
    controller->actions().done();
    runFor(3s);
    controller->actions().done();
    settle();
    EXPECT_EQ(
        committedEvents(), (QList { event(stretch, "done", at(9, 0)), event(water, "done", at(9, 10)) }));
}

TEST_F(ReminderRoadTest, GettingBusyHandsBackOnlyTheWaitingAlertsAndTheyComeBackAfterTheCall)
{
    // In a call the alert already on screen stays; only the waiting ones are handed back.
    settings().setAlertAutoHide(AlertAutoHide::Never);
    const qint64 stretch = add(QStringLiteral("Stretch"));
    const qint64 water = add(QStringLiteral("Water"));
    runUntil(at(9, 0, 2));
    ASSERT_EQ(waiting(), QList { water });

    runUntil(at(9, 1));
    presenceBecomes(Presence::busy(Presence::Busy::Call));
    EXPECT_EQ(showing(), stretch);
    EXPECT_TRUE(waiting().isEmpty());
    // The on-screen card no longer counts Water as queued once it is held.
    EXPECT_EQ(controller->model().content()->queuedCount, 0);
    ASSERT_EQ(keptIds(), QList { water });
    EXPECT_EQ(scheduler->kept()[0].missedAt, at(9, 0));
    EXPECT_EQ(scheduler->kept()[0].keptReason, KeptReason::Call);

    controller->actions().done();
    runFor(3s);
    EXPECT_EQ(showing(), 0);

    // Back from the call at 09:05, Water returns a minute later with a notice naming the call.
    runUntil(at(9, 5));
    presenceBecomes(Presence::present());
    runUntil(at(9, 6));
    ASSERT_EQ(showing(), water);
    runFor(1s);
    EXPECT_EQ(controller->model().content()->notice, QStringLiteral("Held during your call"));
    controller->actions().done();
    settle();
    EXPECT_EQ(
        committedEvents(), (QList { event(stretch, "done", at(9, 0)), event(water, "done", at(9, 0)) }));
}

TEST_F(ReminderRoadTest, AnAlertReleasedAfterACallAndHandedBackOnLeavingKeepsItsFirstDueTime)
{
    settings().setAlertAutoHide(AlertAutoHide::Never);
    const qint64 stretch = add(QStringLiteral("Stretch"));
    // Water's 09:20 slot falls inside the call, so it is held from the start rather than shown.
    const qint64 water = add(QStringLiteral("Water"), { 9, 20 }, 60);
    runUntil(at(9, 0, 2));
    presenceBecomes(Presence::busy(Presence::Busy::Call));
    runUntil(at(9, 20)); // due in the call: held
    ASSERT_EQ(keptIds(), QList { water });
    EXPECT_EQ(showing(), stretch);

    runUntil(at(9, 21));
    presenceBecomes(Presence::present());
    // After the call ends at 09:21, Water queues behind Stretch, which is still unanswered, and
    // keeps the call as its reason.
    runUntil(at(9, 22));
    ASSERT_EQ(waiting(), QList { water });
    EXPECT_EQ(controller->queue().waiting[0].keptReason, KeptReason::Call);

    runUntil(at(9, 23));
    // Leaving at 09:23 hands back both. Water's first due time of 09:20 survives the release and
    // the second hold, and only its reason changes to Away.
    presenceBecomes(Presence::away());
    ASSERT_EQ(keptIds(), (QList { stretch, water }));
    EXPECT_EQ(scheduler->kept()[0].missedAt, at(9, 0));
    EXPECT_EQ(scheduler->kept()[1].missedAt, at(9, 20));
    EXPECT_EQ(scheduler->kept()[1].keptReason, KeptReason::Away);

    runUntil(at(9, 24));
    presenceBecomes(Presence::present());
    runUntil(at(9, 25));
    // Stretch's next time, 09:30, is less than half its interval away.
    EXPECT_EQ(showing(), water);
    EXPECT_TRUE(waiting().isEmpty());
    runFor(1s);
    EXPECT_TRUE(controller->model().content()->offersHadBreak);
    controller->actions().done();
    settle();
    // Stretch, not shown again, leaves no event; only Water's answer is recorded.
    EXPECT_EQ(committedEvents(), QList { event(water, "done", at(9, 20)) });
}

TEST_F(ReminderRoadTest, LeavingDuringATimedBreakHandsBackOnlyTheWaitingAlertsAndTheBreakStillCounts)
{
    settings().setAlertAutoHide(AlertAutoHide::Never);
    // Breathe has a 60-second timed break, started at 09:00:02.
    const qint64 breathe = add(QStringLiteral("Breathe"), { 9, 0 }, 30, false, 60);
    const qint64 water = add(QStringLiteral("Water"));
    runUntil(at(9, 0, 2));
    ASSERT_EQ(showing(), breathe);
    controller->actions().start();
    runFor(3s);
    ASSERT_TRUE(controller->queue().isBreakRunning());

    runUntil(at(9, 0, 30));
    // Leaving during the break holds only Water; the running break and its alert stay.
    presenceBecomes(Presence::away());
    EXPECT_EQ(showing(), breathe);
    EXPECT_TRUE(controller->queue().isBreakRunning());
    ASSERT_EQ(keptIds(), QList { water });
    EXPECT_EQ(scheduler->kept()[0].missedAt, at(9, 0));

    // The 60-second break ends about 09:01:02, so by 09:01:03 Breathe is gone and recorded as done
    // despite the absence.
    runUntil(at(9, 1, 3));
    EXPECT_EQ(showing(), 0);
    EXPECT_EQ(committedEvents(), QList { event(breathe, "done", at(9, 0)) });

    runUntil(at(9, 5));
    // After the return at 09:05, Water shows at 09:06 with its 09:00 due time.
    presenceBecomes(Presence::present());
    runUntil(at(9, 6));
    EXPECT_EQ(showing(), water);
    EXPECT_EQ(controller->queue().current->missedAt, at(9, 0));
}

TEST_F(ReminderRoadTest, SwitchingOffAReminderTakesItsAlertDownWithoutARecordAndOutOfTheSchedule)
{
    settings().setAlertAutoHide(AlertAutoHide::Never);
    const qint64 stretch = add(QStringLiteral("Stretch"));
    const qint64 water = add(QStringLiteral("Water"));
    runUntil(at(9, 0, 2));
    ASSERT_EQ(showing(), stretch);

    // Switching a reminder off and saving takes its alert down within two seconds and records
    // nothing.
    context().findReminder(stretch)->setIsOn(false);
    ASSERT_TRUE(context().save());
    runFor(2s);
    EXPECT_EQ(showing(), water);
    EXPECT_TRUE(waiting().isEmpty());
    EXPECT_TRUE(committedEvents().isEmpty());
    ASSERT_TRUE(scheduler->upcoming());
    ASSERT_EQ(scheduler->upcoming()->items.size(), 1);
    // Only Water remains in the upcoming schedule.
    EXPECT_EQ(scheduler->upcoming()->items[0].id, water);
}

TEST_F(ReminderRoadTest, PauseWithdrawsWhatShowsAsExpiredAndNothingFiresUntilItsEnd)
{
    settings().setAlertAutoHide(AlertAutoHide::Never);
    const qint64 stretch = add(QStringLiteral("Stretch"));
    const qint64 water = add(QStringLiteral("Water"));
    runUntil(at(9, 0, 2));
    ASSERT_EQ(showing(), stretch);

    runUntil(at(9, 1));
    // Pausing at 09:01 until 10:00 withdraws both alerts and records each as expired with its
    // 09:00 slot.
    scheduler->pause(at(10, 0));
    EXPECT_TRUE(controller->queue().isEmpty());
    // The pause's start is reported once, and its end at 10:00 a second time.
    EXPECT_EQ(pauseChanges, 1);
    const QList expired { event(stretch, "expired", at(9, 0)), event(water, "expired", at(9, 0)) };
    EXPECT_EQ(committedEvents(), expired);

    runUntil(at(9, 59, 59));
    EXPECT_EQ(showing(), 0);
    EXPECT_FALSE(panel.visible);
    EXPECT_TRUE(scheduler->isPaused());
    runUntil(at(10, 0));
    EXPECT_FALSE(scheduler->isPaused());
    EXPECT_EQ(pauseChanges, 2);
    // A regular time on the pause's end is not shown.
    EXPECT_EQ(showing(), 0);
    // The 10:00 slot coincides with the pause's end and is skipped; the next wake is 10:30.
    EXPECT_EQ(scheduler->wakeTime(), at(10, 30));
    runUntil(at(10, 30));
    EXPECT_EQ(showing(), stretch);
    // At 10:30 both fire again in creation order, and no new events are recorded.
    EXPECT_EQ(waiting(), QList { water });
    EXPECT_EQ(committedEvents(), expired);
}

TEST_F(ReminderRoadTest, PauseDuringTheReturnWaitDiscardsHeldAlertsWithoutATrace)
{
    settings().setAlertAutoHide(AlertAutoHide::Never);
    add(QStringLiteral("Stretch"));
    runUntil(at(9, 0, 2));
    presenceBecomes(Presence::away());
    runUntil(at(9, 5));
    // The return at 09:05 starts a wait until 09:06; the pause at 09:05:30 falls inside it.
    presenceBecomes(Presence::present());
    runUntil(at(9, 5, 30));
    scheduler->pause(at(10, 0));
    runUntil(at(9, 20));
    EXPECT_EQ(showing(), 0);
    EXPECT_TRUE(scheduler->kept().isEmpty());
    // The held alert is dropped: nothing shows, nothing is kept and no event is stored.
    EXPECT_TRUE(committedEvents().isEmpty());
}

} // namespace

#include "SchedulerFixture.h"
#include "Support/CaseName.h"
#include "Support/SleepRecordingVfs.h"
#include "Support/UnreadableStoreTable.h"

#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

using Item = ReminderUpcoming::Item;

Item item(qint64 id, const QString &title, bool skipsWhenAway = false)
{
    Item result;
    result.id = id;
    result.title = title;
    result.skipsWhenAway = skipsWhenAway;
    return result;
}

class ReminderSchedulerTest : public SchedulerFixture
{
};

// --- the working day ---------------------------------------------------------

TEST_F(ReminderSchedulerTest, AlertsDueTogetherFireAsOneGroupThroughTheDay)
{
    add(ReminderRecipe(QStringLiteral("Look away")).interval(30));
    add(ReminderRecipe(QStringLiteral("Blink")).interval(30));
    add(ReminderRecipe(QStringLiteral("Stretch")).minute(10).interval(45));
    ReminderScheduler &s = started();

    ASSERT_TRUE(s.upcoming());
    EXPECT_EQ(s.upcoming()->fireDate, at(9, 0));
    EXPECT_EQ(s.upcoming()->title(), QStringLiteral("Look away \u00B7 Blink"));

    clock.advanceTo(at(9, 59));
    ASSERT_EQ(presenter.presented.size(), 4);
    EXPECT_EQ(presenter.presented[0].fireDate, at(9, 0));
    EXPECT_EQ(titles(presenter.presented[0]), QStringList({ "Look away", "Blink" }));
    EXPECT_EQ(presenter.presented[1].fireDate, at(9, 10));
    EXPECT_EQ(titles(presenter.presented[1]), QStringList({ "Stretch" }));
    EXPECT_EQ(presenter.presented[2].fireDate, at(9, 30));
    EXPECT_EQ(presenter.presented[3].fireDate, at(9, 55));

    // After the working day nothing fires until tomorrow's hours open.
    clock.advanceTo(at(23, 0));
    EXPECT_EQ(presenter.presented.last().fireDate, at(16, 40));
    ASSERT_TRUE(s.upcoming());
    EXPECT_EQ(s.upcoming()->fireDate, wall(berlin, 2026, 6, 17, 9, 0));
}

TEST_F(ReminderSchedulerTest, SecondStartChangesNothing)
{
    add(ReminderRecipe(QStringLiteral("Look away")));
    started();
    const int timers = clock.pendingTimers();
    EXPECT_EQ(timers, 2); // fire timer and minute ticker
    scheduler().start();
    EXPECT_EQ(clock.pendingTimers(), timers);
}

TEST_F(ReminderSchedulerTest, NothingSwitchedOnArmsNoFireTimer)
{
    Reminder *r = add(ReminderRecipe(QStringLiteral("Look away")));
    r->setIsOn(false);
    save();
    ReminderScheduler &s = started();
    EXPECT_FALSE(s.upcoming());
    EXPECT_FALSE(s.wakeTime());
    EXPECT_EQ(clock.pendingTimers(), 1); // the minute ticker only
}

TEST_F(ReminderSchedulerTest, MinuteTickerPublishesSecondZeroOfEachMinute)
{
    clock.jumpWallClock(at(8, 0, 25));
    ReminderScheduler &s = started();
    QSignalSpy spy(&s, &ReminderScheduler::nowChanged);
    clock.advance(34s);
    EXPECT_EQ(spy.count(), 0);
    clock.advance(1s);
    EXPECT_EQ(s.now(), at(8, 1));
    clock.advance(60s);
    EXPECT_EQ(s.now(), at(8, 2));
    EXPECT_EQ(spy.count(), 2);
}

// --- firing ------------------------------------------------------------------

struct LatenessCase
{
    int secondsLate;
    bool handled;
};

class LatenessTest : public SchedulerFixture, public ::testing::WithParamInterface<LatenessCase>
{
};

TEST_P(LatenessTest, AlertMoreThanAMinuteLateIsDropped)
{
    add(ReminderRecipe(QStringLiteral("Look away")).skipsWhenAway(false));
    add(ReminderRecipe(QStringLiteral("Walk")).skipsWhenAway(true));
    ReminderScheduler &s = started();
    clock.advanceTo(at(8, 50));
    // The machine woke late: the wall clock is ahead when the timer runs.
    clock.jumpWallClock(clock.now().addSecs(GetParam().secondsLate));
    presence = Presence::away();
    clock.advance(10min);

    EXPECT_EQ(s.kept().size(), GetParam().handled ? 1 : 0);
    EXPECT_EQ(context().fetchEvents().size(), GetParam().handled ? 1 : 0);
    ASSERT_TRUE(s.upcoming());
    EXPECT_EQ(s.upcoming()->fireDate, at(9, 30));
}

INSTANTIATE_TEST_SUITE_P(Lateness, LatenessTest,
    ::testing::Values(LatenessCase { 60, true }, LatenessCase { 61, false }),
    [](const auto &info) { return std::to_string(info.param.secondsLate) + "sLate"; });

// --- a reschedule that runs after a due time, before its wake -----------------
//
// Saves reach the scheduler through two queued hops, and the loop delivers
// posted events before the fire timer's wake: a save made just before a due
// time, behind work that runs past it, reschedules after the time has come
// but before the wake has run. The alert due then must still come, through
// the same rules as a wake.

enum class AtDue {
    Answer, // an answer to an earlier alert is saved
    SwitchOff, // "Stretch" is switched off and saved
    Delete, // "Stretch" is deleted and saved
    Pause, // the user pauses reminders
    SameMillisecondTimer, // a timer due in the same millisecond saves first
    ClockSetForward, // the wall clock is set past the due time
};

struct DueCase
{
    const char *name;
    AtDue what;
    // How far past the due time the reschedule runs (for a clock set: where
    // the clock is set to).
    std::chrono::milliseconds late;
    Presence presence;
    QStringList shown; // the alert presented for 09:00; empty: none
    int kept;
    QTime next;
};

class DueBeforeWakeTest : public SchedulerFixture, public ::testing::WithParamInterface<DueCase>
{
protected:
    // An answer to the alert of 08:30, not yet saved.
    void answerEarlierAlert(Reminder *reminder)
    {
        ReminderEvent answer
            = ReminderEvent::make(*reminder, at(8, 30), ReminderEvent::Outcome::Done, clock.now());
        context().insert(answer);
    }
};

TEST_P(DueBeforeWakeTest, AlertDueBeforeTheRescheduleIsHandledOnce)
{
    const DueCase &c = GetParam();
    Reminder *look = add(ReminderRecipe(QStringLiteral("Look away")));
    Reminder *stretch = add(ReminderRecipe(QStringLiteral("Stretch")));
    ReminderScheduler &s = started();
    presence = c.presence;
    const QDateTime due = at(9, 0);
    clock.advanceTo(due.addMSecs(-13));

    switch (c.what) {
    case AtDue::SameMillisecondTimer:
        // Started before the fire timer is armed again, so it runs first; the
        // loop then delivers its save before the fire timer's wake.
        clock.start(13ms, [&] {
            answerEarlierAlert(look);
            save();
        });
        s.reschedule();
        break;
    case AtDue::ClockSetForward:
        clock.jumpWallClock(due.addMSecs(c.late.count()));
        emit watcher.clockChanged();
        break;
    case AtDue::Pause:
        clock.stall(13ms + c.late);
        s.pause(at(10, 0));
        break;
    default:
        // Saved before the due time; the loop is busy until past it.
        if (c.what == AtDue::Answer)
            answerEarlierAlert(look);
        else if (c.what == AtDue::SwitchOff)
            stretch->setIsOn(false);
        else
            context().remove(stretch);
        EXPECT_TRUE(context().save());
        clock.stall(13ms + c.late);
        break;
    }
    settle();
    clock.runDue(); // the wake, late
    clock.advanceTo(at(9, 29));

    QList<ReminderUpcoming> forDue;
    for (const ReminderUpcoming &upcoming : presenter.presented) {
        if (upcoming.fireDate == due)
            forDue.append(upcoming);
    }
    if (c.shown.isEmpty()) {
        EXPECT_TRUE(forDue.isEmpty());
    } else {
        ASSERT_EQ(forDue.size(), 1);
        EXPECT_EQ(titles(forDue[0]), c.shown);
    }
    ASSERT_EQ(s.kept().size(), c.kept);
    for (const Item &held : s.kept())
        EXPECT_EQ(held.missedAt, due);
    ASSERT_TRUE(s.upcoming());
    EXPECT_EQ(s.upcoming()->fireDate, at(c.next.hour(), c.next.minute()));
}

const QStringList both { QStringLiteral("Look away"), QStringLiteral("Stretch") };
const QStringList lookOnly { QStringLiteral("Look away") };
const Presence present = Presence::present();

INSTANTIATE_TEST_SUITE_P(Table, DueBeforeWakeTest,
    ::testing::Values(DueCase { "save lands 5 ms late", AtDue::Answer, 5ms, present, both, 0, QTime(9, 30) },
        DueCase { "same millisecond timer saves first", AtDue::SameMillisecondTimer, 0ms, present, both, 0,
            QTime(9, 30) },
        DueCase { "away holds it", AtDue::Answer, 5ms, Presence::away(), {}, 2, QTime(9, 30) },
        DueCase { "switched off in the save", AtDue::SwitchOff, 5ms, present, lookOnly, 0, QTime(9, 30) },
        DueCase { "deleted in the save", AtDue::Delete, 5ms, present, lookOnly, 0, QTime(9, 30) },
        DueCase { "pause wins", AtDue::Pause, 5ms, present, {}, 0, QTime(10, 30) },
        DueCase { "save lands a minute late", AtDue::Answer, 60s, present, both, 0, QTime(9, 30) },
        DueCase { "save lands over a minute late", AtDue::Answer, 61s, present, {}, 0, QTime(9, 30) },
        DueCase { "clock set just past it", AtDue::ClockSetForward, 5s, present, {}, 0, QTime(9, 30) },
        DueCase { "clock set far past it", AtDue::ClockSetForward, 40min, present, {}, 0, QTime(10, 0) }),
    CaseName());

TEST_F(ReminderSchedulerTest, DeletedAndSwitchedOffRemindersAreDroppedWhenDue)
{
    Reminder *deleted = add(ReminderRecipe(QStringLiteral("Gone")));
    Reminder *off = add(ReminderRecipe(QStringLiteral("Off")));
    add(ReminderRecipe(QStringLiteral("Stays")));
    ReminderScheduler &s = started();
    ASSERT_EQ(s.upcoming()->items.size(), 3);
    // Changed without a save: the scheduler has not seen it yet.
    context().remove(deleted);
    off->setIsOn(false);
    clock.advanceTo(at(9, 0));
    ASSERT_EQ(presenter.presented.size(), 1);
    EXPECT_EQ(titles(presenter.presented[0]), QStringList({ "Stays" }));
}

TEST_F(ReminderSchedulerTest, AwayCountsSkippingRemindersAsBreaksAndCommitsThem)
{
    Reminder *walk = add(ReminderRecipe(QStringLiteral("Walk")).skipsWhenAway(true));
    add(ReminderRecipe(QStringLiteral("Drink")).skipsWhenAway(false));
    ReminderScheduler &s = started();
    presence = Presence::away();
    clock.advanceTo(at(9, 0, 5));

    EXPECT_FALSE(context().hasChanges());
    const QList<ReminderEvent> events = context().fetchEvents();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].reminderId, walk->id());
    EXPECT_EQ(events[0].outcome(), ReminderEvent::Outcome::BreakTaken);
    EXPECT_EQ(events[0].fireDate, at(9, 0));
    EXPECT_EQ(events[0].respondedAt, at(9, 0));
    ASSERT_EQ(s.kept().size(), 1);
    EXPECT_EQ(s.kept()[0].title, QStringLiteral("Drink"));
    EXPECT_EQ(s.kept()[0].keptReason, KeptReason::Away);
    EXPECT_EQ(s.kept()[0].missedAt, at(9, 0));
    EXPECT_TRUE(presenter.presented.isEmpty());
}

TEST_F(ReminderSchedulerTest, SaveWhilePresentingDoesNotReenterAndIsSeenAfterwards)
{
    add(ReminderRecipe(QStringLiteral("Look away")).interval(60));
    ReminderScheduler &s = started();
    int reschedulesDuringPresent = 0;
    presenter.onPresent = [&](const ReminderUpcoming &) {
        QSignalSpy spy(&s, &ReminderScheduler::upcomingChanged);
        add(ReminderRecipe(QStringLiteral("Stretch")).minute(20).interval(60));
        reschedulesDuringPresent = int(spy.count());
    };
    clock.advanceTo(at(9, 0));
    presenter.onPresent = nullptr;
    // settle() inside the presenter delivered the queued save only once the
    // firing had finished; the new reminder is due next.
    settle();
    EXPECT_EQ(reschedulesDuringPresent, 0);
    ASSERT_TRUE(s.upcoming());
    EXPECT_EQ(s.upcoming()->fireDate, at(9, 20));
}

// --- holding and release --------------------------------------------------

struct HoldCase
{
    const char *name;
    Presence presence;
    bool focus;
    KeptReason reason;
};

class HoldTest : public SchedulerFixture, public ::testing::WithParamInterface<HoldCase>
{
};

TEST_P(HoldTest, HeldAlertReturnsAMinuteAfterPresenceReturns)
{
    add(ReminderRecipe(QStringLiteral("Look away")).interval(30));
    ReminderScheduler &s = started();
    presence = GetParam().presence;
    s.setHoldingReminders(GetParam().focus);
    clock.advanceTo(at(9, 0));
    ASSERT_EQ(s.kept().size(), 1);
    EXPECT_EQ(s.kept()[0].keptReason, GetParam().reason);
    EXPECT_TRUE(presenter.presented.isEmpty());

    clock.advanceTo(at(9, 4));
    presence = Presence::present();
    if (GetParam().focus) {
        // The end of a focus phase while present releases at once.
        s.setHoldingReminders(false);
    } else {
        s.presenceDidChange(presence);
        clock.advance(59s);
        EXPECT_TRUE(presenter.presented.isEmpty());
        clock.advance(1s);
    }
    ASSERT_EQ(presenter.presented.size(), 1);
    const ReminderUpcoming &released = presenter.presented[0];
    EXPECT_EQ(released.fireDate, GetParam().focus ? at(9, 4) : at(9, 5));
    ASSERT_EQ(released.items.size(), 1);
    EXPECT_EQ(released.items[0].missedAt, at(9, 0));
    EXPECT_EQ(released.items[0].keptReason, GetParam().reason);
    EXPECT_TRUE(s.kept().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Reasons, HoldTest,
    ::testing::Values(HoldCase { "focus", Presence::present(), true, KeptReason::Focus },
        HoldCase { "call", Presence::busy(Presence::Busy::Call), false, KeptReason::Call },
        HoldCase {
            "presentation", Presence::busy(Presence::Busy::Presentation), false, KeptReason::Presentation },
        HoldCase { "away", Presence::away(), false, KeptReason::Away }),
    CaseName());

struct ReleaseGapCase
{
    int minute;
    int second;
    bool shown;
};

class ReleaseGapTest : public SchedulerFixture, public ::testing::WithParamInterface<ReleaseGapCase>
{
};

TEST_P(ReleaseGapTest, HeldAlertIsDroppedWhenItsNextTimeIsLessThanHalfAnIntervalAway)
{
    add(ReminderRecipe(QStringLiteral("Look away")).interval(30));
    ReminderScheduler &s = started();
    presence = Presence::away();
    clock.advanceTo(at(9, 0));
    ASSERT_EQ(s.kept().size(), 1);

    const QDateTime release = at(9, GetParam().minute, GetParam().second);
    clock.advanceTo(release.addSecs(-60));
    presence = Presence::present();
    s.presenceDidChange(presence);
    clock.advanceTo(release);
    EXPECT_EQ(presenter.presented.size(), GetParam().shown ? 1 : 0);
    EXPECT_TRUE(s.kept().isEmpty());
    EXPECT_TRUE(context().fetchEvents().isEmpty());
}

// Slots every 30 minutes: released 15 minutes before the next one is shown.
INSTANTIATE_TEST_SUITE_P(Gaps, ReleaseGapTest,
    ::testing::Values(ReleaseGapCase { 10, 0, true }, ReleaseGapCase { 15, 0, true },
        ReleaseGapCase { 15, 1, false }, ReleaseGapCase { 20, 0, false }),
    [](const auto &info) {
        return "At09_" + std::to_string(info.param.minute) + "_" + std::to_string(info.param.second);
    });

TEST_F(ReminderSchedulerTest, LeavingDuringTheWaitCancelsTheRelease)
{
    add(ReminderRecipe(QStringLiteral("Look away")).interval(60));
    ReminderScheduler &s = started();
    presence = Presence::away();
    clock.advanceTo(at(9, 0));

    presence = Presence::present();
    s.presenceDidChange(presence);
    clock.advance(30s);
    presence = Presence::away();
    s.presenceDidChange(presence);
    clock.advance(5min);
    EXPECT_TRUE(presenter.presented.isEmpty());

    presence = Presence::present();
    s.presenceDidChange(presence);
    clock.advance(59s);
    EXPECT_TRUE(presenter.presented.isEmpty());
    // Busy when the wait ends (a call began unnoticed): still held.
    presence = Presence::busy(Presence::Busy::Call);
    clock.advance(1s);
    EXPECT_TRUE(presenter.presented.isEmpty());
    EXPECT_EQ(s.kept().size(), 1);
}

TEST_F(ReminderSchedulerTest, HandBackHoldsWithTheEarlierTimeAndRecordsBreaks)
{
    Reminder *drink = add(ReminderRecipe(QStringLiteral("Drink")));
    Reminder *walk = add(ReminderRecipe(QStringLiteral("Walk")).skipsWhenAway(true));
    ReminderScheduler &s = started();
    clock.advanceTo(at(9, 2));

    Item heldForCall = item(drink->id(), QStringLiteral("Drink"));
    heldForCall.missedAt = at(8, 30);
    heldForCall.keptReason = KeptReason::Call;
    s.keepWhileBusy({ heldForCall }, Presence::Busy::Presentation);
    ASSERT_EQ(s.kept().size(), 1);
    EXPECT_EQ(s.kept()[0].keptReason, KeptReason::Call);

    Item walkAlert = item(walk->id(), QStringLiteral("Walk"), true);
    walkAlert.missedAt = at(9, 0);
    Item drinkAlert = heldForCall;
    s.keepAfterAway({ drinkAlert, walkAlert });
    ASSERT_EQ(s.kept().size(), 1);
    EXPECT_EQ(s.kept()[0].missedAt, at(8, 30));
    EXPECT_EQ(s.kept()[0].keptReason, KeptReason::Away);
    const QList<ReminderEvent> events = context().fetchEvents();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].fireDate, at(9, 0));
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(ReminderSchedulerTest, SwitchedOffHeldReminderIsDroppedAtRelease)
{
    Reminder *off = add(ReminderRecipe(QStringLiteral("Off")).interval(60));
    add(ReminderRecipe(QStringLiteral("On")).interval(60));
    ReminderScheduler &s = started();
    presence = Presence::away();
    clock.advanceTo(at(9, 0));
    ASSERT_EQ(s.kept().size(), 2);
    off->setIsOn(false);
    save();
    presence = Presence::present();
    s.presenceDidChange(presence);
    clock.advance(1min);
    ASSERT_EQ(presenter.presented.size(), 1);
    EXPECT_EQ(titles(presenter.presented[0]), QStringList({ "On" }));
}

// --- snooze and pause ------------------------------------------------------

TEST_F(ReminderSchedulerTest, SnoozeReplacesTheFireDateOnceThenRegularTimesReturn)
{
    Reminder *r = add(ReminderRecipe(QStringLiteral("Blink")).interval(5));
    ReminderScheduler &s = started();
    clock.advanceTo(at(9, 0, 20));
    ASSERT_EQ(presenter.presented.size(), 1);

    s.snooze(r->id(), 10min);
    EXPECT_EQ(s.upcoming()->fireDate, at(9, 10, 20));
    clock.advanceTo(at(9, 10));
    EXPECT_EQ(presenter.presented.size(), 1); // 09:05 did not fire
    clock.advanceTo(at(9, 10, 20));
    ASSERT_EQ(presenter.presented.size(), 2);
    EXPECT_EQ(presenter.presented[1].fireDate, at(9, 10, 20));
    EXPECT_TRUE(s.snoozes().isEmpty());
    EXPECT_EQ(s.upcoming()->fireDate, at(9, 15));

    // A second snooze replaces the first, earlier or later.
    s.snooze(r->id(), 10min);
    s.snooze(r->id(), 2min);
    EXPECT_EQ(s.upcoming()->fireDate, at(9, 12, 20));
}

TEST_F(ReminderSchedulerTest, SnoozeOfASwitchedOffReminderVanishes)
{
    Reminder *r = add(ReminderRecipe(QStringLiteral("Blink")).interval(60));
    ReminderScheduler &s = started();
    s.snooze(r->id(), 5min);
    EXPECT_EQ(s.snoozes().size(), 1);
    r->setIsOn(false);
    save();
    EXPECT_TRUE(s.snoozes().isEmpty());
    r->setIsOn(true);
    save();
    EXPECT_EQ(s.upcoming()->fireDate, at(9, 0));
}

TEST_F(ReminderSchedulerTest, PauseWithdrawsSuppressesAndResumesAtItsEnd)
{
    Reminder *blink = add(ReminderRecipe(QStringLiteral("Blink")).interval(30));
    Reminder *walk = add(ReminderRecipe(QStringLiteral("Walk")).minute(5).interval(60));
    ReminderScheduler &s = started();
    int pauseChanges = 0;
    s.onPauseChange = [&] { ++pauseChanges; };
    presence = Presence::away();
    clock.advanceTo(at(9, 1));
    ASSERT_EQ(s.kept().size(), 1);
    s.snooze(blink->id(), 3min); // 09:04, before the end: dropped
    s.snooze(walk->id(), 90min); // 10:31, after the end: kept

    presence = Presence::present();
    s.pause(at(10, 0));
    EXPECT_EQ(pauseChanges, 1);
    EXPECT_EQ(s.pauseStartedAt(), at(9, 1));
    EXPECT_EQ(s.pausedUntil(), at(10, 0));
    EXPECT_EQ(presenter.dismissals, 1);
    EXPECT_TRUE(s.kept().isEmpty());
    EXPECT_EQ(s.snoozes().keys(), QList<qint64>({ walk->id() }));
    // The slot exactly at the end is not shown.
    EXPECT_EQ(s.upcoming()->fireDate, at(10, 30));
    EXPECT_EQ(s.wakeTime(), at(10, 0));

    s.presenceDidChange(presence); // nothing held any more: no release
    clock.advanceTo(at(10, 0));
    EXPECT_TRUE(presenter.presented.isEmpty());
    EXPECT_FALSE(s.pausedUntil());
    EXPECT_FALSE(s.pauseStartedAt());
    EXPECT_EQ(pauseChanges, 2);
    EXPECT_EQ(s.wakeTime(), at(10, 30));

    clock.advanceTo(at(10, 31));
    ASSERT_EQ(presenter.presented.size(), 2);
    EXPECT_EQ(titles(presenter.presented[0]), QStringList({ "Blink" }));
    EXPECT_EQ(titles(presenter.presented[1]), QStringList({ "Walk" }));
    EXPECT_EQ(presenter.presented[1].fireDate, at(10, 31));
}

TEST_F(ReminderSchedulerTest, ResumeEndsAPauseEarly)
{
    add(ReminderRecipe(QStringLiteral("Blink")).interval(10));
    ReminderScheduler &s = started();
    clock.advanceTo(at(9, 0, 30));
    s.pause(at(10, 0));
    clock.advanceTo(at(9, 20, 30));
    EXPECT_EQ(presenter.presented.size(), 1);
    int pauseChanges = 0;
    s.onPauseChange = [&] { ++pauseChanges; };
    s.resume();
    EXPECT_EQ(pauseChanges, 1);
    EXPECT_FALSE(s.pausedUntil());
    EXPECT_EQ(s.upcoming()->fireDate, at(9, 30));
}

// --- clock, zone and settings changes ----------------------------------------

TEST_F(ReminderSchedulerTest, ClockJumpReschedulesFromTheNewTime)
{
    add(ReminderRecipe(QStringLiteral("Look away")).interval(30));
    ReminderScheduler &s = started();
    clock.advanceTo(at(9, 10));
    clock.jumpWallClock(at(10, 10));
    emit watcher.clockChanged();
    EXPECT_EQ(s.now(), at(10, 10));
    EXPECT_EQ(s.upcoming()->fireDate, at(10, 30));
    clock.advance(20min);
    ASSERT_EQ(presenter.presented.size(), 2);
    EXPECT_EQ(presenter.presented[1].fireDate, at(10, 30));
}

// The sleep is measured on a clock the wall clock's sets do not move: set
// back unnoticed (no clock-set notice), the wake comes before the alert's
// time by the wall clock, which is read again then.
TEST_F(ReminderSchedulerTest, WakeBeforeTheDueTimeWaitsForItOnAClockSetBackUnnoticed)
{
    add(ReminderRecipe(QStringLiteral("Look away")).interval(30));
    ReminderScheduler &s = started();
    clock.advanceTo(at(8, 30));
    clock.jumpWallClock(at(7, 30)); // an hour back, and nobody said so
    clock.advance(30min); // the sleep armed at 08:30 ends at 08:00 by the wall clock

    EXPECT_TRUE(presenter.presented.isEmpty());
    EXPECT_EQ(s.wakeTime(), at(9, 0));
    ASSERT_TRUE(s.upcoming());
    EXPECT_EQ(s.upcoming()->fireDate, at(9, 0));

    clock.advanceTo(at(8, 59, 59));
    EXPECT_TRUE(presenter.presented.isEmpty());
    clock.advanceTo(at(9, 1));
    ASSERT_EQ(presenter.presented.size(), 1);
    EXPECT_EQ(presenter.presented[0].fireDate, at(9, 0));
    clock.advanceTo(at(9, 29));
    EXPECT_EQ(presenter.presented.size(), 1);
    EXPECT_EQ(s.upcoming()->fireDate, at(9, 30));
}

TEST_F(ReminderSchedulerTest, ClockSetPastThePauseEndEndsThePause)
{
    add(ReminderRecipe(QStringLiteral("Look away")).interval(30));
    ReminderScheduler &s = started();
    s.pause(at(9, 0));
    clock.jumpWallClock(at(9, 40));
    emit watcher.clockChanged();
    EXPECT_FALSE(s.pausedUntil());
    EXPECT_EQ(s.upcoming()->fireDate, at(10, 0));
}

TEST_F(ReminderSchedulerTest, TimeZoneChangeMovesTheNextAlertToTheNewZone)
{
    add(ReminderRecipe(QStringLiteral("Look away")).interval(60));
    ReminderScheduler &s = started();
    EXPECT_EQ(s.upcoming()->fireDate, QDateTime(QDate(2026, 6, 16), QTime(7, 0), Qt::UTC));
    zone = Calendar::forZone(QStringLiteral("Europe/London"));
    emit watcher.timeZoneChanged();
    EXPECT_EQ(s.upcoming()->fireDate, QDateTime(QDate(2026, 6, 16), QTime(8, 0), Qt::UTC));
    clock.advanceTo(QDateTime(QDate(2026, 6, 16), QTime(8, 0), Qt::UTC));
    ASSERT_EQ(presenter.presented.size(), 1);
}

TEST_F(ReminderSchedulerTest, WorkingHoursChangeReschedulesEachTime)
{
    add(ReminderRecipe(QStringLiteral("Look away")).interval(60));
    ReminderScheduler &s = started();
    WorkingHours hours;
    hours.start = { 8, 30 };
    settings.setWorkingHours(hours);
    settle();
    EXPECT_EQ(s.upcoming()->fireDate, at(9, 0));
    hours.start = { 10, 0 };
    settings.setWorkingHours(hours);
    settle();
    EXPECT_EQ(s.upcoming()->fireDate, at(10, 0));
}

TEST_F(ReminderSchedulerTest, DstMorningInBerlinKeepsElapsedIntervals)
{
    // Sunday 29 March 2026: 02:00 CET becomes 03:00 CEST. Sunday is a day off,
    // so a private reminder runs all day.
    clock.jumpWallClock(wall(berlin, 2026, 3, 29, 0, 30));
    add(ReminderRecipe(QStringLiteral("Breathe")).hour(0).interval(60).kind(ReminderKind::Private));
    started();
    clock.advanceTo(wall(berlin, 2026, 3, 29, 5, 30));

    QList<int> hours;
    for (const ReminderUpcoming &upcoming : presenter.presented)
        hours.append(berlin.hour(upcoming.fireDate));
    // One hour of elapsed time apart each: 02:00 does not exist.
    EXPECT_EQ(hours, QList<int>({ 1, 3, 4, 5 }));
    ASSERT_EQ(presenter.presented.size(), 4);
    EXPECT_EQ(presenter.presented[0].fireDate.secsTo(presenter.presented[1].fireDate), 3600);
}

TEST_F(ReminderSchedulerTest, PresenterGoneLosesTheAlertQuietly)
{
    add(ReminderRecipe(QStringLiteral("Look away")).interval(60));
    ReminderScheduler &s = started();
    auto gone = std::make_unique<FakeAlertPresenter>();
    s.setPresenter(gone.get(), gone.get());
    gone.reset();
    EXPECT_EQ(s.presenter(), nullptr);
    clock.advanceTo(at(9, 0));
    EXPECT_TRUE(s.kept().isEmpty());
    EXPECT_EQ(s.upcoming()->fireDate, at(10, 0));
}

// --- a store that cannot be read ----------------------------------------------

// A failed read of the reminders is not "no reminders": the planned alert
// stays armed and is shown, and the ticker's next wake reads again.
TEST_F(ReminderSchedulerTest, FailedReadKeepsThePlannedAlertAndReadsAgainAtTheNextWake)
{
    add(ReminderRecipe(QStringLiteral("Look away")));
    ReminderScheduler &s = started();
    ASSERT_EQ(s.wakeTime(), at(9, 0));

    UnreadableStoreTable unreadable(container->storeFilePath(), "reminders");
    ASSERT_TRUE(unreadable.isHidden());
    clock.advanceTo(at(8, 30));
    s.reschedule(); // as after a save or a clock change
    EXPECT_TRUE(context().lastReadFailed());
    ASSERT_TRUE(s.upcoming());
    EXPECT_EQ(s.upcoming()->fireDate, at(9, 0));
    EXPECT_EQ(s.wakeTime(), at(9, 0));

    clock.advanceTo(at(9, 0));
    ASSERT_EQ(presenter.presented.size(), 1);
    EXPECT_EQ(titles(presenter.presented[0]), QStringList({ "Look away" }));
    EXPECT_EQ(presenter.dismissals, 0);
    // Nothing further is known until the store reads again.
    EXPECT_FALSE(s.upcoming());
    EXPECT_FALSE(s.wakeTime());

    clock.advanceTo(at(9, 5));
    EXPECT_FALSE(s.upcoming());
    unreadable.restore();
    clock.advance(1min); // the minute ticker wakes and reads again
    ASSERT_TRUE(s.upcoming());
    EXPECT_EQ(s.upcoming()->fireDate, at(9, 30));
    EXPECT_EQ(s.wakeTime(), at(9, 30));
    clock.advanceTo(at(9, 30));
    EXPECT_EQ(presenter.presented.size(), 2);
}

// A planned alert already past when the read fails is not shown again; the
// next successful read finds the next one.
TEST_F(ReminderSchedulerTest, FailedReadAfterAFireArmsNothingStaleAndRecovers)
{
    add(ReminderRecipe(QStringLiteral("Look away")));
    ReminderScheduler &s = started();
    UnreadableStoreTable unreadable(container->storeFilePath(), "reminders");
    ASSERT_TRUE(unreadable.isHidden());
    clock.jumpWallClock(at(9, 20)); // the clock was set forward past 09:00
    s.reschedule();
    EXPECT_FALSE(s.upcoming());
    EXPECT_FALSE(s.wakeTime());
    EXPECT_TRUE(presenter.presented.isEmpty());
    unreadable.restore();
    clock.advance(1min);
    ASSERT_TRUE(s.upcoming());
    EXPECT_EQ(s.upcoming()->fireDate, at(9, 30));
}

} // namespace

namespace {

class ReminderSchedulerLockedStoreTest : public RecordingSleeps, public SchedulerFixture
{
};

} // namespace

// Another process holding the store's write lock costs the scheduler one
// short wait when many breaks come due at once, not one wait per break; the
// breaks are kept in memory and show in every read meanwhile.
TEST_F(ReminderSchedulerLockedStoreTest, BreaksDueTogetherWaitForTheLockOnlyOnceAndBriefly)
{
    for (int i = 0; i < 8; ++i)
        add(ReminderRecipe(QStringLiteral("Walk %1").arg(i)).skipsWhenAway(true));
    started();
    presence = Presence::away();
    sqlite3 *blocker = nullptr;
    ASSERT_EQ(sqlite3_open(container->storeFilePath().toUtf8().constData(), &blocker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    sleeps.takeMs();

    clock.advanceTo(at(9, 0, 5));

    EXPECT_LE(sleeps.takeMs(), 50);
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(context().fetchEvents().size(), 8);
    EXPECT_TRUE(context().writesFailing());
    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
}

/*
 * Tests that StoreWait keeps retrying to open a store while another program holds it, tells the
 * user once when the wait grows long, and ends with a single `ended` signal carrying Opened,
 * Stopped or Failed. The fixture drives it with a ManualClock, so retries fall due only when a
 * test advances time. Its `tryOpen` callback answers Held for the first `heldTries` calls and then
 * whatever `then` holds. QSignalSpy objects count `noticeDue` and `ended`, and `pendingTimers`
 * confirms that nothing is left scheduled once the wait is over.
 */
#include "Services/StoreWait.h"

#include "Support/ManualClock.h"

#include <QMetaEnum>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

using namespace std::chrono_literals;

// "Stopped" rather than a byte dump in a failure.
static void PrintTo(StoreWait::State state, std::ostream *os)
{
    *os << QMetaEnum::fromType<StoreWait::State>().valueToKey(int(state));
}

namespace {

// A store another program holds for the first `heldTries` tries; the try
// after them finds `then`.
class StoreWaitTest : public testing::Test
{
protected:
    // Counts every call and runs `duringTry` before answering, so a test can act from inside a
    // try. For example, heldTries = 6 answers Held on tries 1 to 6 and `then` on try 7.
    StoreWait::Attempt tryOpen()
    {
        ++tries;
        if (duringTry)
            duringTry();
        return tries <= heldTries ? StoreWait::Attempt::Held : then;
    }

    // ManualClock fires timers only inside `advance`, so each test decides exactly when a retry or
    // the notice falls due.
    ManualClock clock { QDateTime(QDate(2026, 6, 16), QTime(9, 0), Qt::UTC) };
    int heldTries = 0;
    StoreWait::Attempt then = StoreWait::Attempt::Opened;
    int tries = 0;
    std::function<void()> duringTry;
    // Declared after the fields `tryOpen` reads. The spies below come after it because they take
    // `&wait`, so they are built after the wait and destroyed before it.
    StoreWait wait { clock, [this] { return tryOpen(); } };
    QSignalSpy noticeDue { &wait, &StoreWait::noticeDue };
    QSignalSpy ended { &wait, &StoreWait::ended };
};

// Reads the State argument of the latest `ended` emission. Callers assert the spy's size first,
// because `last()` on an empty spy is not valid.
StoreWait::State endedWith(const QSignalSpy &spy)
{
    return spy.last().at(0).value<StoreWait::State>();
}

TEST_F(StoreWaitTest, AStoreFreeAtOnceOpensOnTheFirstTryWithNothingLeftRunning)
{
    EXPECT_EQ(wait.start(), StoreWait::State::Opened);
    EXPECT_EQ(tries, 1);
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(endedWith(ended), StoreWait::State::Opened);
    EXPECT_EQ(clock.pendingTimers(), 0);
    clock.advance(1min);
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(noticeDue.size(), 0);
}

TEST_F(StoreWaitTest, KeepsTryingWhileHeldAndGoesOnOnceFreeWithoutTellingOfABriefHold)
{
    heldTries = 6; // 1.5 s of retries: a brief hold
    EXPECT_EQ(wait.start(), StoreWait::State::Waiting);
    EXPECT_EQ(tries, 1);
    // Each retry lands exactly one retryInterval after the last: 1 ms short gives no new try, and
    // the final 1 ms gives exactly one. After five loops tries = 6, all of them Held.
    for (int retry = 1; retry <= 5; ++retry) {
        clock.advance(StoreWait::retryInterval - 1ms);
        EXPECT_EQ(tries, retry) << "a try before its time";
        clock.advance(1ms);
        EXPECT_EQ(tries, retry + 1);
        EXPECT_EQ(ended.size(), 0);
    }
    // The seventh try passes heldTries, so it opens and ends the wait with no notice.
    clock.advance(StoreWait::retryInterval);
    EXPECT_EQ(tries, 7);
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(endedWith(ended), StoreWait::State::Opened);
    EXPECT_EQ(wait.state(), StoreWait::State::Opened);

    // Nothing more: no try, and no notice of a wait that is over.
    clock.advance(1min);
    EXPECT_EQ(tries, 7);
    EXPECT_EQ(noticeDue.size(), 0);
    EXPECT_FALSE(wait.isNoticeDue());
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(StoreWaitTest, TellsTheUserOnceWhenTheWaitGrowsLongAndGoesOnWhenTheHoldEnds)
{
    // 1000 held tries keeps the store held for longer than this test ever advances.
    heldTries = 1000;
    wait.start();
    clock.advance(StoreWait::noticeAfter - 1ms);
    EXPECT_EQ(noticeDue.size(), 0);
    EXPECT_FALSE(wait.isNoticeDue());
    clock.advance(1ms);
    EXPECT_EQ(noticeDue.size(), 1);
    EXPECT_TRUE(wait.isNoticeDue());

    // A hold of a minute: tried all along, told once.
    clock.advance(57s);
    EXPECT_EQ(noticeDue.size(), 1);
    // Expects noticeAfter plus 57 s to make one minute: one first try, plus one try for each
    // interval in 60 s.
    EXPECT_EQ(tries, 1 + int(60s / StoreWait::retryInterval));
    EXPECT_EQ(ended.size(), 0);

    // Setting heldTries to the tries made so far makes the very next try the one that opens.
    heldTries = tries;
    clock.advance(StoreWait::retryInterval);
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(endedWith(ended), StoreWait::State::Opened);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(StoreWaitTest, AQuitDuringTheWaitStopsItWithoutAnotherTry)
{
    heldTries = 1000;
    wait.start();
    clock.advance(1s);
    const int triesBefore = tries;
    wait.stop();
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(endedWith(ended), StoreWait::State::Stopped);

    heldTries = 0; // the store free now changes nothing
    clock.advance(1min);
    EXPECT_EQ(tries, triesBefore);
    EXPECT_EQ(noticeDue.size(), 0);
    EXPECT_EQ(wait.state(), StoreWait::State::Stopped);
    EXPECT_EQ(clock.pendingTimers(), 0);
    // A second stop after the wait has ended emits nothing more.
    wait.stop();
    EXPECT_EQ(ended.size(), 1);
}

TEST_F(StoreWaitTest, AQuitWhileATryRunsWantsNoFurtherTry)
{
    heldTries = 1000;
    wait.start();
    clock.advance(StoreWait::noticeAfter);
    ASSERT_EQ(noticeDue.size(), 1);
    // Stops the wait from inside a try. That try still answers Held, yet the wait must not
    // schedule another one.
    duringTry = [this] { wait.stop(); };
    clock.advance(StoreWait::retryInterval);
    // Taken after the try that stopped the wait, so any later try would show up as a difference.
    const int triesBefore = tries;
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(endedWith(ended), StoreWait::State::Stopped);
    clock.advance(1min);
    EXPECT_EQ(tries, triesBefore);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(StoreWaitTest, AnotherFailureAfterTheHoldEndsTheWait)
{
    heldTries = 3;
    // Three Held answers and then Failed: try 4 ends the wait with Failed. This is sooner than the
    // brief six-try hold above, so no notice is due.
    then = StoreWait::Attempt::Failed;
    wait.start();
    clock.advance(1min);
    EXPECT_EQ(tries, 4);
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(endedWith(ended), StoreWait::State::Failed);
    EXPECT_EQ(noticeDue.size(), 0);
}

} // namespace

#include "Platform/BootTimerService.h"
#include "Support/ManualClock.h"
#include "Support/TestTime.h"

#include <QCoreApplication>

#include <functional>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QDateTime start = QDateTime::fromString(QStringLiteral("2026-06-16T08:00:00Z"), Qt::ISODate);

TEST(ManualClock, FiresDueTimersInDeadlineOrderWithTheClockAtEachDeadline)
{
    ManualClock clock(start);
    QStringList fired;
    clock.start(30s, [&] { fired << QStringLiteral("b@") + QString::number(start.secsTo(clock.now())); });
    clock.start(10s, [&] {
        fired << QStringLiteral("a@") + QString::number(start.secsTo(clock.now()));
        // A timer started from a callback fires in the same advance when due.
        clock.start(5s, [&] { fired << QStringLiteral("c@") + QString::number(start.secsTo(clock.now())); });
    });
    clock.start(90s, [&] { fired << QStringLiteral("late"); });
    clock.advance(60s);
    EXPECT_EQ(fired, (QStringList { "a@10", "c@15", "b@30" }));
    EXPECT_EQ(clock.now(), start.addSecs(60));
    EXPECT_EQ(clock.nextDeadline(), 30s);
}

TEST(ManualClock, CancelAndWallClockJumps)
{
    ManualClock clock(start);
    int fired = 0;
    const auto id = clock.start(10s, [&] { ++fired; });
    clock.cancel(id);
    clock.cancel(id); // twice is harmless
    clock.advance(20s);
    EXPECT_EQ(fired, 0);

    // Moving the wall clock does not move sleeping timers.
    clock.start(10s, [&] { ++fired; });
    clock.jumpWallClock(start.addSecs(3600));
    clock.runDue();
    EXPECT_EQ(fired, 0);
    clock.advance(10s);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(clock.now(), start.addSecs(3610));
}

TEST(ManualClock, TimeNeverRunsBackward)
{
    ManualClock clock(start);
    QStringList fired;
    clock.advance(1s);
    // A delay too large to add to the clock is the far future, not the past.
    clock.start(std::chrono::milliseconds::max(), [&] { fired << "never"; });
    // A test that advances from inside a callback moves time on; the outer
    // advance does not take it back.
    clock.start(5s, [&] { clock.advance(20s); });
    clock.advance(10s);
    EXPECT_EQ(clock.now(), start.addSecs(26));
    EXPECT_TRUE(fired.isEmpty());
    // The wall clock reads in UTC, like the system's, whatever it was set with.
    clock.jumpWallClock(QDateTime(QDate(2026, 6, 16), QTime(12, 0), Qt::OffsetFromUTC, 3600));
    EXPECT_EQ(clock.now().timeSpec(), Qt::UTC);
    EXPECT_EQ(clock.now(), QDateTime::fromString(QStringLiteral("2026-06-16T11:00:00Z"), Qt::ISODate));
}

TEST(TimerSlot, StartingAgainReplacesTheTimer)
{
    ManualClock clock(start);
    QStringList fired;
    {
        TimerSlot slot(clock);
        slot.start(10s, [&] { fired << "first"; });
        slot.start(20s, [&] { fired << "second"; });
        EXPECT_TRUE(slot.isActive());
        clock.advance(30s);
        EXPECT_FALSE(slot.isActive());
        slot.start(10s, [&] { fired << "gone"; });
    } // the slot's owner is gone: its timer goes with it
    clock.advance(60s);
    EXPECT_EQ(fired, (QStringList { "second" }));
}

TEST(BootTimerService, FiresThroughTheEventLoopInOrder)
{
    // A real timerfd, with deadlines of zero so that nothing waits on real time.
    BootTimerService timers;
    QStringList fired;
    timers.start(0ms, [&] { fired << "a"; });
    const auto cancelled = timers.start(0ms, [&] { fired << "cancelled"; });
    timers.start(0ms, [&] { fired << "b"; });
    timers.cancel(cancelled);
    EXPECT_TRUE(fired.isEmpty()); // never from inside start()
    for (int i = 0; i < 100 && fired.size() < 2; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(fired, (QStringList { "a", "b" }));
}

TEST(BootTimerService, AFarFutureDelayDoesNotFireAtOnce)
{
    BootTimerService timers;
    QStringList fired;
    timers.start(std::chrono::milliseconds::max(), [&] { fired << "far"; });
    timers.start(0ms, [&] { fired << "now"; });
    for (int i = 0; i < 100 && fired.isEmpty(); ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, (QStringList { "now" }));
}

// As the idle poll does: each wake starts the next timer from its callback,
// which must be armed although the firing's own arming then has nothing new
// to do.
TEST(BootTimerService, ACallbackStartsTheNextTimerOfAChain)
{
    BootTimerService timers;
    int fired = 0;
    std::function<void()> next = [&] {
        if (++fired < 3)
            timers.start(0ms, next);
    };
    timers.start(0ms, next);
    for (int i = 0; i < 100 && fired < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(fired, 3);

    // Disarmed with nothing left, then armed again by the next start.
    const auto cancelled = timers.start(std::chrono::hours(1), [&] { fired = -1; });
    timers.cancel(cancelled);
    timers.start(0ms, [&] { ++fired; });
    for (int i = 0; i < 100 && fired < 4; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(fired, 4);
}

} // namespace

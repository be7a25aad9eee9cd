/*
 * Drives QmlEngineHolder with a manual clock to pin down when it drops its QML engine and when it
 * asks for heap trims. The rig registers one user whose showing view is a plain flag, and counts
 * drops and the trims the holder's callback reports. A closing schedules a trim after trimDelay
 * and, if no view shows by then, a drop idleDelay after the latest closing. launchFinished
 * schedules a single trim after settleDelay, but only when no view shows. After a drop, engine()
 * builds a fresh engine.
 */
#include "App/QmlEngineHolder.h"
#include "Support/ManualClock.h"

#include <QQmlComponent>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

// One user of the engine with a view that shows or not, and counts of the
// drops and heap trims the holder asked for.
struct Rig
{
    ManualClock clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC) };
    int trims = 0;
    int drops = 0;
    bool showing = false;
    // Declared after the clock and the counters, so it is built after them and destroyed before
    // them while its callbacks refer to this rig.
    QmlEngineHolder holder { clock, [this] { ++trims; } };

    Rig()
    {
        // The first callback tells whether this user's view shows. The second is called when the
        // engine is dropped.
        holder.addUser([this] { return showing; }, [this] { ++drops; });
    }
};

TEST(QmlEngineHolder, DropsTheEngineAWhileAfterTheLastViewClosed)
{
    Rig rig;
    rig.holder.engine();
    rig.holder.viewClosed();
    // At idleDelay − 1 s the closing's trim has already run (trims is 1) but the drop has not.
    rig.clock.advance(QmlEngineHolder::idleDelay - 1s);
    EXPECT_TRUE(rig.holder.exists());
    EXPECT_EQ(rig.drops, 0);
    EXPECT_EQ(rig.trims, 1);
    // The drop brings a second trim of its own.
    rig.clock.advance(1s);
    EXPECT_FALSE(rig.holder.exists());
    EXPECT_EQ(rig.drops, 1);
    // Once when the view's objects had gone, once after the engine's.
    EXPECT_EQ(rig.trims, 2);
}

TEST(QmlEngineHolder, TrimsTheHeapSoonAfterEachClosingAndKeepsTheEngine)
{
    Rig rig;
    rig.holder.engine();
    for (int closing = 1; closing <= 3; ++closing) {
        rig.holder.viewClosed();
        // trimDelay is measured exactly from each closing: 1 ms early there is no trim, and at the
        // delay there is.
        rig.clock.advance(QmlEngineHolder::trimDelay - 1ms);
        EXPECT_EQ(rig.trims, closing - 1);
        rig.clock.advance(1ms);
        EXPECT_EQ(rig.trims, closing);
        // Each closing restarts the idle countdown. With closings trimDelay + 5 s apart, no drop
        // comes.
        rig.clock.advance(5s);
    }
    EXPECT_TRUE(rig.holder.exists());
    EXPECT_EQ(rig.drops, 0);
}

TEST(QmlEngineHolder, KeepsTheEngineWhileAViewShowsAndCountsAgainFromItsClosing)
{
    Rig rig;
    rig.holder.engine();
    rig.holder.viewClosed();
    // Another view showed before the delay ran out: nothing goes.
    rig.showing = true;
    // A view showing when the delay ends keeps the engine, however long the clock then runs.
    rig.clock.advance(QmlEngineHolder::idleDelay * 3);
    EXPECT_TRUE(rig.holder.exists());
    EXPECT_EQ(rig.drops, 0);

    // A second closing restarts the count.
    rig.showing = false;
    rig.clock.advance(10s);
    rig.holder.viewClosed();
    rig.clock.advance(QmlEngineHolder::idleDelay - 1s);
    // The second closing comes before the first's delay runs out and moves the deadline. At
    // idleDelay − 1 s after it the engine still exists; 1 s later it is gone.
    rig.holder.viewClosed();
    rig.clock.advance(QmlEngineHolder::idleDelay - 1s);
    EXPECT_TRUE(rig.holder.exists());
    rig.clock.advance(1s);
    EXPECT_FALSE(rig.holder.exists());
}

TEST(QmlEngineHolder, WithoutAnEngineAClosingStartsNothing)
{
    Rig rig;
    rig.holder.viewClosed();
    // With no engine, a closing arms no timer at all.
    EXPECT_EQ(rig.clock.pendingTimers(), 0);
    rig.clock.advance(QmlEngineHolder::idleDelay);
    EXPECT_EQ(rig.drops, 0);
    EXPECT_EQ(rig.trims, 0);
}

TEST(QmlEngineHolder, TheNextViewAfterADropGetsAWorkingEngine)
{
    Rig rig;
    const auto make = [&rig] {
        // engine() creates an engine when none exists, so the component always gets a usable one.
        QQmlComponent component(&rig.holder.engine());
        component.setData("import QtQml\nQtObject { property int answer: 6 * 7 }\n", QUrl());
        std::unique_ptr<QObject> made(component.create());
        return made ? made->property("answer").toInt() : -1;
    };
    EXPECT_EQ(make(), 42);
    rig.holder.viewClosed();
    rig.clock.advance(QmlEngineHolder::idleDelay);
    ASSERT_FALSE(rig.holder.exists());
    // After the drop, a new engine is built on demand and evaluates the component as before.
    EXPECT_EQ(make(), 42);
    EXPECT_TRUE(rig.holder.exists());
}

TEST(QmlEngineHolder, TrimsTheHeapOnceALaunchSettledWithNothingShown)
{
    Rig rig;
    rig.holder.launchFinished();
    // settleDelay is counted from launchFinished, exact to the millisecond.
    rig.clock.advance(QmlEngineHolder::settleDelay - 1ms);
    EXPECT_EQ(rig.trims, 0);
    rig.clock.advance(1ms);
    EXPECT_EQ(rig.trims, 1);
    // Once: an idle launch wakes for nothing more of this.
    EXPECT_EQ(rig.clock.pendingTimers(), 0);
    EXPECT_FALSE(rig.holder.exists());
    EXPECT_EQ(rig.drops, 0);
}

TEST(QmlEngineHolder, AViewMadeWhileALaunchSettlesTrimsAtItsClosing)
{
    Rig rig;
    rig.holder.launchFinished();
    rig.holder.engine();
    // A view showing when settleDelay ends cancels the launch's trim. Trimming then waits for that
    // view's closing.
    rig.showing = true;
    rig.clock.advance(QmlEngineHolder::settleDelay);
    EXPECT_EQ(rig.trims, 0);
    EXPECT_TRUE(rig.holder.exists());

    rig.showing = false;
    rig.holder.viewClosed();
    rig.clock.advance(QmlEngineHolder::idleDelay);
    EXPECT_FALSE(rig.holder.exists());
    // Once when the view's objects had gone, once after the engine's.
    EXPECT_EQ(rig.trims, 2);
}

TEST(QmlEngineHolder, ALaunchThatOpenedAWindowLeavesItToTheClosing)
{
    Rig rig;
    rig.holder.engine();
    rig.showing = true;
    rig.holder.launchFinished();
    // With a view already showing, launchFinished arms no timer at all.
    EXPECT_EQ(rig.clock.pendingTimers(), 0);
    rig.clock.advance(QmlEngineHolder::idleDelay);
    EXPECT_TRUE(rig.holder.exists());
    EXPECT_EQ(rig.trims, 0);
}

} // namespace

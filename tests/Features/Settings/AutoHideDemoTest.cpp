/*
 * Checks AutoHideDemo, which plays a sample alert over and over on a manual clock to show the
 * auto-hide setting. Nothing runs until setActive(true), and setActive(false) stops every timer
 * and drops the model. In each loop the sample shows, counts one presentation, hides after its
 * wait and shows again 1.6 s later. Never and reduced motion show the sample once and leave no
 * timer. Setting changes restart the loop or redraw a shown sample.
 */
#include "Features/Settings/AutoHideDemo.h"
#include "SettingsFixture.h"

#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

class AutoHideDemoTest : public SettingsFixture
{
protected:
    // The fixture's manual clock is passed for both clock arguments, so advancing it drives
    // everything the demo schedules.
    AutoHideDemoTest() { demo = std::make_unique<AutoHideDemo>(*settings, clock, clock); }

    // Lets the model's own motion settle without reaching the demo's next step.
    void settle() { clock.advance(1ms); }

    std::unique_ptr<AutoHideDemo> demo;
};

TEST_F(AutoHideDemoTest, RunsNothingUntilShownAndStopsEverythingWhenHidden)
{
    EXPECT_EQ(clock.pendingTimers(), 0);
    EXPECT_EQ(demo->model(), nullptr);

    demo->setActive(true);
    EXPECT_TRUE(demo->shown());
    EXPECT_GT(clock.pendingTimers(), 0);

    // Turned off mid-loop, the demo leaves no timer, and a minute later nothing has been
    // presented.
    clock.advance(1500ms);
    demo->setActive(false);
    EXPECT_EQ(clock.pendingTimers(), 0);
    EXPECT_EQ(demo->model(), nullptr);
    EXPECT_FALSE(demo->shown());
    QSignalSpy presented(demo.get(), &AutoHideDemo::presented);
    clock.advance(60s);
    EXPECT_EQ(presented.count(), 0);
}

TEST_F(AutoHideDemoTest, TenSecondsLoopsEveryThreePointSixSeconds)
{
    settings->setAlertAutoHide(AlertAutoHide::After10Seconds);
    demo->setActive(true);
    EXPECT_EQ(demo->presentations(), 1);

    // With 10 seconds the wait is 2 s: the sample hides at 2000 ms and the status says it counts
    // as missed.
    clock.advance(1999ms);
    EXPECT_TRUE(demo->shown());
    clock.advance(1ms);
    EXPECT_FALSE(demo->shown());
    EXPECT_EQ(demo->status(), "Hidden · counted as missed");
    EXPECT_FALSE(demo->showsBar());

    // It comes back 1600 ms after hiding, so one loop lasts 2000 + 1600 = 3600 ms.
    clock.advance(1599ms);
    EXPECT_FALSE(demo->shown());
    clock.advance(1ms);
    EXPECT_TRUE(demo->shown());
    EXPECT_EQ(demo->presentations(), 2);
    EXPECT_TRUE(demo->showsBar());
    EXPECT_EQ(demo->waitMs(), 2000);

    // Two more cycles of 3.6 s each.
    clock.advance(7200ms);
    EXPECT_EQ(demo->presentations(), 4);
    EXPECT_TRUE(demo->shown());
}

TEST_F(AutoHideDemoTest, LongerSettingsWaitFourSecondsButNameTheRealTime)
{
    // Longer settings wait 4 s in the demo, but the status names the real time.
    settings->setAlertAutoHide(AlertAutoHide::After1Minute);
    demo->setActive(true);
    EXPECT_EQ(demo->status(), "Hides after 1 min if not answered");
    EXPECT_EQ(demo->waitMs(), 4000);
    clock.advance(3999ms);
    EXPECT_TRUE(demo->shown());
    clock.advance(1ms);
    EXPECT_FALSE(demo->shown());
    clock.advance(1600ms);
    EXPECT_TRUE(demo->shown());
}

TEST_F(AutoHideDemoTest, NeverShowsOnceAndLeavesNoTimerBehind)
{
    // With Never the sample stays expanded and no timer is left.
    settings->setAlertAutoHide(AlertAutoHide::Never);
    demo->setActive(true);
    clock.advance(30s);
    EXPECT_TRUE(demo->shown());
    EXPECT_EQ(demo->presentations(), 1);
    EXPECT_EQ(demo->status(), "Stays until you answer");
    EXPECT_FALSE(demo->showsBar());
    EXPECT_EQ(clock.pendingTimers(), 0);
    EXPECT_EQ(demo->model()->phase(), NotchAlertPhase::Expanded);
}

TEST_F(AutoHideDemoTest, ChangingTheSettingRestartsTheLoopWithTheSampleShown)
{
    settings->setAlertAutoHide(AlertAutoHide::Never);
    demo->setActive(true);
    clock.advance(10s);

    // A new setting shows the sample again at once and counts a new presentation.
    settings->setAlertAutoHide(AlertAutoHide::After10Seconds);
    EXPECT_TRUE(demo->shown());
    EXPECT_EQ(demo->presentations(), 2);
    EXPECT_TRUE(demo->showsBar());
    clock.advance(2s);
    EXPECT_FALSE(demo->shown());

    // Switching while hidden shows the sample at once.
    settings->setAlertAutoHide(AlertAutoHide::After30Seconds);
    EXPECT_TRUE(demo->shown());
    clock.advance(3999ms);
    EXPECT_TRUE(demo->shown());
    clock.advance(1ms);
    EXPECT_FALSE(demo->shown());
}

TEST_F(AutoHideDemoTest, SnoozeOrStyleChangesRedrawAShownSampleWithoutMovingTheHide)
{
    settings->setAlertAutoHide(AlertAutoHide::After10Seconds);
    demo->setActive(true);
    // One second into the 2-second wait, so the sample is still shown.
    clock.advance(1s);
    QSignalSpy presented(demo.get(), &AutoHideDemo::presented);

    // A change while shown presents the sample again at once with the new snooze.
    settings->setSnoozeMinutes(15);
    EXPECT_EQ(presented.count(), 1);
    settle();
    EXPECT_EQ(demo->model()->content()->snoozeMinutes, 15);
    settings->setAlertStyle(AlertStyle::Compact);
    EXPECT_EQ(presented.count(), 2);
    EXPECT_TRUE(demo->alert()->compact());

    // The hide still comes 2 s after the loop's own showing.
    clock.advance(998ms);
    EXPECT_TRUE(demo->shown());
    clock.advance(1ms);
    EXPECT_FALSE(demo->shown());

    // A hidden sample waits for its next showing.
    settings->setSnoozeMinutes(10);
    EXPECT_EQ(presented.count(), 2);
    EXPECT_FALSE(demo->shown());
}

TEST_F(AutoHideDemoTest, ReducedMotionShowsTheSampleOnceWithoutABar)
{
    settings->setAlertAutoHide(AlertAutoHide::After10Seconds);
    // Reduced motion is set before the demo starts, so the first showing is also the last.
    demo->alert()->setReduceMotion(true);
    demo->setActive(true);
    clock.advance(20s);
    EXPECT_TRUE(demo->shown());
    EXPECT_EQ(demo->presentations(), 1);
    EXPECT_FALSE(demo->showsBar());
    EXPECT_EQ(demo->status(), "Hides after 10 s if not answered");
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(AutoHideDemoTest, ShowingAgainStartsAfresh)
{
    settings->setAlertAutoHide(AlertAutoHide::After10Seconds);
    demo->setActive(true);
    // At 2500 ms the sample is hidden; turning the demo off and on starts a new loop with a full
    // 2-second wait.
    clock.advance(2500ms);
    EXPECT_FALSE(demo->shown());
    demo->setActive(false);
    demo->setActive(true);
    EXPECT_TRUE(demo->shown());
    EXPECT_EQ(demo->presentations(), 1);
    clock.advance(1999ms);
    EXPECT_TRUE(demo->shown());
}

// The sample alert is the eye-rest reminder, and its snooze comes from the settings.
TEST_F(AutoHideDemoTest, TheSampleIsTheEyeRestReminder)
{
    settings->setSnoozeMinutes(10);
    demo->setActive(true);
    const NotchAlertContent &content = *demo->model()->content();
    EXPECT_EQ(content.title, "Eye rest");
    EXPECT_EQ(content.detail, "Look 20 feet away for 20 seconds.");
    EXPECT_EQ(content.animation, ExerciseAnimation::LookAway);
    EXPECT_EQ(content.durationSeconds, 20);
    EXPECT_EQ(content.snoozeMinutes, 10);
    EXPECT_EQ(content.style, NotchAlertContent::Style::Reminder);
    EXPECT_FALSE(content.canHideInPill);
}

} // namespace

/*
 * Tests three presentation classes on a ManualClock fixed at a known start time. BreakCountdown is
 * checked for when it schedules wakeups and for how its texts and progress follow the time left.
 * AlertContentPresentation is checked for its buttons, texts and the time its figure starts.
 * NotchAlertPresentation is checked while wired to a live NotchAlertModel. The same clock object
 * is passed for both clock arguments. pendingTimers and nextDeadline show whether anything is
 * still waiting to wake.
 */
#include "Features/NotchAlert/AlertContentPresentation.h"
#include "Features/NotchAlert/BreakCountdown.h"
#include "Features/NotchAlert/NotchAlertPresentation.h"

#include "Support/ManualClock.h"
#include "Support/TestTime.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A fixed start lets the figure tests compare against start plus an offset.
const QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);

class BreakCountdownTest : public ::testing::Test
{
protected:
    // A break of `duration` seconds with `left` seconds to go.
    BreakCountdown::Break running(double left, std::optional<int> duration = 80)
    {
        // The end is now plus `left` seconds. The last value is the detail text, which the caption
        // falls back to when there is no exercise.
        return { clock.now().addMSecs(qint64(left * 1000)), duration, std::nullopt, QStringLiteral("Rest") };
    }

    ManualClock clock { start };
    BreakCountdown countdown { clock, clock };
};

TEST_F(BreakCountdownTest, TicksOnlyWhileAShownBreakHasTimeLeft)
{
    countdown.setShown(true);
    // Being shown is not enough: with no break there is nothing to schedule.
    EXPECT_EQ(clock.pendingTimers(), 0) << "nothing to count down";

    countdown.setBreak(running(2));
    EXPECT_TRUE(countdown.isTicking());
    countdown.setShown(false);
    EXPECT_EQ(clock.pendingTimers(), 0) << "hidden";

    countdown.setShown(true);
    // The clock moves 2.1 s past a 2 s break, so the texts read 0:00, progress is 0 and no timer
    // remains.
    clock.advance(2100ms);
    EXPECT_EQ(countdown.clockText(), QStringLiteral("0:00"));
    EXPECT_EQ(countdown.progress(), 0);
    EXPECT_EQ(clock.pendingTimers(), 0) << "the break is over";
}

TEST_F(BreakCountdownTest, CardRoundsUpStripTruncatesOnTheManualClock)
{
    // 65 of 80 seconds gives 1:05 on both clocks and progress 0.8125.
    countdown.setBreak(running(65));
    countdown.setShown(true);
    EXPECT_EQ(countdown.clockText(), QStringLiteral("1:05"));
    EXPECT_EQ(countdown.stripClockText(), QStringLiteral("1:05"));
    EXPECT_EQ(countdown.secondsLeftLabel(), QStringLiteral("65 seconds left"));
    EXPECT_DOUBLE_EQ(countdown.progress(), 65.0 / 80);

    // At 64.5 s left the card rounds up to 1:05 and the strip truncates to 1:04.
    clock.advance(500ms);
    EXPECT_EQ(countdown.clockText(), QStringLiteral("1:05"));
    EXPECT_EQ(countdown.stripClockText(), QStringLiteral("1:04"));
    EXPECT_NEAR(countdown.progress(), 64.5 / 80, 0.001);
    EXPECT_EQ(countdown.caption(), QStringLiteral("Rest")) << "no exercise: the detail";
}

TEST_F(BreakCountdownTest, TextsChangeOncePerSecondAlthoughTheProgressMovesEveryFrame)
{
    // Starting at 10.5 s, three seconds of clock time cross three whole seconds, so the texts
    // change three times. The progress is emitted on every frame step, well over 60 times.
    countdown.setBreak(running(10.5));
    countdown.setShown(true);
    QSignalSpy texts(&countdown, &BreakCountdown::textsChanged);
    QSignalSpy progress(&countdown, &BreakCountdown::progressChanged);
    clock.advance(3000ms);
    EXPECT_EQ(texts.count(), 3);
    EXPECT_GT(progress.count(), 60);
}

TEST_F(BreakCountdownTest, WithoutAMovingProgressItWakesOnlyWhenTheSecondsChange)
{
    struct Case
    {
        const char *name;
        bool reduceMotion;
        std::optional<int> duration;
    };
    // In both cases the progress does not animate: reduced motion is on, or the break has no
    // duration.
    for (const Case &c :
        { Case { "reduced motion", true, 80 }, Case { "an end without a length", false, {} } }) {
        BreakCountdown quiet { clock, clock };
        quiet.setReduceMotion(c.reduceMotion);
        quiet.setBreak(running(10.5, c.duration));
        quiet.setShown(true);
        QSignalSpy texts(&quiet, &BreakCountdown::textsChanged);
        int wakes = 0;
        for (int i = 0; i < 4; ++i) {
            // Jumping straight to each scheduled deadline proves no wake is wasted: each one must
            // change the texts.
            const auto next = clock.nextDeadline();
            ASSERT_TRUE(next) << c.name;
            clock.advance(*next);
            ++wakes;
        }
        EXPECT_EQ(wakes, texts.count()) << c.name << ": every wake changes the texts";
        EXPECT_EQ(quiet.stripClockText(), QStringLiteral("0:06")) << c.name;
    }
}

TEST_F(BreakCountdownTest, ExtendedBreakKeepsTheProgressFull)
{
    // 120 s left of a 60 s break still gives progress 1.
    countdown.setBreak(running(120, 60));
    EXPECT_EQ(countdown.progress(), 1);
}

class AlertContentPresentationTest : public ::testing::Test
{
protected:
    // Every call uses the fixture's id, so repeated calls count as the same alert even when the
    // title differs.
    NotchAlertContent content(const QString &title = QStringLiteral("Look away"))
    {
        NotchAlertContent c;
        c.id = id;
        c.title = title;
        c.detail = QStringLiteral("Rest your eyes");
        c.systemImage = QStringLiteral("eye");
        c.snoozeMinutes = 10;
        c.offersHadBreak = true;
        return c;
    }

    ManualClock clock { start };
    AlertContentPresentation alert { clock, clock };
    QUuid id = QUuid::createUuid();
};

// Compares buttons by their titles only.
QStringList titles(const QList<AlertAnswerButton> &buttons)
{
    QStringList list;
    for (const AlertAnswerButton &button : buttons)
        list << button.title;
    return list;
}

TEST_F(AlertContentPresentationTest, ReadyTextsAndButtonsFollowTheContent)
{
    NotchAlertContent c = content();
    c.durationSeconds = 20;
    c.notice = QStringLiteral("Held during a call");
    alert.setContent(c);
    // A 20 s duration and a 10 minute snooze give "Start 20s" and "Snooze 10m" on the card. The
    // strip shortens the snooze to "10m".
    EXPECT_EQ(titles(alert.cardButtons()), (QStringList { "Start 20s", "Snooze 10m" }));
    EXPECT_EQ(titles(alert.stripButtons()), (QStringList { "Start 20s", "10m" }));
    EXPECT_EQ(alert.cardButtons().at(1).answerName(), QStringLiteral("snooze"));
    EXPECT_TRUE(alert.showsHadBreak());
    EXPECT_FALSE(alert.breakRuns());
    // The strip tooltip puts the detail and the notice on separate lines.
    EXPECT_EQ(alert.stripTooltip(), QStringLiteral("Rest your eyes\nHeld during a call"));

    // An end time makes the break run: only Done remains, the had-break offer goes, and the
    // countdown shows 0:20.
    c.breakEndsAt = clock.now().addSecs(20);
    alert.setContent(c);
    EXPECT_EQ(titles(alert.cardButtons()), QStringList { "Done" });
    EXPECT_TRUE(alert.breakRuns());
    EXPECT_FALSE(alert.showsHadBreak());
    EXPECT_EQ(alert.countdown()->clockText(), QStringLiteral("0:20"));
}

TEST_F(AlertContentPresentationTest, SameContentChangesNothing)
{
    alert.setContent(content());
    QSignalSpy changed(&alert, &AlertContentPresentation::contentChanged);
    // Equal content, with the same id and fields, emits nothing; a changed title emits exactly
    // once.
    alert.setContent(content());
    EXPECT_EQ(changed.count(), 0);
    alert.setContent(content(QStringLiteral("Look far away")));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(AlertContentPresentationTest, FigurePlaysFromTheAlertsArrivalOrTheBreaksStart)
{
    NotchAlertContent c = content();
    c.animation = ExerciseAnimation::LookAway;
    alert.setContent(c);
    EXPECT_EQ(alert.figure(), ExerciseAnimations::rawValue(ExerciseAnimation::LookAway));
    // A new alert's figure starts 250 ms after it arrives.
    EXPECT_EQ(alert.figureStart(), start.addMSecs(250));

    clock.advance(3s);
    alert.setContent(content(QStringLiteral("Look far away")));
    EXPECT_EQ(alert.figureStart(), start.addMSecs(250)) << "the same alert keeps its start";

    c.durationSeconds = 20;
    c.breakEndsAt = clock.now().addSecs(15);
    // A 20 s break with 15 s left began 5 s ago, so the figure starts at now minus 5 s.
    alert.setContent(c);
    EXPECT_EQ(alert.figureStart(), clock.now().addSecs(-5)) << "a running break loops from its start";

    // A fresh id makes the next content a new alert.
    id = QUuid::createUuid();
    alert.setContent(content());
    EXPECT_EQ(alert.figureStart(), clock.now().addMSecs(250)) << "a new alert starts anew";
}

TEST(NotchAlertPresentationTest, CountdownTicksOnlyWhileTheAlertShowsItsContent)
{
    ManualClock clock { start };
    NotchAlertModel model { clock };
    NotchAlertPresentation presentation { clock, clock };
    presentation.setModel(&model);
    NotchAlertContent content;
    content.id = QUuid::createUuid();
    content.title = QStringLiteral("Stretch");
    content.durationSeconds = 60;
    content.breakEndsAt = clock.now().addSecs(60);

    model.present(content);
    // 57.5 s are left after 2.5 s, which the card rounds up to 0:58.
    clock.advance(2500ms);
    ASSERT_TRUE(presentation.showsContentLayer());
    EXPECT_TRUE(presentation.alert()->countdown()->isTicking());
    EXPECT_EQ(presentation.alert()->countdown()->clockText(), QStringLiteral("0:58"));

    model.dismiss();
    // After the dismiss and its hide, the content layer is gone and the countdown holds no timer.
    clock.advance(5s);
    EXPECT_FALSE(presentation.alert()->countdown()->isTicking());
    EXPECT_EQ(clock.pendingTimers(), 0) << "an idle alert wakes nobody";
}

TEST(NotchAlertPresentationTest, HideButtonNamesWhereThePillHangs)
{
    ManualClock clock { start };
    NotchAlertModel model { clock };
    NotchAlertPresentation presentation { clock, clock };
    presentation.setModel(&model);
    model.setHasNotch(true);
    EXPECT_EQ(presentation.hideInPillLabel(), QStringLiteral("Hide in the notch"));
    QSignalSpy changed(&presentation, &NotchAlertPresentation::outlineChanged);
    // Losing the notch changes the outline at least once and renames the hide button.
    model.setHasNotch(false);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(presentation.hideInPillLabel(), QStringLiteral("Hide at the top of the screen"));
}

} // namespace

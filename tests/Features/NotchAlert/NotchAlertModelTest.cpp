/*
 * Drives NotchAlertModel on a manual clock one millisecond at a time and records a timeline of
 * distinct states, then compares that timeline, and the moments the model reports it is hidden,
 * against expected frames. The fixture connects one logging lambda to the phase, content and
 * completion change signals. It appends a Frame only when the snapshot differs from the last one,
 * so several signals in one step give one entry. Some tests clear the frames and reset the elapsed
 * count partway through, so later times are measured from that call. A last test checks the easing
 * curves and durations of named motions.
 */
#include "Features/NotchAlert/NotchAlertModel.h"

#include "Support/ManualClock.h"

#include <QDebug>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Phase = NotchAlertPhase;
using Motion = NotchAlertMotion::Name;

namespace {

// One observed change: when, what the shape and content are, and the motion
// the change was made under.
struct Frame
{
    qint64 ms;
    Phase phase;
    bool showsContent;
    bool showsCompletion;
    Motion motion;

    friend bool operator==(const Frame &, const Frame &) = default;
    friend void PrintTo(const Frame &f, std::ostream *os)
    {
        *os << f.ms << "ms phase " << int(f.phase) << " content " << f.showsContent << " completion "
            << f.showsCompletion << " motion " << int(f.motion);
    }
};

class NotchAlertModelTest : public ::testing::Test
{
protected:
    NotchAlertModelTest()
    {
        const auto log = [this] {
            const Frame frame { elapsed, model.phase(), model.showsContent(), model.showsCompletion(),
                model.motion() };
            // Phase and content signals can fire together within one step; without this check the
            // same snapshot would be logged twice and the exact list comparisons would fail.
            if (frames.isEmpty() || !(frames.last() == frame))
                frames.append(frame);
        };
        QObject::connect(&model, &NotchAlertModel::phaseChanged, log);
        QObject::connect(&model, &NotchAlertModel::showsContentChanged, log);
        QObject::connect(&model, &NotchAlertModel::showsCompletionChanged, log);
        // Stores the elapsed millisecond of each call, so a list of length one shows the callback
        // ran once.
        model.onHidden = [this] { hiddenAt.append(elapsed); };
    }

    void advance(qint64 ms)
    {
        // The counter is bumped before the clock moves, so a timer that fires inside clock.advance
        // is logged at the millisecond it fired. One-millisecond steps keep every timer landing on
        // an exact count.
        for (qint64 i = 0; i < ms; ++i) {
            ++elapsed;
            clock.advance(1ms);
        }
    }

    static NotchAlertContent content(const QString &title)
    {
        NotchAlertContent c;
        // Every call creates a new id, so each piece of content counts as a different alert.
        c.id = QUuid::createUuid();
        c.title = title;
        return c;
    }

    // The clock is declared before the model so it is already constructed when the model takes it.
    ManualClock clock { QDateTime::fromSecsSinceEpoch(0, Qt::UTC) };
    NotchAlertModel model { clock };
    qint64 elapsed = 0;
    QList<Frame> frames;
    QList<qint64> hiddenAt;
};

TEST_F(NotchAlertModelTest, NewModelIsHiddenAndNotInteractive)
{
    EXPECT_EQ(model.phase(), Phase::Hidden);
    EXPECT_FALSE(model.hasContent());
    EXPECT_EQ(model.completionMessage(), QStringLiteral("Nice work!"));
    EXPECT_TRUE(model.hasNotch());
    EXPECT_EQ(model.style(), AlertStyle::Full);
    EXPECT_FALSE(model.isInteractive());
}

TEST_F(NotchAlertModelTest, OneAlertGrowsAndHidesOutOfTheNotch)
{
    model.present(content(QStringLiteral("Stretch")));
    advance(1000);
    model.dismiss();
    advance(1000);

    // With a notch, the alert bulges at 0, expands at 280 and shows content at 400. After dismiss
    // at 1000, the content goes first and the collapse follows 80 ms later.
    const QList<Frame> expected {
        { 0, Phase::Peek, false, false, Motion::Bulge },
        { 280, Phase::Expanded, false, false, Motion::Expand },
        { 400, Phase::Expanded, true, false, Motion::ContentIn },
        { 1000, Phase::Expanded, false, false, Motion::ContentOut },
        { 1080, Phase::Hidden, false, false, Motion::Collapse },
    };
    EXPECT_EQ(frames, expected);
    // The callback runs 450 ms after the collapse frame, at 1080 + 450.
    EXPECT_EQ(hiddenAt, QList<qint64> { 1530 });
    EXPECT_FALSE(model.hasContent());
}

TEST_F(NotchAlertModelTest, OneAlertDropsFromAndRisesToTheTopEdgeWithoutANotch)
{
    model.setHasNotch(false);
    model.present(content(QStringLiteral("Stretch")));
    advance(1000);
    model.dismiss();
    advance(1000);

    // Without a notch the first step is a drop and expansion comes at 140, not 280. The hide also
    // has an extra Peek step, so onHidden comes 450 ms after the 1340 frame.
    const QList<Frame> expected {
        { 0, Phase::Peek, false, false, Motion::Drop },
        { 140, Phase::Expanded, false, false, Motion::Expand },
        { 260, Phase::Expanded, true, false, Motion::ContentIn },
        { 1000, Phase::Expanded, false, false, Motion::ContentOut },
        { 1080, Phase::Peek, false, false, Motion::CollapseToDrop },
        { 1340, Phase::Hidden, false, false, Motion::DropOut },
    };
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(hiddenAt, QList<qint64> { 1790 });
}

TEST_F(NotchAlertModelTest, CompletionThenHideAndDoubleSpeedHalvesEveryWait)
{
    model.setSpeed(2.0);
    model.present(content(QStringLiteral("Stretch")));
    // At double speed the expansion lands at 140, half of 280.
    advance(140);
    EXPECT_EQ(model.phase(), Phase::Expanded);
    EXPECT_FALSE(model.showsContent());
    // By 200 ms, half of 400, the content is in and the alert accepts input.
    advance(60);
    EXPECT_TRUE(model.isInteractive());

    model.setSpeed(1.0);
    // Cleared so the completion timeline is measured from zero at normal speed.
    frames.clear();
    elapsed = 0;
    model.complete(std::nullopt, QStringLiteral("Got it \u00B7 break counted"));
    EXPECT_EQ(model.completionMessage(), QStringLiteral("Got it \u00B7 break counted"));
    advance(2000);
    EXPECT_TRUE(frames.contains(Frame { 0, Phase::Done, true, true, Motion::Completion }));
    EXPECT_EQ(hiddenAt, QList<qint64> { 1280 });
}

TEST_F(NotchAlertModelTest, CompleteWhileGrowingChangesNothing)
{
    model.present(content(QStringLiteral("Stretch")));
    advance(100);
    // The request arrives 100 ms into the 280 ms grow and is ignored, so the default message
    // stays.
    model.complete(std::nullopt, QStringLiteral("Other"));
    EXPECT_EQ(model.completionMessage(), QStringLiteral("Nice work!"));
    advance(300);
    EXPECT_TRUE(model.isInteractive());
}

TEST_F(NotchAlertModelTest, CompactCompletionSwapsToTheNextContentInPlace)
{
    model.setStyle(AlertStyle::Compact);
    model.present(content(QStringLiteral("Stretch")));
    EXPECT_TRUE(model.isInteractive()) << "the compact grow is one step";
    model.complete(content(QStringLiteral("Water")), QStringLiteral("Nice work!"));
    EXPECT_TRUE(model.showsCompletion());
    // The swap to the next content happens at exactly 500 ms: nothing changes at 499.
    advance(499);
    EXPECT_EQ(model.content()->title, QStringLiteral("Stretch"));
    advance(1);
    EXPECT_EQ(model.content()->title, QStringLiteral("Water"));
    EXPECT_FALSE(model.showsCompletion());
    EXPECT_EQ(model.phase(), Phase::Expanded);
}

TEST_F(NotchAlertModelTest, SecondDismissRestartsTheHideAndHiddenRunsOnce)
{
    // The first dismiss comes on a model that was never shown. The second restarts the hide, so
    // onHidden runs once, at 100 + 530 = 630, which matches the 530 ms from dismiss to hidden in
    // the notch test.
    model.dismiss();
    advance(100);
    model.dismiss();
    advance(1000);
    EXPECT_EQ(hiddenAt, QList<qint64> { 630 });
}

TEST_F(NotchAlertModelTest, PresentDuringAHideGrowsAgainFromPeek)
{
    model.present(content(QStringLiteral("Stretch")));
    advance(500);
    model.dismiss();
    advance(200);
    frames.clear();
    // The hide began at 500, 200 ms ago; the new present returns the model to Peek and the hide
    // never finishes.
    model.present(content(QStringLiteral("Water")));
    EXPECT_EQ(model.phase(), Phase::Peek);
    advance(1000);
    EXPECT_TRUE(hiddenAt.isEmpty());
    EXPECT_TRUE(model.isInteractive());
}

TEST_F(NotchAlertModelTest, PresentOnAShownAlertSwapsInPlace)
{
    model.present(content(QStringLiteral("Stretch")));
    advance(500);
    frames.clear();
    // Replacing content on an expanded alert changes none of the logged signals and starts no
    // transition.
    model.present(content(QStringLiteral("Water")));
    EXPECT_EQ(model.motion(), Motion::Swap);
    EXPECT_EQ(model.content()->title, QStringLiteral("Water"));
    EXPECT_TRUE(frames.isEmpty());
    EXPECT_FALSE(model.isTransitioning());
}

TEST(NotchAlertMotionTest, SpringsSettleAtOneAndUnderdampedOnesOvershoot)
{
    // Each spring curve must start at 0 and end at 1 whatever it does in between.
    for (Motion name : { Motion::Drop, Motion::Expand, Motion::Collapse, Motion::Swap, Motion::Completion }) {
        const QEasingCurve curve = NotchAlertMotion::easing(name);
        EXPECT_DOUBLE_EQ(curve.valueForProgress(0), 0) << int(name);
        EXPECT_DOUBLE_EQ(curve.valueForProgress(1), 1) << int(name);
    }
    const QEasingCurve expand = NotchAlertMotion::easing(Motion::Expand);
    double peak = 0;
    // 101 samples are enough to catch the overshoot above 1 of the underdamped expand spring.
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, expand.valueForProgress(i / 100.0));
    EXPECT_GT(peak, 1.0);
    EXPECT_DOUBLE_EQ(NotchAlertMotion::seconds(Motion::Bulge), 0.3);
    EXPECT_GT(NotchAlertMotion::seconds(Motion::Collapse), 0.42);
}

} // namespace

/*
 * Tests ExerciseFigureItem, a Qt Quick item that draws an exercise animation pose by pose, inside
 * a software-rendered window driven by a ManualClock. The item keeps a frame timer while it is
 * shown, visible and given a moving playback: loop repeats, once plays through to rest, still
 * never moves. Tests set the animation and playback, show the window, advance the clock, then read
 * the pose, the running and finished flags and the number of pending timers. The last test builds
 * the item from QML to check that the properties set there arrive.
 */
#include "Features/Exercises/ExerciseFigureItem.h"
#include "ExercisePosePrint.h"
#include "Support/ManualClock.h"
#include "Support/TestTime.h"

#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

// Frames come every 34 ms, so a pose read between frames may lag the clock
// by up to one frame.
void expectPoseNear(const ExercisePose &actual, const ExercisePose &expected)
{
    EXPECT_EQ(actual.step, expected.step);
    EXPECT_NEAR(actual.progress, expected.progress, 0.01);
}

// The moment every playback start and clock reading is measured from; the QML test builds the same
// moment.
const QDateTime t0 = QDateTime(QDate(2026, 6, 16), QTime(9, 0), Qt::UTC);

// A figure in a shown (offscreen, software-rendered) window, on a manual clock.
class ExerciseFigureItemTest : public ::testing::Test
{
protected:
    // The graphics API must be chosen before any window is created, so it is set once for the
    // whole suite rather than in SetUp.
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }
    void SetUp() override
    {
        window = std::make_unique<QQuickWindow>();
        window->resize(64, 64);
        // The figure is parented to the window's content item, so destroying the window in
        // TearDown destroys it too; the raw pointer owns nothing.
        figure = new ExerciseFigureItem(window->contentItem());
        figure->setSize(QSizeF(64, 64));
        // The same ManualClock is passed as both time sources, so advancing it drives everything
        // the figure waits on.
        figure->setTimeSource(clock, clock);
        figure->setAnimation(ExerciseAnimation::DeepBreaths);
    }
    void TearDown() override { window.reset(); }

    void show()
    {
        window->show();
        ASSERT_TRUE(figure->isShown());
    }
    // Absolute time the given seconds after t0, at millisecond precision.
    QDateTime in(double seconds) const { return t0.addMSecs(qint64(seconds * 1000)); }

    ManualClock clock { t0 };
    std::unique_ptr<QQuickWindow> window;
    ExerciseFigureItem *figure = nullptr;
};

TEST_F(ExerciseFigureItemTest, LoopRedrawsAtMostThirtyTimesASecondWhileShown)
{
    figure->setPlayback(ExercisePlayback::loop(t0));
    show();
    EXPECT_TRUE(figure->isAnimating());
    // The next deadline is the frame interval, and deadline times 30 being at least 1000 ms means
    // at most thirty frames a second.
    ASSERT_TRUE(clock.nextDeadline());
    EXPECT_GE(clock.nextDeadline()->count() * 30, 1000);
    // 2040 ms is 60 frames of 34 ms; the first deep-breaths step lasts 4 seconds, so progress is
    // 2.04 / 4 = 0.51, and five seconds later, at 7.04 s, the loop is in the second step.
    clock.advance(2040ms);
    EXPECT_EQ(figure->pose(), (ExercisePose { 0, 0.51 })) << "60 frames in, exactly on a frame";
    clock.advance(5s);
    EXPECT_TRUE(figure->isAnimating());
    EXPECT_EQ(figure->pose().step, 1);
}

TEST_F(ExerciseFigureItemTest, NothingRunsWhileHiddenOrStill)
{
    figure->setPlayback(ExercisePlayback::loop(t0));
    // Before the window is shown no frame timer is even scheduled.
    EXPECT_FALSE(figure->isAnimating()) << "the window is not shown yet";
    EXPECT_EQ(clock.pendingTimers(), 0);

    show();
    EXPECT_TRUE(figure->isAnimating());
    figure->setVisible(false);
    EXPECT_FALSE(figure->isAnimating());
    EXPECT_EQ(clock.pendingTimers(), 0);
    figure->setVisible(true);
    EXPECT_TRUE(figure->isAnimating());
    window->hide();
    EXPECT_EQ(clock.pendingTimers(), 0);
    window->show();

    // A still playback stops the timer and keeps the rest pose however far the clock moves.
    figure->setPlayback(ExercisePlayback::still());
    EXPECT_FALSE(figure->isAnimating());
    EXPECT_EQ(clock.pendingTimers(), 0);
    clock.advance(3s);
    EXPECT_EQ(figure->pose(), ExercisePose {});
}

TEST_F(ExerciseFigureItemTest, OncePlaysThroughAndStopsAtRest)
{
    // Deep breaths: 4 + 6 seconds.
    figure->setPlayback(ExercisePlayback::once(t0));
    show();
    // At 9.9 s the 10-second run is still in its second step; 100 ms later it ends, the pose
    // returns to rest and no timer is left.
    clock.advance(9900ms);
    EXPECT_TRUE(figure->isAnimating());
    EXPECT_EQ(figure->pose().step, 1);
    EXPECT_FALSE(figure->isFinished());
    clock.advance(100ms);
    EXPECT_TRUE(figure->isFinished());
    EXPECT_FALSE(figure->isAnimating());
    EXPECT_EQ(figure->pose(), ExercisePose {});
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(ExerciseFigureItemTest, OnceWhoseEndHasPassedFinishesAtOnce)
{
    figure->setPlayback(ExercisePlayback::once(t0.addSecs(-30)));
    show();
    // The run ended 20 seconds before t0, so the first due timer finishes it.
    clock.runDue();
    EXPECT_TRUE(figure->isFinished());
    EXPECT_FALSE(figure->isAnimating());
    EXPECT_EQ(figure->pose(), ExercisePose {});
}

TEST_F(ExerciseFigureItemTest, OnceStartingLaterRestsUntilItsStart)
{
    figure->setPlayback(ExercisePlayback::once(in(0.25)));
    show();
    // At 0.2 s the run has not begun; at 2.25 s it is 2 s into the 4-second first step, progress
    // 0.5; at 10.25 s the 10-second run has ended.
    clock.advance(200ms);
    EXPECT_EQ(figure->pose(), ExercisePose {});
    clock.advance(2050ms);
    expectPoseNear(figure->pose(), { 0, 0.5 });
    clock.advance(8s);
    EXPECT_TRUE(figure->isFinished());
    EXPECT_EQ(figure->pose(), ExercisePose {});
}

TEST_F(ExerciseFigureItemTest, ANewOnceRestartsAFinishedFigure)
{
    figure->setPlayback(ExercisePlayback::once(t0));
    show();
    clock.advance(12s);
    ASSERT_TRUE(figure->isFinished());
    // A once starting at 12 s, the current time, clears the finished flag and runs again from that
    // moment.
    figure->setPlayback(ExercisePlayback::once(in(12)));
    EXPECT_FALSE(figure->isFinished());
    EXPECT_TRUE(figure->isAnimating());
    clock.advance(2s);
    expectPoseNear(figure->pose(), { 0, 0.5 });
}

TEST_F(ExerciseFigureItemTest, AnotherAnimationDoesNotRestartTheRun)
{
    // The run belongs to the playback: a finished one-shot figure stays at
    // rest when only its animation changes.
    figure->setAnimation(ExerciseAnimation::ShortWalk);
    // ShortWalk's run is over within 2 seconds here; switching to DeepBreaths, whose 10 seconds
    // from t0 would still be running, leaves the figure finished.
    figure->setPlayback(ExercisePlayback::once(t0));
    show();
    clock.advance(2s);
    ASSERT_TRUE(figure->isFinished());
    figure->setAnimation(ExerciseAnimation::DeepBreaths);
    clock.runDue();
    EXPECT_TRUE(figure->isFinished());
    EXPECT_FALSE(figure->isAnimating());
    EXPECT_EQ(figure->pose(), ExercisePose {});
}

TEST_F(ExerciseFigureItemTest, AFirstKnownAnimationStartsTheWaitingRun)
{
    // QML may give the playback before the animation.
    figure->setAnimationName(QString());
    figure->setPlayback(ExercisePlayback::once(t0));
    show();
    ASSERT_TRUE(figure->isFinished());
    figure->setAnimation(ExerciseAnimation::DeepBreaths);
    EXPECT_FALSE(figure->isFinished());
    clock.advance(2s);
    expectPoseNear(figure->pose(), { 0, 0.5 });
}

TEST_F(ExerciseFigureItemTest, HidingCancelsTheRunAndShowingStartsItAgain)
{
    figure->setPlayback(ExercisePlayback::once(t0));
    show();
    clock.advance(3s);
    // Hidden at 3 s and kept hidden past the 10-second end, the run does not finish; shown again
    // at 23 s, it finishes on the next due timer.
    figure->setVisible(false);
    clock.advance(20s);
    EXPECT_FALSE(figure->isFinished()) << "a cancelled run never finishes";
    figure->setVisible(true);
    clock.runDue();
    EXPECT_TRUE(figure->isFinished());
    EXPECT_EQ(figure->pose(), ExercisePose {});
}

TEST_F(ExerciseFigureItemTest, ReducedMotionLoopJumpsFromStepEndToStepEnd)
{
    // With reduced motion a loop shows each step's end pose: step 0 at progress 1 from t0 until
    // its 4-second end, then step 1 by 4.1 s.
    figure->setReduceMotion(true);
    figure->setPlayback(ExercisePlayback::loop(t0));
    show();
    EXPECT_EQ(figure->pose(), (ExercisePose { 0, 1 }));
    clock.advance(3900ms);
    EXPECT_EQ(figure->pose(), (ExercisePose { 0, 1 }));
    clock.advance(200ms);
    EXPECT_EQ(figure->pose(), (ExercisePose { 1, 1 }));
}

TEST_F(ExerciseFigureItemTest, ReducedMotionOnceStaysAtRest)
{
    figure->setReduceMotion(true);
    // Reduced motion keeps a one-shot run at rest and never starts its timer.
    figure->setPlayback(ExercisePlayback::once(t0));
    show();
    EXPECT_FALSE(figure->isAnimating());
    clock.advance(2s);
    EXPECT_EQ(figure->pose(), ExercisePose {});
}

TEST_F(ExerciseFigureItemTest, PropertiesNotifyOnlyOnRealChange)
{
    QSignalSpy animation(figure, &ExerciseFigureItem::animationChanged);
    QSignalSpy playback(figure, &ExerciseFigureItem::playbackChanged);
    QSignalSpy colors(figure, &ExerciseFigureItem::colorsChanged);
    QSignalSpy motion(figure, &ExerciseFigureItem::reduceMotionChanged);

    // The fixture already set DeepBreaths, so only squats notifies; two of the four playback
    // writes notify, and the final playback equals loop(t0); rewriting the current first colour
    // and the unset reduceMotion emit nothing.
    figure->setAnimationName(QStringLiteral("deep-breaths"));
    figure->setAnimationName(QStringLiteral("squats"));
    figure->setPlaybackMode(ExerciseFigureItem::PlaybackMode::Still);
    figure->setPlaybackMode(ExerciseFigureItem::PlaybackMode::Loop);
    figure->setStartedAt(t0);
    figure->setStartedAt(t0);
    figure->setFirstColor(figure->firstColor());
    figure->setLastColor(Qt::white);
    figure->setReduceMotion(false);

    EXPECT_EQ(animation.count(), 1);
    EXPECT_EQ(figure->animation(), ExerciseAnimation::Squats);
    EXPECT_EQ(playback.count(), 2);
    EXPECT_EQ(figure->playback(), ExercisePlayback::loop(t0));
    EXPECT_EQ(colors.count(), 1);
    EXPECT_EQ(motion.count(), 0);
}

TEST_F(ExerciseFigureItemTest, UnknownAnimationDrawsNothing)
{
    // An unrecognised name leaves animation() empty, stops the timer and paints nothing.
    figure->setAnimationName(QStringLiteral("juggling"));
    figure->setPlayback(ExercisePlayback::loop(t0));
    show();
    EXPECT_FALSE(figure->animation());
    EXPECT_FALSE(figure->isAnimating());
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    figure->paint(&painter);
    painter.end();
    // 44, 32 is where 33 and 24 grid units land at the 64/48 scale of a 64 px item, the right edge
    // of the deep-breaths rest circle, and here it must stay transparent.
    EXPECT_EQ(image.pixelColor(32 + 12, 32).alpha(), 0);
}

TEST_F(ExerciseFigureItemTest, PaintsThePoseInItsBoundsWithTheGivenColours)
{
    // A 96 by 64 item: the grid is 64 units... 64 px square, 16 px in from the left.
    figure->setSize(QSizeF(96, 64));
    figure->setFirstColor(Qt::red);
    figure->setLastColor(Qt::red);
    figure->setPlayback(ExercisePlayback::still());
    QImage image(96, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    figure->paint(&painter);
    painter.end();
    // k maps grid units to pixels, 48 units to 64 px; the square grid is centred in the 96 px
    // width, hence the 16 px offset.
    const double k = 64.0 / 48;
    // The rest circle of deep breaths, radius 9 around the grid centre.
    const QColor right = image.pixelColor(int(16 + 33 * k), int(24 * k));
    EXPECT_GT(right.alpha(), 200);
    EXPECT_GT(right.red(), 200);
    EXPECT_EQ(image.pixelColor(int(16 + 24 * k), int(10 * k)).alpha(), 0);
}

} // namespace

namespace {

TEST(ExerciseFigureItemQml, HostsSetEveryInputFromQml)
{
    // The module registers the type itself; here it is registered by hand so
    // the QML side of the properties can be checked on its own.
    qmlRegisterType<ExerciseFigureItem>("ZorvikFigureTest", 1, 0, "ExerciseFigureItem");
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Date.UTC counts months from 0, so startedAt here equals t0; playbackMode takes the enum
    // through the type's QML name.
    component.setData(R"(
        import QtQuick
        import ZorvikFigureTest
        ExerciseFigureItem {
            width: 64; height: 64
            animation: "box-breathing"
            playbackMode: ExerciseFigureItem.Once
            startedAt: new Date(Date.UTC(2026, 5, 16, 9, 0, 0))
            reduceMotion: true
            firstColor: "#ff0000"
            lastColor: "#0000ff"
            coverColor: "#161d2d"
        })",
        QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto *figure = qobject_cast<ExerciseFigureItem *>(object.get());
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->animation(), ExerciseAnimation::BoxBreathing);
    EXPECT_EQ(figure->playback(), ExercisePlayback::once(t0));
    EXPECT_TRUE(figure->reduceMotion());
    EXPECT_EQ(figure->firstColor(), QColor(Qt::red));
    EXPECT_EQ(figure->lastColor(), QColor(Qt::blue));
    EXPECT_EQ(figure->coverColor(), QColor(22, 29, 45));
}

} // namespace

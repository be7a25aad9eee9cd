#pragma once

#include <QAnimationDriver>
#include <QList>
#include <QTimer>

#include <chrono>

class QQuickWindow;

// The views' animations on a clock of the test's own: their time moves only
// when the test plays it, a frame at a time, and each frame is drawn before
// the next. An animation is thus at the same point, and a window has shown
// the same frames, however fast or loaded the machine is: a check waits for
// what it needs instead of a span of real time that a slow machine fills
// with fewer frames.
//
// Made, it drives every animation of the GUI thread (Qt Quick's own included,
// on the software scene graph or the basic render loop, which leave the
// animations to the GUI thread's driver).
class AnimationClock : public QAnimationDriver
{
public:
    static constexpr std::chrono::milliseconds frame { 16 };

    AnimationClock();
    ~AnimationClock() override;
    AnimationClock(const AnimationClock &) = delete;
    AnimationClock &operator=(const AnimationClock &) = delete;

    // The clock driving the animations now, if any.
    static AnimationClock *current();

    // Plays `duration` of the animations (rounded up to whole frames). After
    // each frame's step the events it caused run and each of `windows` that
    // shows presents the frame.
    void play(std::chrono::milliseconds duration, const QList<QQuickWindow *> &windows = {});

    // Plays frames as above until no animation runs any more after one, or
    // for `longest` (an animation that loops).
    void playToRest(std::chrono::milliseconds longest, const QList<QQuickWindow *> &windows = {});

    // Asks `window` for a frame and waits until it has presented it (not
    // at all when the window does not show).
    static void present(QQuickWindow *window);

    // From now on also plays a frame whenever a timer of a frame's length
    // fires, for tests that wait on the event loop: the animations run at
    // about their real pace, but a loaded machine slows them down instead
    // of making them jump over their middle.
    void runSteadily();

    qint64 elapsed() const override { return m_elapsed; }

protected:
    void start() override;

private:
    // One frame: the animations move on, the events they cause run, and
    // each of `windows` presents the frame.
    void step(const QList<QQuickWindow *> &windows);

    qint64 m_elapsed = 0;
    QTimer m_steady;
};

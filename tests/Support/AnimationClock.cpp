#include "Support/AnimationClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace {

AnimationClock *installed = nullptr;

// Far beyond any frame a loaded machine draws: only a window that never
// presents meets it.
constexpr std::chrono::seconds frameDeadline { 30 };

} // namespace

AnimationClock::AnimationClock()
{
    // Qt Quick's render loop, made with the first window, may install an
    // animation driver of its own: it is made first, and this one then takes
    // its place.
    {
        QQuickWindow first;
    }
    install();
    installed = this;
}

AnimationClock::~AnimationClock()
{
    if (installed == this)
        installed = nullptr;
    uninstall();
}

AnimationClock *AnimationClock::current()
{
    return installed;
}

void AnimationClock::start()
{
    // Qt's animation timer counts from the driver's start: each run of the
    // driver begins at zero, and no time passes while it stands.
    m_elapsed = 0;
    QAnimationDriver::start();
}

void AnimationClock::runSteadily()
{
    m_steady.setInterval(frame);
    m_steady.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_steady, &QTimer::timeout, this, [this] {
        m_elapsed += frame.count();
        if (isRunning())
            advance();
    });
    m_steady.start();
}

void AnimationClock::play(std::chrono::milliseconds duration, const QList<QQuickWindow *> &windows)
{
    for (std::chrono::milliseconds played { 0 }; played < duration; played += frame)
        step(windows);
}

void AnimationClock::playToRest(std::chrono::milliseconds longest, const QList<QQuickWindow *> &windows)
{
    // A frame may set something moving (a layout's new size, a loader's
    // item): the animations rest once a frame has passed with none running.
    std::chrono::milliseconds played { 0 };
    do {
        step(windows);
        played += frame;
    } while (isRunning() && played < longest);
}

void AnimationClock::step(const QList<QQuickWindow *> &windows)
{
    m_elapsed += frame.count();
    if (isRunning())
        advance();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    for (QQuickWindow *window : windows)
        present(window);
}

void AnimationClock::present(QQuickWindow *window)
{
    if (!window || !window->isVisible() || !window->isExposed()) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    const QMetaObject::Connection swapped = QObject::connect(
        window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&loop] {
        std::fprintf(stderr, "a window presented no frame within %llds\n",
            static_cast<long long>(frameDeadline.count()));
        loop.quit();
    });
    deadline.start(frameDeadline);
    // A window hidden meanwhile presents nothing more.
    QTimer shown;
    QObject::connect(&shown, &QTimer::timeout, &loop, [window, &loop] {
        if (!window->isVisible() || !window->isExposed())
            loop.quit();
    });
    shown.start(std::chrono::milliseconds(50));
    window->update();
    loop.exec();
    QObject::disconnect(swapped);
}

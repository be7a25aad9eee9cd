#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>

// Milliseconds from `act` to the first frame `window` presents after it for
// which `drawn` holds; negative when none came within `limit`. Meanwhile the
// thread sleeps until something happens, as an application's does: a wait
// that polled instead kept the processor busy, so the processor time from
// `act` to the frame counted the polling as work.
template<typename Act, typename Drawn>
double millisecondsUntilFrame(QQuickWindow *window, std::chrono::milliseconds limit, Act act, Drawn drawn)
{
    QElapsedTimer clock;
    double first = -1;
    bool acted = false;
    QEventLoop waiting;
    QMetaObject::Connection frames = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            if (acted && first < 0 && drawn()) {
                first = double(clock.nsecsElapsed()) / 1e6;
                waiting.quit();
            }
        },
        Qt::DirectConnection);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &waiting, &QEventLoop::quit);
    clock.start();
    act();
    acted = true;
    window->update();
    if (first < 0) {
        giveUp.start(limit);
        waiting.exec();
    }
    QObject::disconnect(frames);
    return first;
}

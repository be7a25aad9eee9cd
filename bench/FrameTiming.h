#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QQuickWindow>

#include <chrono>

// Milliseconds from `act` to the first frame `window` presents after it for
// which `drawn` holds; negative when none came within `limit`.
template<typename Act, typename Drawn>
double millisecondsUntilFrame(QQuickWindow *window, std::chrono::milliseconds limit, Act act, Drawn drawn)
{
    QElapsedTimer clock;
    double first = -1;
    bool acted = false;
    QMetaObject::Connection frames = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            if (acted && first < 0 && drawn())
                first = double(clock.nsecsElapsed()) / 1e6;
        },
        Qt::DirectConnection);
    clock.start();
    act();
    acted = true;
    window->update();
    while (first < 0 && clock.elapsed() < limit.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(frames);
    return first;
}

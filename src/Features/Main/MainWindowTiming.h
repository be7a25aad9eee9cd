#pragma once

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

class MainWindowModel;
class QQuickItem;
class QQuickWindow;

// What bench/budget reads of the main window, in the log: how long it took
// from the request to its first presented frame, and for each chosen screen
// the wall-clock times at which it was made and of the first presented frame
// that draws it complete. With the debug level of
// "zorvik.windows.frames" on, every presented frame is logged with its wall
// clock too, to see when drawing settles.
//
// A screen that fills itself in over several frames says so with a Boolean
// `complete` property on its root item; a screen without one is complete as
// soon as it is made.
class MainWindowTiming : public QObject
{
    Q_OBJECT

public:
    // `requested` started when the window was asked for.
    MainWindowTiming(MainWindowModel &model, QElapsedTimer requested);

    // The window that shows the model's content, once it is made.
    void watch(QQuickWindow &window);

private:
    // Run as the scene is synchronised (the GUI thread waits meanwhile) and
    // as the frame is presented, on the thread that renders.
    void synchronized();
    void presented();
    void chosen();
    bool screenComplete();

    QPointer<QQuickWindow> m_window;
    QPointer<MainWindowModel> m_model;
    QPointer<QQuickItem> m_loader;
    QMutex m_lock;
    QElapsedTimer m_requested;
    bool m_shown = false;
    // The choice waiting for its complete frame, if any, and when its
    // screen was made (the wall clock in ms).
    qint64 m_made = 0;
    QString m_screen;
    bool m_waiting = false;
    // The frame being rendered draws the chosen screen complete.
    bool m_frameCompletes = false;
};

#include "Features/Main/MainWindowTiming.h"

#include "Features/Main/MainWindowModel.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QQuickItem>
#include <QQuickWindow>

Q_LOGGING_CATEGORY(lcMainWindow, "zorvik.windows")
Q_LOGGING_CATEGORY(lcFrames, "zorvik.windows.frames", QtInfoMsg)

MainWindowTiming::MainWindowTiming(MainWindowModel &model, QElapsedTimer requested)
    : QObject(&model)
    , m_model(&model)
    , m_requested(requested)
{
    connect(&model, &MainWindowModel::selectionChanged, this, &MainWindowTiming::chosen);
}

void MainWindowTiming::watch(QQuickWindow &window)
{
    m_window = &window;
    connect(&window, &QQuickWindow::afterSynchronizing, this, &MainWindowTiming::synchronized,
        Qt::DirectConnection);
    connect(&window, &QQuickWindow::frameSwapped, this, &MainWindowTiming::presented, Qt::DirectConnection);
}

void MainWindowTiming::chosen()
{
    QMutexLocker locker(&m_lock);
    // QML hears of the choice before any C++ slot: the screen's Loader has
    // made the chosen screen by now.
    m_made = QDateTime::currentMSecsSinceEpoch();
    m_screen = m_model ? m_model->property("selection").toString() : QString();
    m_waiting = true;
}

bool MainWindowTiming::screenComplete()
{
    if (!m_window)
        return true;
    if (!m_loader)
        m_loader = m_window->contentItem()->findChild<QQuickItem *>(QStringLiteral("screenLoader"));
    if (!m_loader)
        return true;
    const auto *screen = m_loader->property("item").value<QQuickItem *>();
    if (!screen)
        return false;
    const QVariant complete = screen->property("complete");
    return !complete.isValid() || complete.toBool();
}

void MainWindowTiming::synchronized()
{
    QMutexLocker locker(&m_lock);
    m_frameCompletes = m_waiting && screenComplete();
}

void MainWindowTiming::presented()
{
    const qint64 wallClock = QDateTime::currentMSecsSinceEpoch();
    QMutexLocker locker(&m_lock);
    qCDebug(lcFrames, "main window frame at %lld", wallClock);
    if (!std::exchange(m_shown, true))
        qCInfo(lcMainWindow, "main window shown in %lld ms", m_requested.elapsed());
    if (m_frameCompletes && m_waiting) {
        m_waiting = false;
        qCInfo(lcMainWindow, "%s made at %lld, drawn complete at %lld", qUtf8Printable(m_screen), m_made,
            wallClock);
    }
    m_frameCompletes = false;
}

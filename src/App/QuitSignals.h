#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP end the application in order: the handler only
// writes to a pipe; the event loop reads it and asks for an orderly quit.
// A signal that comes before any event loop runs waits in the pipe until the
// object exists and the loop or poll() reads it.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    // Catches the signals from now on; call first thing in main(), before
    // anything that takes time. The object below installs it too.
    static bool catchSignals();

    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    bool isInstalled() const { return m_notifier != nullptr; }

    // Reads the signals that arrived while no event loop ran, emitting
    // quitRequested for each; true when there was one.
    bool poll();

signals:
    void quitRequested(int signal);

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

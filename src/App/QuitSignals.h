#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP end the application in order: the handler only
// writes to a pipe; the event loop reads it and asks for an orderly quit.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    bool isInstalled() const { return m_notifier != nullptr; }

signals:
    void quitRequested(int signal);

private:
    void readSignal();

    std::unique_ptr<QSocketNotifier> m_notifier;
};

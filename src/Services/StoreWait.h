#pragma once

#include "Platform/TimerService.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

// The launch's wait for a store another program holds (a tool with the file
// open in a transaction, a backup copying it). Giving up would leave the
// user without reminders until the next launch, and waiting inside SQLite
// for seconds would freeze the tray item and any quit. So the store is tried
// again and again, each try short, while the event loop runs; the user is
// told why Zorvik has not started once the wait has grown long, and the
// launch goes on the moment a try opens the store.
class StoreWait : public QObject
{
    Q_OBJECT

public:
    // What one try at the store found.
    enum class Attempt { Opened, Held, Failed };
    // Opened and Failed are what the last try found; Stopped is a quit.
    enum class State { NotStarted, Waiting, Opened, Failed, Stopped };
    Q_ENUM(State)

    // How long one try may wait inside SQLite for the other program: a
    // brief write of its own ends within it, and the event loop is never
    // held up for longer.
    static constexpr std::chrono::milliseconds tryWait { 50 };
    static constexpr std::chrono::milliseconds retryInterval { 250 };
    // A hold this long is no brief write: the user is told why nothing
    // shows yet.
    static constexpr std::chrono::seconds noticeAfter { 3 };

    StoreWait(TimerService &timers, std::function<Attempt()> tryOpen, QObject *parent = nullptr);

    // Tries at once, and while the store is held again every retryInterval
    // until a try opens it or fails another way. Returns the state after
    // the first try; ended() comes once either way, from this call when the
    // first try settled it.
    State start();
    // A quit during the wait: no later try, the store stays as it is.
    void stop();

    State state() const { return m_state; }
    bool isNoticeDue() const { return m_noticeDue; }

    // What the notice says; `storeFile` is the held file's path.
    static QString noticeTitle();
    static QString noticeText();
    static QString noticeDetail(const QString &storeFile);
    static QString quitButton();

signals:
    // The wait has lasted noticeAfter: tell the user. Once per wait.
    void noticeDue();
    // The wait is over (Opened, Failed or Stopped); a notice shown goes.
    void ended(StoreWait::State state);

private:
    void tryOnce();
    void end(State state);

    std::function<Attempt()> m_tryOpen;
    TimerSlot m_retry;
    TimerSlot m_notice;
    State m_state = State::NotStarted;
    bool m_noticeDue = false;
};

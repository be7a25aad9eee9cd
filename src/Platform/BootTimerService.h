#pragma once

#include "Platform/TimerService.h"

#include <QObject>

#include <time.h>

#include <map>
#include <memory>

class QSocketNotifier;

// TimerService on a timerfd of CLOCK_BOOTTIME, armed for the earliest deadline
// and read through the Qt event loop.
class BootTimerService final : public QObject, public TimerService
{
    Q_OBJECT
public:
    explicit BootTimerService(QObject *parent = nullptr);
    ~BootTimerService() override;

    TimerId start(std::chrono::milliseconds delay, Callback callback) override;
    void cancel(TimerId id) override;

private:
    struct Entry
    {
        TimerId id;
        Callback callback;
    };
    void rearm();
    void fireDue();
    std::int64_t bootNowNs() const;

    clockid_t m_clock = CLOCK_BOOTTIME;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::multimap<std::int64_t, Entry> m_timers; // by deadline, then by start order
    // The deadline the timer is armed for, 0 while disarmed.
    std::int64_t m_armed = 0;
    TimerId m_nextId = 1;
};

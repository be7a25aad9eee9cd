#include "Platform/BootTimerService.h"

#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <limits>

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcTimers, "zorvik.timers")

BootTimerService::BootTimerService(QObject *parent)
    : QObject(parent)
{
    m_fd = timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0) {
        qCWarning(lcTimers) << "timerfd_create failed, timers will use the monotonic clock";
        // Deadlines must be read on the clock the timer is armed on.
        m_clock = CLOCK_MONOTONIC;
        m_fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
        std::uint64_t expirations = 0;
        [[maybe_unused]] const auto n = ::read(m_fd, &expirations, sizeof expirations);
        // A deadline that has passed leaves the timer disarmed.
        m_armed = 0;
        fireDue();
    });
}

BootTimerService::~BootTimerService()
{
    m_notifier.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

std::int64_t BootTimerService::bootNowNs() const
{
    timespec ts {};
    clock_gettime(m_clock, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

TimerService::TimerId BootTimerService::start(std::chrono::milliseconds delay, Callback callback)
{
    // A delay too long to count in nanoseconds from now is the far future,
    // not an overflow into the past.
    const std::int64_t now = bootNowNs();
    const std::int64_t maxDelayMs = (std::numeric_limits<std::int64_t>::max() - now) / 1'000'000;
    const std::int64_t delayNs = std::clamp<std::int64_t>(delay.count(), 0, maxDelayMs) * 1'000'000;
    const TimerId id = m_nextId++;
    m_timers.emplace(now + delayNs, Entry { id, std::move(callback) });
    rearm();
    return id;
}

void BootTimerService::cancel(TimerId id)
{
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->second.id == id) {
            m_timers.erase(it);
            rearm();
            return;
        }
    }
}

void BootTimerService::rearm()
{
    // An absolute deadline of zero would disarm the timer: use at least 1 ns.
    const std::int64_t deadline = m_timers.empty() ? 0 : std::max<std::int64_t>(1, m_timers.begin()->first);
    // A callback that starts the next timer of its kind arms it at once, and
    // the firing arms again after it: the second time would only cost a
    // system call on each wake of an idle Zorvik.
    if (deadline == m_armed)
        return;
    m_armed = deadline;
    itimerspec deadlineValue {};
    deadlineValue.it_value.tv_sec = deadline / 1'000'000'000;
    deadlineValue.it_value.tv_nsec = deadline % 1'000'000'000;
    timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &deadlineValue, nullptr);
}

void BootTimerService::fireDue()
{
    const std::int64_t now = bootNowNs();
    while (!m_timers.empty() && m_timers.begin()->first <= now) {
        Entry entry = std::move(m_timers.begin()->second);
        m_timers.erase(m_timers.begin());
        entry.callback();
    }
    rearm();
}

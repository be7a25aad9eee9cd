#include "Support/ManualClock.h"

#include <algorithm>
#include <limits>

namespace {

// `from + delay`, with a negative delay as none and a delay too large to add
// as the farthest representable moment.
qint64 later(qint64 from, std::chrono::milliseconds delay)
{
    return from + std::clamp<qint64>(delay.count(), 0, std::numeric_limits<qint64>::max() - from);
}

} // namespace

ManualClock::ManualClock(const QDateTime &start)
    : m_wall(start.toUTC())
{ }

TimerService::TimerId ManualClock::start(std::chrono::milliseconds delay, Callback callback)
{
    const TimerId id = m_nextId++;
    m_timers.emplace(later(m_monotonicMs, delay), Entry { id, std::move(callback) });
    return id;
}

void ManualClock::cancel(TimerId id)
{
    std::erase_if(m_timers, [id](const auto &item) { return item.second.id == id; });
}

void ManualClock::advance(std::chrono::milliseconds by)
{
    const qint64 target = later(m_monotonicMs, by);
    while (!m_timers.empty() && m_timers.begin()->first <= target) {
        const qint64 due = m_timers.begin()->first;
        Entry entry = std::move(m_timers.begin()->second);
        m_timers.erase(m_timers.begin());
        // A timer left overdue by stall() runs late, at the present time.
        if (due > m_monotonicMs) {
            m_wall = m_wall.addMSecs(due - m_monotonicMs);
            m_monotonicMs = due;
        }
        entry.callback();
    }
    // A callback may have advanced the clock past the target itself.
    if (target > m_monotonicMs) {
        m_wall = m_wall.addMSecs(target - m_monotonicMs);
        m_monotonicMs = target;
    }
}

void ManualClock::stall(std::chrono::milliseconds by)
{
    const qint64 target = later(m_monotonicMs, by);
    m_wall = m_wall.addMSecs(target - m_monotonicMs);
    m_monotonicMs = target;
}

void ManualClock::sleepFor(std::chrono::milliseconds by)
{
    const qint64 target = later(m_monotonicMs, by);
    m_wall = m_wall.addMSecs(target - m_monotonicMs);
    m_monotonicMs = target;
    while (!m_timers.empty() && m_timers.begin()->first <= m_monotonicMs) {
        Entry entry = std::move(m_timers.begin()->second);
        m_timers.erase(m_timers.begin());
        entry.callback();
    }
}

void ManualClock::advanceTo(const QDateTime &instant)
{
    const qint64 by = m_wall.msecsTo(instant);
    if (by > 0)
        advance(std::chrono::milliseconds(by));
}

std::optional<std::chrono::milliseconds> ManualClock::nextDeadline() const
{
    if (m_timers.empty())
        return std::nullopt;
    return std::chrono::milliseconds(m_timers.begin()->first - m_monotonicMs);
}

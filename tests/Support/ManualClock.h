#pragma once

#include "Platform/Clock.h"
#include "Platform/TimerService.h"

#include <map>

// A clock and timer service on virtual time, for tests: nothing happens until
// the test advances it, and due timers then fire in deadline order with the
// clock standing at each deadline.
class ManualClock final : public Clock, public TimerService
{
public:
    explicit ManualClock(const QDateTime &start);

    QDateTime now() const override { return m_wall; }
    TimerId start(std::chrono::milliseconds delay, Callback callback) override;
    void cancel(TimerId id) override;

    // Moves time forward, firing every timer that comes due on the way
    // (including timers that those timers start).
    void advance(std::chrono::milliseconds by);
    // Advances to the wall time `instant` (no-op when it is not later).
    void advanceTo(const QDateTime &instant);
    // Sets the wall clock without moving the sleeping clock, as when the user
    // or NTP changes the system time.
    void jumpWallClock(const QDateTime &instant) { m_wall = instant.toUTC(); }
    // Moves both clocks forward without firing anything on the way, as a
    // suspended machine does, then fires on waking every timer that came due
    // meanwhile, in deadline order, with the clock standing at the wake-up.
    void sleepFor(std::chrono::milliseconds by);
    // Moves both clocks forward without running any timer, as an event loop
    // busy with other work does: the timers that came due meanwhile run late,
    // at the next advance() or runDue(), with the clock where it stands then.
    void stall(std::chrono::milliseconds by);
    // Fires timers already due (a delay of zero) without moving time.
    void runDue() { advance(std::chrono::milliseconds(0)); }

    int pendingTimers() const { return int(m_timers.size()); }
    // Delay until the earliest pending timer, if any.
    std::optional<std::chrono::milliseconds> nextDeadline() const;

private:
    struct Entry
    {
        TimerId id;
        Callback callback;
    };
    QDateTime m_wall;
    qint64 m_monotonicMs = 0;
    std::multimap<qint64, Entry> m_timers;
    TimerId m_nextId = 1;
};

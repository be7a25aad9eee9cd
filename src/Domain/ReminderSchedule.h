#pragma once

#include "Domain/TimeOfDay.h"
#include "Domain/WorkingHours.h"

#include <QDateTime>
#include <QList>

#include <optional>

// A reminder's fire times ("slots"): its start time every day, then every
// interval after it until midnight, re-anchored at the start time each day.
// Offsets are absolute seconds, so across a clock change later slots keep
// their distance in elapsed time.
//
// The one place a reminder's interval is bounded and its slots are stepped:
// the scheduler's search, today's timeline and anything else that lists slots
// go through it, so they cannot disagree.
class ReminderSchedule
{
public:
    // Intervals are kept between one minute and a year: a schedule re-anchors
    // every day, so longer ones behave alike, and the bound keeps every
    // seconds and milliseconds product well inside 32 and 64 bits.
    static constexpr int maxIntervalMinutes = 366 * 1440;
    // Raised to 1 and capped at maxIntervalMinutes.
    static int boundedInterval(qint64 minutes);

    // How far ahead a windowed search looks.
    static constexpr qint64 horizonSeconds = 8 * 86400;

    // One day's slots at which a window is open, as plain numbers (instants in
    // milliseconds since the epoch): walking a day of a one-minute interval
    // (1440 slots) asks the calendar nothing per slot.
    struct DaySlots
    {
        qint64 firstMs = 0; // the day's first slot
        qint64 stepMs = 60'000;
        qint64 endMs = 0; // the next day's start; every slot lies before it
        // The working hours of the day, [insideFromMs, insideUntilMs), empty
        // on a day off; the window is open inside them or outside them.
        qint64 insideFromMs = 0;
        qint64 insideUntilMs = 0;
        bool opensInside = false;

        bool isOpen(qint64 ms) const { return (insideFromMs <= ms && ms < insideUntilMs) == opensInside; }

        // The first step of the day strictly after `afterMs`, open or not; it
        // may lie at or past the day's end.
        qint64 firstStepAfter(qint64 afterMs) const
        {
            return afterMs < firstMs ? firstMs : firstMs + ((afterMs - firstMs) / stepMs + 1) * stepMs;
        }

        // Calls `visit(ms)` for every open slot strictly after `afterMs`, in
        // time order.
        template<typename Visit> void forEachAfter(qint64 afterMs, Visit &&visit) const
        {
            for (qint64 ms = firstStepAfter(afterMs); ms < endMs; ms += stepMs) {
                if (isOpen(ms))
                    visit(ms);
            }
        }

        // The open slots strictly after `moment`, as instants.
        QList<QDateTime> after(const QDateTime &moment) const;
    };

    ReminderSchedule() = default;
    ReminderSchedule(TimeOfDay start, qint64 intervalMinutes)
        : m_start(start)
        , m_intervalMinutes(boundedInterval(intervalMinutes))
    { }

    TimeOfDay start() const { return m_start; }
    // Always within 1 ... maxIntervalMinutes.
    int intervalMinutes() const { return m_intervalMinutes; }
    qint64 intervalMs() const { return qint64(m_intervalMinutes) * 60'000; }

    friend bool operator==(const ReminderSchedule &, const ReminderSchedule &) = default;

    // The first slot strictly after `moment`.
    QDateTime nextFireDate(const QDateTime &moment, const Calendar &calendar) const;
    // The first slot strictly after `moment` at which `window` is open, when it
    // lies less than eight days ahead.
    std::optional<QDateTime> nextFireDate(
        const QDateTime &moment, const ReminderWindow &window, const Calendar &calendar) const;

    // The slots of the day starting at `dayStart` at which `window` is open.
    DaySlots slotsOn(const QDateTime &dayStart, const ReminderWindow &window, const Calendar &calendar) const;

private:
    TimeOfDay m_start;
    int m_intervalMinutes = 1;
};

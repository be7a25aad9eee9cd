#pragma once

#include "Domain/ReminderEvent.h"

#include <QDateTime>

// One alert as the daily usage counts see it.
struct UsageEvent
{
    QDateTime dueAt;
    ReminderEvent::Outcome outcome = ReminderEvent::Outcome::Expired;
    // The event's reminder still exists and has a break length.
    bool hasTimer = false;

    static UsageEvent of(const ReminderEvent &event, const std::optional<int> &reminderDurationSeconds)
    {
        return UsageEvent { event.fireDate, event.outcome(), reminderDurationSeconds.has_value() };
    }

    friend bool operator==(const UsageEvent &, const UsageEvent &) = default;
};

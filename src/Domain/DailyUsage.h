#pragma once

#include "Domain/Calendar.h"
#include "Domain/FocusBlock.h"
#include "Domain/UsageEvent.h"

#include <QDateTime>
#include <QList>

#include <optional>

// Yesterday's anonymous counts: how many reminders exist and what became of
// the day's alerts and focus blocks. No text of any reminder.
struct DailyUsage
{
    qint64 workReminders = 0;
    qint64 privateReminders = 0;
    qint64 alertsDone = 0;
    qint64 alertsSkipped = 0;
    qint64 alertsMissed = 0;
    qint64 microBreaksDone = 0;
    qint64 focusBlocks = 0;

    // The counts of the calendar day containing `day`; nothing when that day
    // had neither alerts nor ended focus blocks, whatever the reminder counts.
    static std::optional<DailyUsage> make(const QDateTime &day, const Calendar &calendar,
        qint64 workReminders, qint64 privateReminders, const QList<UsageEvent> &events,
        const QList<FocusRecord> &focus);

    friend bool operator==(const DailyUsage &, const DailyUsage &) = default;
};

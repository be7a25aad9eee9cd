#include "Domain/DailyUsage.h"

std::optional<DailyUsage> DailyUsage::make(const QDateTime &day, const Calendar &calendar,
    qint64 workReminders, qint64 privateReminders, const QList<UsageEvent> &events,
    const QList<FocusRecord> &focus)
{
    if (!day.isValid())
        return std::nullopt;
    const QDateTime start = calendar.startOfDay(day);
    const QDateTime end = calendar.nextDayStart(start);
    const auto inDay = [&](const QDateTime &instant) { return instant >= start && instant < end; };

    DailyUsage usage { workReminders, privateReminders };
    bool any = false;
    using Outcome = ReminderEvent::Outcome;
    for (const UsageEvent &event : events) {
        if (!inDay(event.dueAt))
            continue;
        any = true;
        switch (event.outcome) {
        case Outcome::Done:
            ++usage.alertsDone;
            if (event.hasTimer)
                ++usage.microBreaksDone;
            break;
        case Outcome::BreakTaken:
            ++usage.alertsDone;
            break;
        case Outcome::Skipped:
            ++usage.alertsSkipped;
            break;
        case Outcome::Expired:
            ++usage.alertsMissed;
            break;
        case Outcome::Snoozed:
            break;
        }
    }
    for (const FocusRecord &record : focus) {
        if (!inDay(record.start))
            continue;
        any = true;
        if (record.finished)
            ++usage.focusBlocks;
    }
    if (!any)
        return std::nullopt;
    return usage;
}

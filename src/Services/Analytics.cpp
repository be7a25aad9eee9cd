#include "Services/Analytics.h"

#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContext.h"

Analytics::Analytics(AppSettings &settings, bool isDisabled, DefaultsStore &defaults, Start start, Sink sink,
    Usage usage, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_defaults(defaults)
    , m_start(std::move(start))
    , m_sink(std::move(sink))
    , m_usage(std::move(usage))
    , m_isDisabled(isDisabled)
{ }

bool Analytics::isOpen() const
{
    return m_settings.sharesUsage() && !m_isDisabled;
}

void Analytics::send(const AnalyticsSignal &signal)
{
    if (!isOpen())
        return;
    if (!m_isStarted) {
        m_isStarted = true;
        if (m_start)
            m_start();
    }
    if (m_sink)
        m_sink(signal.name(), signal.parameters());
}

void Analytics::reportYesterdayIfDue(const QDateTime &now, const Calendar &calendar)
{
    if (!isOpen() || !now.isValid())
        return;
    const QDateTime yesterday = calendar.addingDays(calendar.startOfDay(now), -1);
    if (!yesterday.isValid())
        return;
    // The key names the user's own day, in the calendar's zone: a key in UTC
    // would give two local days one key (or one day two) far from UTC.
    const QString dayKey = calendar.localDate(yesterday).toString(Qt::ISODate);
    if (m_defaults.text(Keys::lastUsageReportDay) == dayKey)
        return;

    const Reading reading = m_usage ? m_usage(yesterday, calendar) : Reading { true, std::nullopt };
    // Counts from a failed read would be wrong counts: leave the day for the
    // next activation instead.
    if (reading.failed)
        return;
    m_defaults.set(Keys::lastUsageReportDay, dayKey);
    if (reading.usage)
        send(AnalyticsSignal::usage(*reading.usage));
}

Analytics::Usage Analytics::usage(ModelContext &context)
{
    return [&context](const QDateTime &day, const Calendar &calendar) -> Reading {
        const QDateTime start = calendar.startOfDay(day);
        const QDateTime end = calendar.nextDayStart(start);
        if (!start.isValid() || !end.isValid())
            return {};

        ReminderQuery reminderQuery;
        reminderQuery.order = ReminderQuery::Order::None;
        const QList<Reminder *> reminders = context.fetchReminders(reminderQuery);
        if (context.lastReadFailed())
            return { true, std::nullopt };

        EventQuery eventQuery;
        eventQuery.fireDateFrom = start;
        eventQuery.fireDateBefore = end;
        const QList<ReminderEvent> events = context.fetchEvents(eventQuery);
        if (context.lastReadFailed())
            return { true, std::nullopt };

        FocusBlockQuery blockQuery;
        blockQuery.startFrom = start;
        blockQuery.startBefore = end;
        const QList<FocusBlock> blocks = context.fetchFocusBlocks(blockQuery);
        if (context.lastReadFailed())
            return { true, std::nullopt };

        qint64 privateCount = 0;
        QHash<qint64, std::optional<int>> durations;
        for (const Reminder *reminder : reminders) {
            if (reminder->kindRaw() == QLatin1String("private"))
                ++privateCount;
            durations.insert(reminder->id(), reminder->durationSeconds());
        }
        QList<UsageEvent> usageEvents;
        usageEvents.reserve(events.size());
        for (const ReminderEvent &event : events) {
            std::optional<int> duration;
            if (event.reminderId)
                duration = durations.value(*event.reminderId);
            usageEvents.append(UsageEvent::of(event, duration));
        }
        QList<FocusRecord> records;
        for (const FocusBlock &block : blocks) {
            if (const std::optional<FocusRecord> record = FocusRecord::of(block))
                records.append(*record);
        }
        return { false,
            DailyUsage::make(
                day, calendar, qint64(reminders.size()) - privateCount, privateCount, usageEvents, records) };
    };
}

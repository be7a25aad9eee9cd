#include "Features/Statistics/StatsHistory.h"

#include "Domain/Reminder.h"
#include "Persistence/ModelContext.h"

#include <algorithm>

bool StatsHistory::read(ModelContext &context)
{
    ReminderQuery all;
    all.order = ReminderQuery::Order::None;
    bool ok = false;
    const QList<Reminder *> reminders = context.fetchReminders(all, &ok);
    if (!ok)
        return false;
    QHash<qint64, Living> living;
    living.reserve(reminders.size());
    for (const Reminder *reminder : reminders)
        living.insert(reminder->id(), { reminder->displayTitle(), reminder->kind() });

    // The answers of a deleted reminder show the copies they were written
    // with, which are not held here; those of a deleted one that came back
    // show it again.
    bool full = !m_read;
    for (auto held = m_living.cbegin(); !full && held != m_living.cend(); ++held)
        full = !living.contains(held.key());
    qint64 greatestReminderId = m_greatestReminderId;
    for (auto now = living.cbegin(); now != living.cend(); ++now) {
        full = full || (now.key() <= m_greatestReminderId && !m_living.contains(now.key()));
        greatestReminderId = std::max(greatestReminderId, now.key());
    }

    EventQuery query;
    if (!full)
        query.idAfter = m_lastEventId;
    qint64 lastEventId = full ? 0 : m_lastEventId;
    QList<StatsRecord> added = context.fetchStatsRecords(query, &ok, &lastEventId);
    if (!ok)
        return false;

    const quint64 changed = m_version + 1;
    if (full) {
        m_records = std::move(added);
        m_version = changed;
    } else {
        // A living reminder lends its answers its current title and kind.
        QHash<qint64, Living> moved;
        for (auto held = m_living.cbegin(); held != m_living.cend(); ++held) {
            const Living &now = living[held.key()];
            if (now != held.value())
                moved.insert(held.key(), now);
        }
        if (!moved.isEmpty()) {
            m_version = changed;
            for (StatsRecord &record : m_records) {
                const auto found = record.reminderId ? moved.constFind(*record.reminderId) : moved.cend();
                if (found != moved.cend()) {
                    record.title = found->title;
                    record.kind = found->kind;
                }
            }
        }
        // New answers are mostly due after every held one; any due earlier
        // go to their place, after the held answers due at the same time
        // (their ids are greater).
        const qsizetype held = m_records.size();
        if (!added.isEmpty())
            m_version = changed;
        m_records.append(std::move(added));
        const auto byDue = [](const StatsRecord &a, const StatsRecord &b) { return a.dueAt < b.dueAt; };
        if (held > 0 && held < m_records.size() && byDue(m_records[held], m_records[held - 1]))
            std::inplace_merge(m_records.begin(), m_records.begin() + held, m_records.end(), byDue);
    }
    m_living = std::move(living);
    m_greatestReminderId = greatestReminderId;
    m_lastEventId = lastEventId;
    m_read = true;
    return true;
}

void StatsHistory::clear()
{
    m_records = {};
    ++m_version;
    m_living = {};
    m_greatestReminderId = 0;
    m_lastEventId = 0;
    m_read = false;
}

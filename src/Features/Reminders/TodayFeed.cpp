/*
 * Keeps one kind's reminders and the recent answers between reads of the store, and reports what
 * changed. read fetches the reminders in creation order, then the answers from the cutoff, only
 * those past the last id seen unless it must read in full. It compares the fresh lists with those
 * held to fill Moved, then keeps the fresh ones. A failed fetch leaves what was held and clears
 * m_read, so the next read is made in full.
 */
#include "Features/Reminders/TodayFeed.h"

#include "Domain/Reminder.h"
#include "Persistence/ModelContext.h"

#include <algorithm>

namespace {

bool sameItem(const TodayAlerts::Item &a, const TodayAlerts::Item &b)
{
    // Compares only the fields the day shows; items equal in these count as unmoved.
    return a.id == b.id && a.title == b.title && a.isOn == b.isOn && a.schedule == b.schedule
        && a.window == b.window;
}

} // namespace

TodayFeed::Moved TodayFeed::read(
    ModelContext *context, const WorkingHours &hours, const QDateTime &cutoff, bool everything)
{
    Moved moved;
    m_added.clear();
    // Without a context everything held goes, and each flag tells whether something was held;
    // m_read is set, yet the cutoff left invalid makes the next read with a context a full one.
    if (!context) {
        moved.reminders = !m_reminders.isEmpty();
        moved.items = !m_items.isEmpty();
        moved.answers = !m_events.isEmpty();
        moved.reread = !m_read;
        clear();
        m_read = true;
        return moved;
    }

    ReminderQuery query;
    query.kind = m_kind;
    query.order = ReminderQuery::Order::CreatedAtAscending;
    bool ok = true;
    const QList<Reminder *> reminders = context->fetchReminders(query, &ok);
    if (!ok) {
        m_read = false;
        return moved;
    }

    // Answers are only added, each with a greater id than any before it: a
    // read of those after the last id seen finds every new one. A cutoff set
    // back (the clock turned back) asks for answers never held, so
    // everything is read again.
    moved.reread = everything || !m_read || !m_cutoff.isValid() || cutoff < m_cutoff;
    EventQuery events;
    events.fireDateFrom = cutoff;
    events.order = EventQuery::Order::None;
    if (!moved.reread)
        events.idAfter = m_lastEventId;
    QList<ReminderEvent> found = context->fetchEvents(events, &ok);
    if (!ok) {
        m_read = false;
        return Moved();
    }

    QList<TodayAlerts::Item> items;
    QList<ReminderKind> kinds;
    items.reserve(reminders.size());
    kinds.reserve(reminders.size());
    for (const Reminder *reminder : reminders) {
        items << TodayAlerts::Item::from(*reminder, hours);
        kinds << reminder->kind();
    }
    // The lists hold pointers: a reminder added, removed or reordered shows here, an edit to the
    // same object only in the items.
    moved.reminders = reminders != m_reminders;
    moved.items = moved.reminders || kinds != m_kinds
        || !std::equal(items.begin(), items.end(), m_items.begin(), m_items.end(), sameItem);
    // The id set follows the list of reminders, so it is rebuilt only when that list moved.
    if (moved.reminders) {
        m_ids.clear();
        for (const Reminder *reminder : reminders)
            m_ids.insert(reminder->id());
    }
    m_reminders = reminders;
    m_items = std::move(items);
    m_kinds = std::move(kinds);

    // A full read starts the answers afresh; the loop below refills them from what was found.
    if (moved.reread) {
        m_events.clear();
        m_lastEventId = 0;
    } else if (cutoff > m_cutoff) {
        // The day moved on: the answers before the new cutoff go.
        const auto gone
            = m_events.removeIf([&](const TodayAlerts::Event &event) { return event.fireDate < cutoff; });
        moved.answers = gone > 0;
    }
    m_cutoff = cutoff;
    for (const ReminderEvent &event : found) {
        m_lastEventId = std::max(m_lastEventId, event.id);
        if (auto converted = TodayAlerts::Event::from(event)) {
            // Only answers of held reminders move the day; others are kept for a reminder that
            // later changes kind. The last id advances even for an answer the conversion refuses,
            // so it is not fetched again.
            moved.answers = moved.answers || m_ids.contains(converted->reminderId);
            m_events << *converted;
        }
    }
    // A full read always counts as moving the answers, even with none found, since the old ones
    // were dropped.
    moved.answers = moved.answers || moved.reread;
    m_added = std::move(found);
    m_read = true;
    return moved;
}

void TodayFeed::clear()
{
    m_reminders.clear();
    m_items.clear();
    m_kinds.clear();
    m_ids.clear();
    m_events.clear();
    m_added.clear();
    m_cutoff = QDateTime();
    m_lastEventId = 0;
    m_read = false;
}

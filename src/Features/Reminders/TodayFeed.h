#pragma once

#include "Domain/ReminderEvent.h"
#include "Domain/ReminderKind.h"
#include "Domain/TodayAlerts.h"
#include "Domain/WorkingHours.h"

#include <QDateTime>
#include <QList>
#include <QSet>

#include <optional>

class ModelContext;
class Reminder;

// What today's views are worked out from, kept between reads of the store:
// the reminders of one kind (or of every kind) as the day sees them, and
// the answers since a cutoff. A read after a save reads the reminders again,
// which the context holds in memory, but of the answers, a store of a
// hundred thousand, only those written since the last read: answers are
// only ever added, and their ids only grow. It tells what moved, so that a
// view passes on only that.
//
// Answers of reminders of another kind are kept too: a reminder moved to
// this kind brings its earlier answers along.
class TodayFeed
{
public:
    struct Moved
    {
        // Everything was read again: the first read, a failed one before,
        // a cutoff set back, or a read asked for in full.
        bool reread = false;
        // Which reminders there are, or their order.
        bool reminders = false;
        // What the day shows of any reminder: the above, a title, the
        // switch, the schedule or the working hours as its window.
        bool items = false;
        // The answers of the reminders held.
        bool answers = false;

        bool any() const { return reread || reminders || items || answers; }
    };

    // Reminders of every kind.
    TodayFeed() = default;
    explicit TodayFeed(ReminderKind kind)
        : m_kind(kind)
    { }

    // Reads what changed since the last read; answers before `cutoff` go.
    // A read that fails keeps what was held, moves nothing, and has the next
    // read made in full.
    Moved read(
        ModelContext *context, const WorkingHours &hours, const QDateTime &cutoff, bool everything = false);
    // Whether the last read succeeded.
    bool isRead() const { return m_read; }
    // Lets go of everything held; the next read is made in full.
    void clear();

    // The reminders in creation order, with their items and kinds alongside.
    const QList<Reminder *> &reminders() const { return m_reminders; }
    const QList<TodayAlerts::Item> &items() const { return m_items; }
    const QList<ReminderKind> &kinds() const { return m_kinds; }
    bool contains(qint64 reminderId) const { return m_ids.contains(reminderId); }
    // Every answer held since the cutoff, of any reminder.
    const QList<TodayAlerts::Event> &events() const { return m_events; }
    // The answers the last read found new (all of them after a read in full).
    const QList<ReminderEvent> &added() const { return m_added; }

private:
    std::optional<ReminderKind> m_kind;
    QList<Reminder *> m_reminders;
    QList<TodayAlerts::Item> m_items;
    QList<ReminderKind> m_kinds;
    QSet<qint64> m_ids;
    QList<TodayAlerts::Event> m_events;
    QList<ReminderEvent> m_added;
    QDateTime m_cutoff;
    qint64 m_lastEventId = 0;
    bool m_read = false;
};

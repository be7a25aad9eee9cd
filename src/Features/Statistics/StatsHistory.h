#pragma once

#include "Domain/ReminderKind.h"
#include "Domain/StatsRecord.h"

#include <QHash>
#include <QList>
#include <QString>

class ModelContext;

// Every answer in the store as the statistics see it, kept between reads: a
// store of a hundred thousand answers is read in full once, and after that
// only the answers written since the last read, as answers are only added
// and their ids only grow. The reminders are read each time (the context
// holds them in memory): a renamed or moved reminder changes its answers in
// place, and a deleted one, whose answers turn to their own copies, has
// everything read again.
class StatsHistory
{
public:
    // Reads what changed since the last read; false when the read failed,
    // which keeps everything held as it was for the next read to go on from.
    bool read(ModelContext &context);
    // Whether a read has succeeded since the start or the last clear().
    bool isRead() const { return m_read; }
    // Lets go of everything held; the next read is made in full.
    void clear();

    // By due time, the earliest first; answers due at the same time in the
    // order they were written.
    const QList<StatsRecord> &records() const { return m_records; }
    // Grows whenever the records change, so that what is worked out from
    // them is worked out again only then.
    quint64 version() const { return m_version; }

private:
    struct Living
    {
        QString title;
        ReminderKind kind = ReminderKind::Work;

        friend bool operator==(const Living &, const Living &) = default;
    };

    QList<StatsRecord> m_records;
    // Each living reminder with the title and kind its answers were given.
    QHash<qint64, Living> m_living;
    // Reminder ids only grow: one not above this that was not living
    // before is a deleted reminder back from a rolled-back save.
    qint64 m_greatestReminderId = 0;
    qint64 m_lastEventId = 0;
    quint64 m_version = 0;
    bool m_read = false;
};

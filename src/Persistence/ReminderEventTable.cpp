#include "Persistence/ReminderEventTable.h"

#include "Persistence/SqliteDatabase.h"

const StoreTable &ReminderEventTable::table()
{
    static const StoreTable table { QStringLiteral("reminder_events"),
        { QStringLiteral("reminderId"), QStringLiteral("fireDate"), QStringLiteral("respondedAt"),
            QStringLiteral("outcomeRaw"), QStringLiteral("reminderTitle"), QStringLiteral("kindRaw") } };
    return table;
}

void ReminderEventTable::bind(SqliteStatement &statement, const ReminderEvent &event)
{
    statement.bind(1, event.reminderId);
    statement.bind(2, event.fireDate);
    statement.bind(3, event.respondedAt);
    statement.bind(4, event.outcomeRaw);
    statement.bind(5, event.reminderTitle);
    statement.bind(6, event.kindRaw);
}

ReminderEvent ReminderEventTable::read(const SqliteStatement &statement, int first)
{
    ReminderEvent event;
    event.id = statement.int64(first);
    event.reminderId = statement.optionalInt64(first + 1);
    event.fireDate = statement.date(first + 2);
    event.respondedAt = statement.date(first + 3);
    event.outcomeRaw = statement.text(first + 4);
    event.reminderTitle = statement.text(first + 5);
    event.kindRaw = statement.text(first + 6);
    return event;
}

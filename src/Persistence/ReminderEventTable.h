#pragma once

#include "Domain/ReminderEvent.h"
#include "Persistence/StoreTable.h"

class SqliteStatement;

// The reminder_events table: one row per answered or expired alert.
struct ReminderEventTable
{
    static const StoreTable &table();
    // Parameters 1..n, in the table's column order (the id is not bound).
    static void bind(SqliteStatement &statement, const ReminderEvent &event);
    // The event of a select of table().selectSql(): the id is column `first`.
    static ReminderEvent read(const SqliteStatement &statement, int first = 0);
};

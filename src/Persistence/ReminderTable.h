#pragma once

#include "Persistence/StoreTable.h"

#include <QDateTime>
#include <QString>

#include <optional>

class Reminder;
class SqliteStatement;

// The reminders table: one row per reminder, read into a plain row first so
// that a reminder object only ever receives a whole, consistent row.
struct ReminderTable
{
    struct Row
    {
        QString kindRaw;
        QString title;
        QString details;
        int startHour = 0;
        int startMinute = 0;
        qint64 intervalMinutes = 0;
        std::optional<int> durationSeconds;
        std::optional<bool> skipsWhenAwayChoice;
        std::optional<bool> isBreakSuggestion;
        std::optional<QString> symbolName;
        std::optional<QString> animationChoice;
        bool isOn = true;
        QDateTime createdAt;

        static Row of(const Reminder &reminder);
        // Gives the reminder these values through its setters, so observers
        // hear of each value that really changes.
        void applyTo(Reminder &reminder) const;
    };

    static const StoreTable &table();
    // Parameters 1..n, in the table's column order.
    static void bind(SqliteStatement &statement, const Row &row);
    // The row of a select of table().selectSql(): the id is column `first`.
    static qint64 id(const SqliteStatement &statement, int first = 0);
    static Row read(const SqliteStatement &statement, int first = 0);
};

/*
 * Maps reminders to and from the reminders table's 13 stored columns. Row::of copies a reminder
 * into a plain row, and bind puts a row into parameters 1 to 13 in the order table() lists the
 * columns. read and id take a row back from a select built by table().selectSql(), and applyTo
 * hands that row to a reminder. The column list, the bind indices and the read offsets must change
 * together.
 */
#include "Persistence/ReminderTable.h"

#include "Domain/Reminder.h"
#include "Persistence/SqliteDatabase.h"

const StoreTable &ReminderTable::table()
{
    // A function-local static, built once on first use and shared by every statement; its column
    // order fixes the positions that bind and read use.
    static const StoreTable table { QStringLiteral("reminders"),
        { QStringLiteral("kindRaw"), QStringLiteral("title"), QStringLiteral("details"),
            QStringLiteral("startHour"), QStringLiteral("startMinute"), QStringLiteral("intervalMinutes"),
            QStringLiteral("durationSeconds"), QStringLiteral("skipsWhenAwayChoice"),
            QStringLiteral("isBreakSuggestion"), QStringLiteral("symbolName"),
            QStringLiteral("animationChoice"), QStringLiteral("isOn"), QStringLiteral("createdAt") } };
    return table;
}

ReminderTable::Row ReminderTable::Row::of(const Reminder &reminder)
{
    return { reminder.kindRaw(), reminder.title(), reminder.details(), reminder.startHour(),
        reminder.startMinute(), reminder.intervalMinutes(), reminder.durationSeconds(),
        reminder.skipsWhenAwayChoice(), reminder.isBreakSuggestion(), reminder.symbolName(),
        reminder.animationChoice(), reminder.isOn(), reminder.createdAt() };
}

void ReminderTable::Row::applyTo(Reminder &reminder) const
{
    reminder.setKindRaw(kindRaw);
    reminder.setTitle(title);
    reminder.setDetails(details);
    reminder.setStartHour(startHour);
    reminder.setStartMinute(startMinute);
    // The reminder keeps the interval in range however it was written.
    reminder.setIntervalMinutes(intervalMinutes);
    reminder.setDurationSeconds(durationSeconds);
    reminder.setSkipsWhenAwayChoice(skipsWhenAwayChoice);
    reminder.setIsBreakSuggestion(isBreakSuggestion);
    reminder.setSymbolName(symbolName);
    reminder.setAnimationChoice(animationChoice);
    reminder.setIsOn(isOn);
    reminder.setCreatedAt(createdAt);
}

void ReminderTable::bind(SqliteStatement &statement, const Row &row)
{
    // Empty optional fields and an invalid createdAt bind NULL, so all 13 parameters are always
    // set. With updateSql or insertWithIdSql, the id is parameter 14 and the caller binds it.
    statement.bind(1, row.kindRaw);
    statement.bind(2, row.title);
    statement.bind(3, row.details);
    statement.bind(4, row.startHour);
    statement.bind(5, row.startMinute);
    statement.bind(6, row.intervalMinutes);
    statement.bind(7, row.durationSeconds);
    statement.bind(8, row.skipsWhenAwayChoice);
    statement.bind(9, row.isBreakSuggestion);
    statement.bind(10, row.symbolName);
    statement.bind(11, row.animationChoice);
    statement.bind(12, row.isOn);
    statement.bind(13, row.createdAt);
}

qint64 ReminderTable::id(const SqliteStatement &statement, int first)
{
    return statement.int64(first);
}

ReminderTable::Row ReminderTable::read(const SqliteStatement &statement, int first)
{
    // The id sits at column `first`, so the stored columns start one after it: with first = 0,
    // kindRaw is column 1 and createdAt column 13. isOn reads true for any nonzero value, and a
    // NULL createdAt reads as the epoch.
    const int c = first + 1;
    return { statement.text(c), statement.text(c + 1), statement.text(c + 2), statement.int32(c + 3),
        statement.int32(c + 4), statement.int64(c + 5), statement.optionalInt32(c + 6),
        statement.optionalBool(c + 7), statement.optionalBool(c + 8), statement.optionalText(c + 9),
        statement.optionalText(c + 10), statement.int64(c + 11) != 0, statement.date(c + 12) };
}

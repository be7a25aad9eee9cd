/*
 * Maps focus blocks to and from rows of the focus_blocks table, for statements built from table().
 */
#include "Persistence/FocusBlockTable.h"

#include "Persistence/SqliteDatabase.h"

const StoreTable &FocusBlockTable::table()
{
    // Built once, on the first call. Bind's parameter numbers and read's offsets follow this
    // column order, so a reordered column must change all three.
    static const StoreTable table { QStringLiteral("focus_blocks"),
        { QStringLiteral("start"), QStringLiteral("end"), QStringLiteral("plannedMinutes"),
            QStringLiteral("focusedSeconds"), QStringLiteral("finished") } };
    return table;
}

void FocusBlockTable::bind(SqliteStatement &statement, const FocusBlock &block)
{
    statement.bind(1, block.start);
    statement.bind(2, block.end);
    statement.bind(3, block.plannedMinutes);
    statement.bind(4, block.focusedSeconds);
    statement.bind(5, block.finished);
}

FocusBlock FocusBlockTable::read(const SqliteStatement &statement, int first)
{
    FocusBlock block;
    block.id = statement.int64(first);
    block.start = statement.date(first + 1);
    block.end = statement.optionalDate(first + 2);
    block.plannedMinutes = statement.int32(first + 3);
    block.focusedSeconds = statement.int32(first + 4);
    // Read back as an integer, so any nonzero value counts as finished.
    block.finished = statement.int64(first + 5) != 0;
    return block;
}

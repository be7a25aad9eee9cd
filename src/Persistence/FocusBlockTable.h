#pragma once

#include "Domain/FocusBlock.h"
#include "Persistence/StoreTable.h"

class SqliteStatement;

// The focus_blocks table: one row per focus run, open while `end` is null.
struct FocusBlockTable
{
    static const StoreTable &table();
    // Parameters 1..n, in the table's column order (the id is not bound).
    static void bind(SqliteStatement &statement, const FocusBlock &block);
    // The block of a select of table().selectSql(): the id is column `first`.
    static FocusBlock read(const SqliteStatement &statement, int first = 0);
};

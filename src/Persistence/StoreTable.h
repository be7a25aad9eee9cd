#pragma once

#include <QList>
#include <QString>

// One table of the store as its mapping names it: the table and its stored
// columns besides `id`, in the one order that inserts, updates and reads
// use. The statements are built from this list, so a column is named once.
struct StoreTable
{
    QString name;
    QList<QString> columns;

    // "INSERT INTO t (a, b) VALUES (?, ?)": parameters 1..n in column order.
    QString insertSql() const;
    // "INSERT INTO t (a, b, id) VALUES (?, ?, ?)": the id given, as parameter
    // n + 1. `upsert` turns a row that exists already into an update.
    QString insertWithIdSql(bool upsert = false) const;
    // "UPDATE t SET a = ?, b = ? WHERE id = ?": the id is parameter n + 1.
    QString updateSql() const;
    // "p.id, p.a, p.b": `id` first, then the columns; `alias` qualifies
    // each name (empty for none).
    QString columnList(const QString &alias = {}) const;
    // "SELECT p.id, p.a, p.b FROM t p": the id is column 0, then the columns.
    // `alias` names the table in joins; empty for none.
    QString selectSql(const QString &alias = {}) const;
    // Every column the table must have, `id` first.
    QList<QString> allColumns() const;
};

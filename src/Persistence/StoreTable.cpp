/*
 * Builds one table's SQL from its column list, so inserts, updates and selects all name the
 * columns in the same order, each one quoted. The id is kept apart: it is the last parameter in
 * writes and the first column in reads.
 */
#include "Persistence/StoreTable.h"

#include <QStringList>

namespace {

// Column names are fixed identifiers of the schema; quoting them keeps a
// name that is also a keyword ("end") usable.
QString quoted(const QString &column)
{
    return QLatin1Char('"') + column + QLatin1Char('"');
}

} // namespace

QString StoreTable::insertSql() const
{
    QStringList names;
    QStringList marks;
    for (const QString &column : columns) {
        names.append(quoted(column));
        marks.append(QStringLiteral("?"));
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// For table t with columns a and b and upsert set, this gives INSERT INTO t ("a", "b", id) VALUES
// (?, ?, ?) ON CONFLICT(id) DO UPDATE SET "a" = excluded."a", "b" = excluded."b", so an existing
// row takes every new value and keeps its id.
QString StoreTable::insertWithIdSql(bool upsert) const
{
    QStringList names;
    QStringList marks;
    QStringList assignments;
    for (const QString &column : columns) {
        names.append(quoted(column));
        marks.append(QStringLiteral("?"));
        assignments.append(quoted(column) + QStringLiteral(" = excluded.") + quoted(column));
    }
    QString sql = QStringLiteral("INSERT INTO %1 (%2, id) VALUES (%3, ?)")
                      .arg(name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    if (upsert)
        sql += QStringLiteral(" ON CONFLICT(id) DO UPDATE SET ") + assignments.join(QStringLiteral(", "));
    return sql;
}

QString StoreTable::updateSql() const
{
    QStringList assignments;
    for (const QString &column : columns)
        assignments.append(quoted(column) + QStringLiteral(" = ?"));
    return QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(name, assignments.join(QStringLiteral(", ")));
}

QString StoreTable::columnList(const QString &alias) const
{
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList names;
    for (const QString &column : allColumns())
        names.append(prefix + quoted(column));
    return names.join(QStringLiteral(", "));
}

QString StoreTable::selectSql(const QString &alias) const
{
    // The alias follows the table name, so the qualified names from columnList resolve to it.
    return QStringLiteral("SELECT %1 FROM %2").arg(columnList(alias), name)
        + (alias.isEmpty() ? QString() : QLatin1Char(' ') + alias);
}

QList<QString> StoreTable::allColumns() const
{
    return QList<QString> { QStringLiteral("id") } + columns;
}

#pragma once

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

// Makes every read of one table of a store fail, as a damaged or vanished
// table would, by renaming it from a connection of its own; restore() (or
// the end of the object) gives it back. The store's own connection notices
// at its next statement on that table.
class UnreadableStoreTable
{
public:
    UnreadableStoreTable(const QString &storeFile, const char *table)
        : m_file(storeFile.toUtf8())
        , m_table(table)
    {
        m_hidden = rename(m_table, m_table + "_unreadable");
    }
    ~UnreadableStoreTable() { restore(); }
    UnreadableStoreTable(const UnreadableStoreTable &) = delete;
    UnreadableStoreTable &operator=(const UnreadableStoreTable &) = delete;

    // Whether the table was hidden (a test asserts this first).
    bool isHidden() const { return m_hidden; }

    void restore()
    {
        if (m_hidden)
            m_hidden = !rename(m_table + "_unreadable", m_table);
    }

private:
    bool rename(const QByteArray &from, const QByteArray &to) const
    {
        sqlite3 *db = nullptr;
        bool done = sqlite3_open(m_file.constData(), &db) == SQLITE_OK;
        if (done) {
            sqlite3_busy_timeout(db, 2000);
            const QByteArray sql = "ALTER TABLE " + from + " RENAME TO " + to;
            done = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        sqlite3_close(db);
        return done;
    }

    QByteArray m_file;
    QByteArray m_table;
    bool m_hidden = false;
};

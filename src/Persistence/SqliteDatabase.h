#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A thin owner of one SQLite connection. Errors are reported as the result
// code plus SQLite's message; nothing here throws.
class SqliteDatabase
{
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    // Opens (creating when missing) the database file; false with an error.
    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    // How long a statement waits for a lock another connection holds
    // before it fails as busy.
    void setBusyTimeout(int milliseconds);
    int busyTimeout() const { return m_busyTimeoutMs; }
    sqlite3 *handle() const { return m_db; }

    // Runs statements without parameters (schema, pragmas, transactions).
    bool exec(const char *sql);
    qint64 lastInsertId() const;
    bool inTransaction() const;
    // Rows changed by this connection since it opened.
    qint64 totalChanges() const;

    int errorCode() const { return m_errorCode; }
    QString errorMessage() const { return m_errorMessage; }
    // The system's error (errno) behind the last failure, 0 when none.
    int systemError() const { return m_systemError; }
    // Whether the last failure was the disk (or the user's quota) being full.
    bool failedForFullDisk() const;
    void setError(int code);

private:
    sqlite3 *m_db = nullptr;
    int m_errorCode = 0;
    int m_busyTimeoutMs = 0;
    int m_systemError = 0;
    QString m_errorMessage;
};

// One prepared statement, reused: reset() and bind again for each run.
class SqliteStatement
{
public:
    SqliteStatement(SqliteDatabase &database, const char *sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    void reset();

    // Parameters count from 1.
    void bind(int index, qint64 value);
    void bind(int index, int value) { bind(index, qint64(value)); }
    void bind(int index, bool value) { bind(index, qint64(value ? 1 : 0)); }
    void bind(int index, const QString &value);
    void bind(int index, const QDateTime &value); // milliseconds since the epoch
    void bindNull(int index);
    template<typename T> void bind(int index, const std::optional<T> &value)
    {
        if (value)
            bind(index, *value);
        else
            bindNull(index);
    }

    // Steps once: true while a row is available; `done()` then tells whether
    // the statement finished cleanly rather than failing.
    bool next();
    bool done() const { return m_done; }
    // Runs to completion; true when it succeeded.
    bool run();

    bool isNull(int column) const;
    qint64 int64(int column) const;
    int int32(int column) const; // clamped into int's range
    QString text(int column) const;
    // The column's UTF-8 bytes, valid until the next step or reset.
    std::string_view utf8(int column) const;
    QDateTime date(int column) const;
    std::optional<qint64> optionalInt64(int column) const;
    std::optional<int> optionalInt32(int column) const;
    std::optional<bool> optionalBool(int column) const;
    std::optional<QString> optionalText(int column) const;
    std::optional<QDateTime> optionalDate(int column) const;

private:
    SqliteDatabase &m_database;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_done = false;
};

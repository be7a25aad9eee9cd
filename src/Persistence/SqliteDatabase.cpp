/*
 * Wraps one SQLite connection and the statements prepared on it, keeping each failure on the
 * database as a result code, the system error behind it and a message. A statement holds a
 * reference to its database, which must outlive it, and records its prepare and step failures
 * there through setError. A statement is prepared once, then bound and stepped with next or run,
 * and reset before it is bound again.
 */
#include "Persistence/SqliteDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <limits>

SqliteDatabase::~SqliteDatabase()
{
    close();
}

bool SqliteDatabase::open(const QString &path)
{
    // Closing first lets open be called again on a live object without leaking the earlier
    // connection.
    close();
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually returns a connection even when opening fails; setError reads its message
    // before close frees it.
    if (rc != SQLITE_OK) {
        setError(rc);
        close();
        m_errorCode = rc;
        return false;
    }
    // Extended codes are finer than the primary ones, which is why failedForFullDisk masks with
    // 0xff.
    sqlite3_extended_result_codes(m_db, 1);
    return true;
}

void SqliteDatabase::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void SqliteDatabase::setBusyTimeout(int milliseconds)
{
    if (m_db)
        sqlite3_busy_timeout(m_db, milliseconds);
    m_busyTimeoutMs = milliseconds;
}

bool SqliteDatabase::exec(const char *sql)
{
    if (!m_db) {
        m_errorCode = SQLITE_MISUSE;
        m_errorMessage = QStringLiteral("the store is not open");
        return false;
    }
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        setError(rc);
        return false;
    }
    return true;
}

qint64 SqliteDatabase::lastInsertId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool SqliteDatabase::inTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

qint64 SqliteDatabase::totalChanges() const
{
    return m_db ? sqlite3_total_changes64(m_db) : 0;
}

bool SqliteDatabase::failedForFullDisk() const
{
    // An extended code keeps its primary code in the low byte: SQLITE_IOERR_WRITE, 778, masks to
    // 10, SQLITE_IOERR. errno then tells a full disk or quota apart from other I/O errors.
    const int primary = m_errorCode & 0xff;
    return primary == SQLITE_FULL
        || (primary == SQLITE_IOERR && (m_systemError == ENOSPC || m_systemError == EDQUOT));
}

void SqliteDatabase::setError(int code)
{
    m_errorCode = code;
    m_systemError = m_db ? sqlite3_system_errno(m_db) : 0;
    const char *message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
    m_errorMessage = QString::fromUtf8(message ? message : sqlite3_errstr(code));
}

SqliteStatement::SqliteStatement(SqliteDatabase &database, const char *sql)
    : m_database(database)
{
    // While the database is closed, the statement stays invalid and no error is recorded.
    if (!database.handle())
        return;
    const int rc
        = sqlite3_prepare_v3(database.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        m_database.setError(rc);
        m_stmt = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::reset()
{
    if (!m_stmt)
        return;
    sqlite3_reset(m_stmt);
    // Clearing the bindings makes any parameter that is not bound again NULL, instead of keeping
    // the previous run's value.
    sqlite3_clear_bindings(m_stmt);
    m_done = false;
}

void SqliteStatement::bind(int index, qint64 value)
{
    if (m_stmt)
        sqlite3_bind_int64(m_stmt, index, value);
}

void SqliteStatement::bind(int index, const QString &value)
{
    if (!m_stmt)
        return;
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because the local UTF-8 buffer is destroyed
    // when this returns.
    sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bind(int index, const QDateTime &value)
{
    if (value.isValid())
        bind(index, value.toMSecsSinceEpoch());
    else
        bindNull(index);
}

void SqliteStatement::bindNull(int index)
{
    if (m_stmt)
        sqlite3_bind_null(m_stmt, index);
}

bool SqliteStatement::next()
{
    if (!m_stmt) {
        m_done = false;
        return false;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // Only SQLITE_DONE counts as a clean finish; any other code is recorded on the database and
    // leaves done false.
    m_done = rc == SQLITE_DONE;
    if (!m_done)
        m_database.setError(rc);
    return false;
}

bool SqliteStatement::run()
{
    while (next()) { }
    return m_done;
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 SqliteStatement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

int SqliteStatement::int32(int column) const
{
    // For example, a stored 3000000000 reads as 2147483647 rather than wrapping.
    return int(
        std::clamp<qint64>(int64(column), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QString SqliteStatement::text(int column) const
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    // A NULL column gives a null QString; passing the byte count keeps text with embedded zero
    // bytes whole.
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column)) : QString();
}

std::string_view SqliteStatement::utf8(int column) const
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return data ? std::string_view(data, std::size_t(sqlite3_column_bytes(m_stmt, column)))
                : std::string_view();
}

QDateTime SqliteStatement::date(int column) const
{
    return QDateTime::fromMSecsSinceEpoch(int64(column), Qt::UTC);
}

std::optional<qint64> SqliteStatement::optionalInt64(int column) const
{
    // The type is checked first because int64 reads NULL as 0, which cannot be told from a stored
    // zero.
    return isNull(column) ? std::nullopt : std::optional<qint64>(int64(column));
}

std::optional<int> SqliteStatement::optionalInt32(int column) const
{
    return isNull(column) ? std::nullopt : std::optional<int>(int32(column));
}

std::optional<bool> SqliteStatement::optionalBool(int column) const
{
    return isNull(column) ? std::nullopt : std::optional<bool>(int64(column) != 0);
}

std::optional<QString> SqliteStatement::optionalText(int column) const
{
    return isNull(column) ? std::nullopt : std::optional<QString>(text(column));
}

std::optional<QDateTime> SqliteStatement::optionalDate(int column) const
{
    return isNull(column) ? std::nullopt : std::optional<QDateTime>(date(column));
}

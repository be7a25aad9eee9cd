#pragma once

#include "Domain/Reminder.h"
#include "Persistence/LegacyDefaults.h"
#include "Persistence/ModelContainer.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>

// A store folder of its own for each test, and a raw connection to look at
// the file from outside the store layer, as a later process would.
struct StoreFolder
{
    QTemporaryDir temp;
    QString path() const { return temp.filePath(QStringLiteral("Zorvik")); }
    QString storeFile() const { return QDir(path()).filePath(ModelContainer::storeFileName()); }

    std::unique_ptr<ModelContainer> open(StoreOpenError *error = nullptr) const
    {
        return ModelContainer::open(path(), error, ModelContainerOptions { 0 });
    }
};

class RawConnection
{
public:
    explicit RawConnection(const QString &file) { sqlite3_open(file.toUtf8().constData(), &m_db); }
    ~RawConnection() { sqlite3_close(m_db); }
    bool exec(const char *sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    QString text(const char *sql)
    {
        sqlite3_stmt *stmt = nullptr;
        QString result;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return result;
    }

private:
    sqlite3 *m_db = nullptr;
};

inline QDateTime utc(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

inline std::unique_ptr<Reminder> makeReminder(const QString &title, ReminderKind kind = ReminderKind::Work,
    const QDateTime &createdAt = utc("2026-06-16T08:00:00Z"))
{
    return std::make_unique<Reminder>(kind, title, QStringLiteral("Stretch a little."), TimeOfDay { 9, 0 },
        30, std::nullopt, true, createdAt);
}

// The user defaults as the legacy import sees them; `refusesWrites` stands
// for a settings folder that cannot be written: the next launch finds the
// values as they were.
class FakeDefaults final : public LegacyDefaults
{
public:
    std::optional<QByteArray> data(const QString &key) const override
    {
        return values.contains(key) ? std::optional<QByteArray>(values.value(key)) : std::nullopt;
    }
    bool setData(const QString &key, const QByteArray &data) override
    {
        if (refusesWrites)
            return false;
        values.insert(key, data);
        return true;
    }
    bool remove(const QString &key) override
    {
        if (refusesWrites)
            return false;
        values.remove(key);
        return true;
    }
    QHash<QString, QByteArray> values;
    bool refusesWrites = false;
};

#include "Persistence/KeptWritesFile.h"

#include "Persistence/FocusBlockTable.h"
#include "Persistence/RegularFile.h"
#include "Persistence/ReminderEventTable.h"
#include "Persistence/SqliteDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QUuid>

#include <cmath>
#include <limits>

#include <sqlite3.h>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

namespace {

const QString formatName = QStringLiteral("zorvik-kept-writes");
constexpr int formatVersion = 1;
// Far beyond what a quit leaves (an answer takes about 200 bytes), and small
// enough to read whole at launch.
constexpr qint64 sizeLimit = 32 * 1024 * 1024;

std::optional<qint64> integer(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Exactly representable integers only: ids and milliseconds.
    if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > 9007199254740992.0)
        return std::nullopt;
    return qint64(number);
}

std::optional<int> smallInteger(const QJsonValue &value)
{
    const std::optional<qint64> number = integer(value);
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*number);
}

std::optional<QDateTime> date(const QJsonValue &value)
{
    const std::optional<qint64> ms = integer(value);
    if (!ms)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*ms, Qt::UTC);
}

QJsonValue dateValue(const QDateTime &date)
{
    return double(date.toMSecsSinceEpoch());
}

QJsonObject eventObject(const ReminderEvent &event)
{
    return { { QStringLiteral("id"), double(event.id) },
        { QStringLiteral("reminderId"),
            event.reminderId ? QJsonValue(double(*event.reminderId)) : QJsonValue() },
        { QStringLiteral("fireDate"), dateValue(event.fireDate) },
        { QStringLiteral("respondedAt"), dateValue(event.respondedAt) },
        { QStringLiteral("outcome"), event.outcomeRaw }, { QStringLiteral("title"), event.reminderTitle },
        { QStringLiteral("kind"), event.kindRaw } };
}

QJsonObject blockObject(const FocusBlock &block)
{
    return { { QStringLiteral("id"), double(block.id) }, { QStringLiteral("start"), dateValue(block.start) },
        { QStringLiteral("end"), block.end ? dateValue(*block.end) : QJsonValue() },
        { QStringLiteral("plannedMinutes"), block.plannedMinutes },
        { QStringLiteral("focusedSeconds"), block.focusedSeconds },
        { QStringLiteral("finished"), block.finished } };
}

std::optional<ReminderEvent> eventFrom(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue reminderId = object.value(QStringLiteral("reminderId"));
    const std::optional<qint64> id = integer(object.value(QStringLiteral("id")));
    const std::optional<QDateTime> fireDate = date(object.value(QStringLiteral("fireDate")));
    const std::optional<QDateTime> respondedAt = date(object.value(QStringLiteral("respondedAt")));
    const QJsonValue outcome = object.value(QStringLiteral("outcome"));
    const QJsonValue title = object.value(QStringLiteral("title"));
    const QJsonValue kind = object.value(QStringLiteral("kind"));
    if (!value.isObject() || !id || !fireDate || !respondedAt || !outcome.isString() || !title.isString()
        || !kind.isString() || !(reminderId.isNull() || integer(reminderId)))
        return std::nullopt;
    ReminderEvent event;
    event.id = *id;
    if (!reminderId.isNull())
        event.reminderId = integer(reminderId);
    event.fireDate = *fireDate;
    event.respondedAt = *respondedAt;
    event.outcomeRaw = outcome.toString();
    event.reminderTitle = title.toString();
    event.kindRaw = kind.toString();
    return event;
}

std::optional<FocusBlock> blockFrom(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const std::optional<qint64> id = integer(object.value(QStringLiteral("id")));
    const std::optional<QDateTime> start = date(object.value(QStringLiteral("start")));
    const QJsonValue end = object.value(QStringLiteral("end"));
    const std::optional<int> planned = smallInteger(object.value(QStringLiteral("plannedMinutes")));
    const std::optional<int> focused = smallInteger(object.value(QStringLiteral("focusedSeconds")));
    const QJsonValue finished = object.value(QStringLiteral("finished"));
    if (!value.isObject() || !id || *id <= 0 || !start || !(end.isNull() || date(end)) || !planned || !focused
        || !finished.isBool())
        return std::nullopt;
    FocusBlock block;
    block.id = *id;
    block.start = *start;
    if (!end.isNull())
        block.end = date(end);
    block.plannedMinutes = *planned;
    block.focusedSeconds = *focused;
    block.finished = finished.toBool();
    return block;
}

std::optional<KeptWritesFile::Content> parse(const QByteArray &bytes, QString *why)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        *why = QStringLiteral("not JSON: %1").arg(error.errorString());
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != formatName
        || smallInteger(root.value(QStringLiteral("version"))) != formatVersion) {
        *why = QStringLiteral("not a file of kept writes of this version");
        return std::nullopt;
    }
    KeptWritesFile::Content content;
    content.id = root.value(QStringLiteral("id")).toString();
    const QJsonValue events = root.value(QStringLiteral("events"));
    const QJsonValue blocks = root.value(QStringLiteral("focusBlocks"));
    if (content.id.isEmpty() || !events.isArray() || !blocks.isArray()) {
        *why = QStringLiteral("its id or lists are missing");
        return std::nullopt;
    }
    for (const QJsonValue &value : events.toArray()) {
        const std::optional<ReminderEvent> event = eventFrom(value);
        if (!event) {
            *why = QStringLiteral("an answer in it is incomplete");
            return std::nullopt;
        }
        content.events.append(*event);
    }
    for (const QJsonValue &value : blocks.toArray()) {
        const std::optional<FocusBlock> block = blockFrom(value);
        if (!block) {
            *why = QStringLiteral("a focus block in it is incomplete");
            return std::nullopt;
        }
        content.blocks.append(*block);
    }
    return content;
}

// The write itself is wrong (a constraint, a type, a size): it can never be
// written, so it is left out rather than holding back the others.
bool refusesValue(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH || primary == SQLITE_TOOBIG
        || primary == SQLITE_RANGE;
}

// Renames a file that is not one of these out of the way, under a name that
// still begins with the store's, so it stays with the store it came with.
void setAside(const QString &path, const QString &why)
{
    const QString stamp
        = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd'T'HH.mm.ss'Z'"));
    QString target = path + QStringLiteral(" set aside ") + stamp;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = path + QStringLiteral(" set aside %1 %2").arg(stamp).arg(n);
    if (QDir().rename(path, target))
        qCWarning(lcStore).noquote() << "the writes kept beside the store could not be read (" + why
                + "); the file was set aside as"
                                     << target;
    else
        qCWarning(lcStore).noquote() << "the writes kept beside the store could not be read (" + why
                + ") nor set aside; left as"
                                     << path;
}

} // namespace

QString KeptWritesFile::pathFor(const QString &storeFile)
{
    return storeFile + QStringLiteral("-unwritten");
}

QString KeptWritesFile::markKey()
{
    return QStringLiteral("keptWritesWritten");
}

bool KeptWritesFile::write(const QString &storeFile, Content content, QString *error)
{
    content.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QJsonArray events;
    for (const ReminderEvent &event : std::as_const(content.events))
        events.append(eventObject(event));
    QJsonArray blocks;
    for (const FocusBlock &block : std::as_const(content.blocks))
        blocks.append(blockObject(block));
    const QJsonObject root { { QStringLiteral("format"), formatName },
        { QStringLiteral("version"), formatVersion }, { QStringLiteral("id"), content.id },
        { QStringLiteral("events"), events }, { QStringLiteral("focusBlocks"), blocks } };
    // Written beside the old one and renamed over it: the next open finds
    // either file whole, never a part.
    QSaveFile file(pathFor(storeFile));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) < 0
        || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

std::optional<KeptWritesFile::Content> KeptWritesFile::read(const QString &storeFile, QString *why)
{
    QString ignored;
    if (!why)
        why = &ignored;
    why->clear();
    const RegularFile file = RegularFile::read(pathFor(storeFile), sizeLimit);
    if (!file.exists)
        return std::nullopt;
    if (!file.bytes) {
        *why = file.why;
        return std::nullopt;
    }
    return parse(*file.bytes, why);
}

KeptWritesFile::Applied KeptWritesFile::apply(SqliteDatabase &database, const QString &storeFile)
{
    const QString path = pathFor(storeFile);
    QString why;
    const std::optional<Content> content = read(storeFile, &why);
    if (!content) {
        if (why.isEmpty())
            return Applied::Nothing;
        setAside(path, why);
        return Applied::SetAside;
    }

    const auto failed = [&](const QString &error) {
        if (database.inTransaction())
            database.exec("ROLLBACK");
        qCWarning(lcStore).noquote() << "couldn't write the" << content->events.size() << "answers and"
                                     << content->blocks.size()
                                     << "focus blocks kept at the last quit:" << error << "- they stay in"
                                     << path << "for the next launch";
        return Applied::Failed;
    };
    const auto removeFile = [&] {
        if (!QFile::remove(path))
            qCWarning(lcStore).noquote()
                << "couldn't delete" << path << "- its writes are in the store, and the store knows it";
    };

    if (!database.exec("BEGIN IMMEDIATE"))
        return failed(database.errorMessage());
    {
        SqliteStatement mark(database, "SELECT value FROM store_metadata WHERE key = ?");
        mark.bind(1, markKey());
        const bool found = mark.next();
        if (!found && !mark.done())
            return failed(database.errorMessage());
        if (found && mark.text(0) == content->id) {
            mark.reset();
            database.exec("ROLLBACK");
            removeFile();
            qCInfo(lcStore).noquote() << "the writes kept in" << path << "were written by an earlier launch";
            return Applied::WrittenBefore;
        }
    }

    int refusedEvents = 0;
    int refusedBlocks = 0;
    {
        // The store gives each answer a new id: the ids handed out in the
        // run that kept them may have gone to rows written since by others.
        SqliteStatement reminder(database, "SELECT 1 FROM reminders WHERE id = ?");
        SqliteStatement insert(database, ReminderEventTable::table().insertSql().toUtf8().constData());
        for (ReminderEvent event : content->events) {
            if (event.reminderId) {
                // A reminder deleted since keeps its answers' copies only.
                reminder.reset();
                reminder.bind(1, *event.reminderId);
                if (!reminder.next()) {
                    if (!reminder.done())
                        return failed(database.errorMessage());
                    event.reminderId.reset();
                }
                reminder.reset();
            }
            insert.reset();
            ReminderEventTable::bind(insert, event);
            if (insert.run())
                continue;
            if (!refusesValue(database.errorCode()))
                return failed(database.errorMessage());
            ++refusedEvents;
            qCWarning(lcStore).noquote()
                << "kept answer refused by the store, not saved:" << database.errorMessage() << "- the answer"
                << event.outcomeRaw << "to" << event.reminderTitle.left(80) << "due"
                << event.fireDate.toString(Qt::ISODate);
        }
        SqliteStatement upsert(database, FocusBlockTable::table().insertWithIdSql(true).toUtf8().constData());
        for (const FocusBlock &block : content->blocks) {
            upsert.reset();
            FocusBlockTable::bind(upsert, block);
            upsert.bind(int(FocusBlockTable::table().columns.size()) + 1, block.id);
            if (upsert.run())
                continue;
            if (!refusesValue(database.errorCode()))
                return failed(database.errorMessage());
            ++refusedBlocks;
            qCWarning(lcStore).noquote()
                << "kept focus block refused by the store, not saved:" << database.errorMessage()
                << "- started" << block.start.toString(Qt::ISODate);
        }
        SqliteStatement mark(database,
            "INSERT INTO store_metadata (key, value) VALUES (?, ?) "
            "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        mark.bind(1, markKey());
        mark.bind(2, content->id);
        if (!mark.run())
            return failed(database.errorMessage());
    }
    if (!database.exec("COMMIT"))
        return failed(database.errorMessage());
    removeFile();
    qCInfo(lcStore).noquote() << "wrote" << content->events.size() - refusedEvents << "answers and"
                              << content->blocks.size() - refusedBlocks
                              << "focus blocks kept at the last quit";
    return Applied::Written;
}

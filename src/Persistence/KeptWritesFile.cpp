#include "Persistence/KeptWritesFile.h"

#include "Persistence/FocusBlockTable.h"
#include "Persistence/RegularFile.h"
#include "Persistence/ReminderEventTable.h"
#include "Persistence/SqliteDatabase.h"
#include "Persistence/WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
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
    // Files of earlier versions have no list of new blocks and name no store.
    const QJsonValue newBlocks = root.value(QStringLiteral("newFocusBlocks"));
    const QJsonValue store = root.value(QStringLiteral("store"));
    if (!(newBlocks.isUndefined() || newBlocks.isArray()) || !(store.isUndefined() || store.isString())) {
        *why = QStringLiteral("its store or lists are not of this format");
        return std::nullopt;
    }
    content.store = store.toString();
    for (const auto &[list, into] : { std::pair { blocks.toArray(), &content.blocks },
             std::pair { newBlocks.toArray(), &content.newBlocks } }) {
        for (const QJsonValue &value : list) {
            const std::optional<FocusBlock> block = blockFrom(value);
            if (!block) {
                *why = QStringLiteral("a focus block in it is incomplete");
                return std::nullopt;
            }
            into->append(*block);
        }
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
// Returns the new name, or nothing when it could not be renamed.
std::optional<QString> setAside(const QString &path, const QString &why)
{
    const QString stamp
        = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd'T'HH.mm.ss'Z'"));
    QString target = path + QStringLiteral(" set aside ") + stamp;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = path + QStringLiteral(" set aside %1 %2").arg(stamp).arg(n);
    if (QDir().rename(path, target)) {
        qCWarning(lcStore).noquote() << "the writes kept beside the store could not be read (" + why
                + "); the file was set aside as"
                                     << target;
        return target;
    }
    qCWarning(lcStore).noquote() << "the writes kept beside the store could not be read (" + why
            + ") nor set aside; left as"
                                 << path;
    return std::nullopt;
}

// Every row the store takes from a file reaches the disk before the file
// goes: the store syncs its log only at checkpoints, so a power loss after
// an ordinary commit could lose the rows, and the file with them.
class SyncedCommits
{
public:
    explicit SyncedCommits(SqliteDatabase &database)
        : m_database(database)
    {
        SqliteStatement current(database, "PRAGMA synchronous");
        if (current.next())
            m_was = current.int64(0);
        current.reset();
        m_database.exec("PRAGMA synchronous = FULL");
    }
    ~SyncedCommits()
    {
        m_database.exec(QStringLiteral("PRAGMA synchronous = %1").arg(m_was).toUtf8().constData());
    }
    SyncedCommits(const SyncedCommits &) = delete;
    SyncedCommits &operator=(const SyncedCommits &) = delete;

private:
    SqliteDatabase &m_database;
    qint64 m_was = 1; // NORMAL
};

} // namespace

QString KeptWritesFile::pathFor(const QString &storeFile)
{
    return storeFile + QStringLiteral("-unwritten");
}

QString KeptWritesFile::markKey()
{
    return QStringLiteral("keptWritesWritten");
}

QString KeptWritesFile::storeIdKey()
{
    return QStringLiteral("storeId");
}

QString KeptWritesFile::nameStore(SqliteDatabase &database)
{
    {
        SqliteStatement found(database, "SELECT value FROM store_metadata WHERE key = ?");
        found.bind(1, storeIdKey());
        if (found.next())
            return found.text(0);
        if (!found.done())
            return {};
    }
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    SqliteStatement name(database, "INSERT INTO store_metadata (key, value) VALUES (?, ?)");
    name.bind(1, storeIdKey());
    name.bind(2, id);
    return name.run() ? id : QString();
}

bool KeptWritesFile::write(const QString &storeFile, Content content, QString *error)
{
    content.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QJsonArray events;
    for (const ReminderEvent &event : std::as_const(content.events))
        events.append(eventObject(event));
    const auto blockArray = [](const QList<FocusBlock> &blocks) {
        QJsonArray array;
        for (const FocusBlock &block : blocks)
            array.append(blockObject(block));
        return array;
    };
    QJsonObject root { { QStringLiteral("format"), formatName }, { QStringLiteral("version"), formatVersion },
        { QStringLiteral("id"), content.id }, { QStringLiteral("events"), events },
        { QStringLiteral("focusBlocks"), blockArray(content.blocks) },
        { QStringLiteral("newFocusBlocks"), blockArray(content.newBlocks) } };
    if (!content.store.isEmpty())
        root.insert(QStringLiteral("store"), content.store);
    // The next open finds either file whole, never a part; a write the disk
    // refused leaves the file before it as it was.
    return WholeFile::write(pathFor(storeFile), QJsonDocument(root).toJson(QJsonDocument::Compact), error);
}

std::optional<KeptWritesFile::Content> KeptWritesFile::read(
    const QString &storeFile, QString *why, bool *unreadable)
{
    QString ignored;
    if (!why)
        why = &ignored;
    why->clear();
    bool ignoredUnreadable = false;
    if (!unreadable)
        unreadable = &ignoredUnreadable;
    *unreadable = false;
    const RegularFile file = RegularFile::read(pathFor(storeFile), sizeLimit);
    if (!file.exists)
        return std::nullopt;
    if (!file.bytes) {
        *why = file.why;
        // Only its kind and size say what it is; an error says nothing of
        // its bytes.
        *unreadable = file.error != 0;
        return std::nullopt;
    }
    return parse(*file.bytes, why);
}

KeptWritesFile::Applied KeptWritesFile::apply(
    SqliteDatabase &database, const QString &storeFile, Report *report)
{
    Report ignored;
    if (!report)
        report = &ignored;
    const QString path = pathFor(storeFile);
    *report = {};
    report->path = path;
    QString why;
    bool unreadable = false;
    const std::optional<Content> content = read(storeFile, &why, &unreadable);
    const auto setAsideFor = [&](const QString &reason) {
        report->applied = Applied::SetAside;
        report->why = reason;
        report->setAsideAs = setAside(path, reason).value_or(QString());
        return Applied::SetAside;
    };
    if (!content) {
        if (why.isEmpty())
            return Applied::Nothing;
        if (unreadable) {
            qCWarning(lcStore).noquote()
                << "couldn't read the writes kept at the last quit (" + why + ") - they stay in" << path
                << "for the next launch";
            report->applied = Applied::Failed;
            report->unreadable = true;
            report->why = why;
            return Applied::Failed;
        }
        return setAsideFor(why);
    }
    report->answers = content->events.size();

    if (!content->store.isEmpty()) {
        SqliteStatement store(database, "SELECT value FROM store_metadata WHERE key = ?");
        store.bind(1, storeIdKey());
        const bool named = store.next();
        if (!named && !store.done()) {
            const QString error = database.errorMessage();
            qCWarning(lcStore).noquote() << "couldn't read which store the writes kept in" << path
                                         << "are for:" << error << "- they stay for the next launch";
            report->applied = Applied::Failed;
            report->why = error;
            return Applied::Failed;
        }
        if (!named || store.text(0) != content->store)
            return setAsideFor(QStringLiteral("kept for another store"));
    }

    const auto failed = [&](const QString &error) {
        if (database.inTransaction())
            database.exec("ROLLBACK");
        qCWarning(lcStore).noquote() << "couldn't write the" << content->events.size() << "answers and"
                                     << content->blocks.size() + content->newBlocks.size()
                                     << "focus blocks kept at the last quit:" << error << "- they stay in"
                                     << path << "for the next launch";
        report->applied = Applied::Failed;
        report->why = error;
        return Applied::Failed;
    };
    const auto removeFile = [&] {
        if (!QFile::remove(path))
            qCWarning(lcStore).noquote()
                << "couldn't delete" << path << "- its writes are in the store, and the store knows it";
    };

    const SyncedCommits synced(database);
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
            report->applied = Applied::WrittenBefore;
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
        const int idColumn = int(FocusBlockTable::table().columns.size()) + 1;
        SqliteStatement upsert(database, FocusBlockTable::table().insertWithIdSql(true).toUtf8().constData());
        SqliteStatement insertWithId(
            database, FocusBlockTable::table().insertWithIdSql(false).toUtf8().constData());
        SqliteStatement insertNew(database, FocusBlockTable::table().insertSql().toUtf8().constData());
        SqliteStatement taken(database, "SELECT 1 FROM focus_blocks WHERE id = ?");
        const auto refused = [&](const FocusBlock &block) {
            if (!refusesValue(database.errorCode()))
                return false;
            ++refusedBlocks;
            qCWarning(lcStore).noquote()
                << "kept focus block refused by the store, not saved:" << database.errorMessage()
                << "- started" << block.start.toString(Qt::ISODate);
            return true;
        };
        // Blocks the store holds first: a new block that takes a free id
        // must not be where one of them belongs.
        for (const FocusBlock &block : content->blocks) {
            upsert.reset();
            FocusBlockTable::bind(upsert, block);
            upsert.bind(idColumn, block.id);
            if (!upsert.run() && !refused(block))
                return failed(database.errorMessage());
        }
        // A new block keeps its id when no row has it, so that its run, if
        // it still runs, finds it there; else it takes a new one.
        for (const FocusBlock &block : content->newBlocks) {
            taken.reset();
            taken.bind(1, block.id);
            const bool idTaken = taken.next();
            if (!idTaken && !taken.done())
                return failed(database.errorMessage());
            taken.reset();
            SqliteStatement &statement = idTaken ? insertNew : insertWithId;
            statement.reset();
            FocusBlockTable::bind(statement, block);
            if (!idTaken)
                statement.bind(idColumn, block.id);
            if (!statement.run() && !refused(block))
                return failed(database.errorMessage());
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
                              << content->blocks.size() + content->newBlocks.size() - refusedBlocks
                              << "focus blocks kept at the last quit";
    report->applied = Applied::Written;
    return Applied::Written;
}

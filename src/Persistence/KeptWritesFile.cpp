#include "Persistence/KeptWritesFile.h"

#include "Persistence/FocusBlockTable.h"
#include "Persistence/RegularFile.h"
#include "Persistence/ReminderEventTable.h"
#include "Persistence/SqliteDatabase.h"
#include "Persistence/StoreReserve.h"
#include "Persistence/WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUuid>
#include <QtEndian>

#include <cmath>
#include <limits>

#include <sqlite3.h>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

namespace {

const QString formatName = QStringLiteral("zorvik-kept-writes");
// Version 1 was plain JSON, read by earlier versions, which knew nothing
// of the lists and marks added since and would write such a file wrongly:
// version 2 is compressed behind a line of its own, which those versions
// take for a file that is not one of these and set aside.
constexpr int formatVersion = 2;
const QByteArray header = QByteArrayLiteral("zorvik-kept-writes 2\n");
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

std::optional<KeptWritesFile::Content> parse(const QByteArray &stored, QString *why)
{
    // Compressed behind its header, or plain JSON of version 1.
    QByteArray bytes = stored;
    int version = 1;
    if (stored.startsWith(header)) {
        const QByteArray compressed = stored.mid(header.size());
        // qUncompress allocates the size the data claims before it reads.
        const quint32 claimed = compressed.size() < 4 ? 0 : qFromBigEndian<quint32>(compressed.constData());
        bytes = claimed > 0 && claimed <= sizeLimit ? qUncompress(compressed) : QByteArray();
        if (bytes.isEmpty()) {
            *why = QStringLiteral("its compressed data is damaged");
            return std::nullopt;
        }
        version = formatVersion;
    }
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        *why = QStringLiteral("not JSON: %1").arg(error.errorString());
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != formatName
        || smallInteger(root.value(QStringLiteral("version"))) != version) {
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
    const QJsonValue lost = root.value(QStringLiteral("lost"));
    if (!lost.isUndefined()) {
        const std::optional<qint64> answers = integer(lost.toObject().value(QStringLiteral("answers")));
        const std::optional<QDateTime> since = date(lost.toObject().value(QStringLiteral("since")));
        if (!lost.isObject() || !answers || *answers < 0 || !since) {
            *why = QStringLiteral("its count of lost answers is not of this format");
            return std::nullopt;
        }
        content.lost = { qsizetype(*answers), *since };
    }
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

// Renames a file out of the way, under a name that still begins with the
// store's, so it stays with the store it came with. `why` is told in the
// log. Returns the new name, or nothing when it could not be renamed.
std::optional<QString> setAside(const QString &path, const QString &why)
{
    const QString stamp
        = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd'T'HH.mm.ss'Z'"));
    QString target = path + QStringLiteral(" set aside ") + stamp;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = path + QStringLiteral(" set aside %1 %2").arg(stamp).arg(n);
    if (QDir().rename(path, target)) {
        qCWarning(lcStore).noquote() << "the writes kept in" << path
                                     << "were not written (" + why + "); the file was set aside as" << target;
        return target;
    }
    qCWarning(lcStore).noquote() << "the writes kept in" << path
                                 << "were not written (" + why
            + ") and the file could not be set aside; it was left as it is";
    return std::nullopt;
}

// The marks of the files written into the store: one per file, so that
// files written in any order are each found written.
QString markKeyFor(const QString &id)
{
    return KeptWritesFile::markKey() + QLatin1Char(' ') + id;
}

QByteArray encode(const KeptWritesFile::Content &content)
{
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
    if (content.lost.answers > 0)
        root.insert(QStringLiteral("lost"),
            QJsonObject { { QStringLiteral("answers"), double(content.lost.answers) },
                { QStringLiteral("since"), dateValue(content.lost.since) } });
    // Answers repeat their reminder's title and kind: compressed, a day of
    // them takes a few tens of kilobytes, which the store's reserve holds.
    return header + qCompress(QJsonDocument(root).toJson(QJsonDocument::Compact), 9);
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

QString KeptWritesFile::newPathFor(const QString &storeFile)
{
    return pathFor(storeFile) + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QStringList KeptWritesFile::filesFor(const QString &storeFile)
{
    const QFileInfo store(storeFile);
    const QString prefix = QFileInfo(pathFor(storeFile)).fileName();
    static const QRegularExpression ownName(
        QStringLiteral("^-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    QList<QFileInfo> found;
    for (const QFileInfo &entry : store.absoluteDir().entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        const QString name = entry.fileName();
        if (name == prefix || (name.startsWith(prefix) && ownName.match(name.mid(prefix.size())).hasMatch()))
            found.append(entry);
    }
    std::sort(found.begin(), found.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return std::pair(a.lastModified(), a.fileName()) < std::pair(b.lastModified(), b.fileName());
    });
    QStringList files;
    for (const QFileInfo &entry : std::as_const(found))
        files.append(entry.absoluteFilePath());
    return files;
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

bool KeptWritesFile::write(const QString &file, Content content, QString *error)
{
    content.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The next open finds either file whole, never a part; a write the disk
    // refused leaves the file before it as it was.
    return WholeFile::write(file, encode(content), error);
}

std::optional<KeptWritesFile::Content> KeptWritesFile::writeWhatFits(
    const QString &file, Content content, StoreReserve *reserve, QString *error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    if (write(file, content, error))
        return content;
    if (reserve && reserve->release() && write(file, content, error))
        return content;
    // The answers that fit, the earliest first: fewer each time, halving
    // what is kept until the file fits, then as many more as still fit. The
    // file holds the last content that fit.
    const QList<ReminderEvent> answers = content.events;
    const Lost lostBefore = content.lost;
    std::optional<Content> written;
    const auto attempt = [&](qsizetype kept) {
        Content fewer = content;
        fewer.events = answers.first(kept);
        if (kept < answers.size()) {
            fewer.lost.answers = lostBefore.answers + answers.size() - kept;
            const QDateTime firstLost = answers[kept].respondedAt;
            if (!lostBefore.since.isValid() || firstLost < lostBefore.since)
                fewer.lost.since = firstLost;
        }
        if (!write(file, fewer, error))
            return false;
        written = fewer;
        return true;
    };
    qsizetype refused = answers.size();
    for (qsizetype kept = answers.size() / 2; !attempt(kept); kept /= 2) {
        refused = kept;
        if (kept == 0)
            return std::nullopt;
    }
    qsizetype fits = written->events.size();
    while (refused - fits > 1) {
        const qsizetype middle = fits + (refused - fits) / 2;
        if (attempt(middle))
            fits = middle;
        else
            refused = middle;
    }
    return written;
}

std::optional<KeptWritesFile::Content> KeptWritesFile::read(
    const QString &path, QString *why, bool *unreadable)
{
    QString ignored;
    if (!why)
        why = &ignored;
    why->clear();
    bool ignoredUnreadable = false;
    if (!unreadable)
        unreadable = &ignoredUnreadable;
    *unreadable = false;
    const RegularFile file = RegularFile::read(path, sizeLimit);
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

KeptWritesFile::Applied KeptWritesFile::apply(SqliteDatabase &database, const QString &path, Report *report)
{
    Report ignored;
    if (!report)
        report = &ignored;
    *report = {};
    report->path = path;
    QString why;
    bool unreadable = false;
    const std::optional<Content> content = read(path, &why, &unreadable);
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
            qCWarning(lcStore).noquote() << "couldn't read the writes kept in" << path
                                         << "(" + why + ") - they stay there for the next launch";
            report->applied = Applied::Failed;
            report->unreadable = true;
            report->why = why;
            return Applied::Failed;
        }
        return setAsideFor(QStringLiteral("the file could not be read as kept writes: %1").arg(why));
    }
    report->answers = content->events.size();
    report->blocks = content->blocks.size() + content->newBlocks.size();
    report->lost = content->lost;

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
        if (!named || store.text(0) != content->store) {
            report->otherStore = true;
            // Neither its answers nor its loss are this store's.
            report->lost = {};
            return setAsideFor(QStringLiteral("they were kept for another store, %1").arg(content->store));
        }
    }

    const auto failed = [&](const QString &error) {
        if (database.inTransaction())
            database.exec("ROLLBACK");
        qCWarning(lcStore).noquote() << "couldn't write the" << content->events.size() << "answers and"
                                     << report->blocks << "focus blocks kept in" << path << ":" << error
                                     << "- they stay there for the next launch";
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
        // Its own mark, or the one mark of earlier versions naming it.
        SqliteStatement mark(
            database, "SELECT 1 FROM store_metadata WHERE key = ? OR (key = ? AND value = ?)");
        mark.bind(1, markKeyFor(content->id));
        mark.bind(2, markKey());
        mark.bind(3, content->id);
        const bool found = mark.next();
        if (!found && !mark.done())
            return failed(database.errorMessage());
        if (found) {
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
        SqliteStatement holder(database, "SELECT start FROM focus_blocks WHERE id = ?");
        const auto refused = [&](const FocusBlock &block) {
            if (!refusesValue(database.errorCode()))
                return false;
            ++refusedBlocks;
            qCWarning(lcStore).noquote()
                << "kept focus block refused by the store, not saved:" << database.errorMessage()
                << "- started" << block.start.toString(Qt::ISODate);
            return true;
        };
        // A block never changes its start, so a row under a block's id with
        // another start is another block: a block kept by a run that never
        // saw it, or by a version that did not tell new blocks apart. The
        // kept block then takes a new id rather than that block's place.
        // Otherwise it keeps its id, so that its run, if it still runs,
        // finds it there, and replaces its older copy.
        const auto writeBlock = [&](const FocusBlock &block) {
            holder.reset();
            holder.bind(1, block.id);
            const bool held = holder.next();
            if (!held && !holder.done())
                return false;
            const bool idTaken = held && holder.int64(0) != block.start.toMSecsSinceEpoch();
            holder.reset();
            SqliteStatement &statement = idTaken ? insertNew : held ? upsert : insertWithId;
            statement.reset();
            FocusBlockTable::bind(statement, block);
            if (!idTaken)
                statement.bind(idColumn, block.id);
            return statement.run() || refused(block);
        };
        // Blocks the store holds first: a new block that takes a free id
        // must not be where one of them belongs.
        for (const QList<FocusBlock> *list : { &content->blocks, &content->newBlocks })
            for (const FocusBlock &block : *list)
                if (!writeBlock(block))
                    return failed(database.errorMessage());
        SqliteStatement mark(database, "INSERT INTO store_metadata (key, value) VALUES (?, ?)");
        mark.bind(1, markKeyFor(content->id));
        mark.bind(2, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        if (!mark.run())
            return failed(database.errorMessage());
    }
    if (!database.exec("COMMIT"))
        return failed(database.errorMessage());
    removeFile();
    qCInfo(lcStore).noquote() << "wrote" << content->events.size() - refusedEvents << "answers and"
                              << report->blocks - refusedBlocks << "focus blocks kept in" << path;
    if (content->lost.answers > 0)
        qCWarning(lcStore).noquote() << "the run that kept them could not keep" << content->lost.answers
                                     << "more answers, given from"
                                     << content->lost.since.toString(Qt::ISODate) << "on: they are lost";
    report->applied = Applied::Written;
    return Applied::Written;
}

QList<KeptWritesFile::Report> KeptWritesFile::applyAll(SqliteDatabase &database, const QString &storeFile)
{
    QList<Report> reports;
    for (const QString &file : filesFor(storeFile)) {
        Report report;
        apply(database, file, &report);
        if (report.applied != Applied::Nothing)
            reports.append(report);
    }
    return reports;
}

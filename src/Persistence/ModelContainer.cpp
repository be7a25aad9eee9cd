#include "Persistence/ModelContainer.h"

#include "Persistence/FocusBlockTable.h"
#include "Persistence/KeptWritesFile.h"
#include "Persistence/ModelContext.h"
#include "Persistence/ReminderEventTable.h"
#include "Persistence/ReminderTable.h"
#include "Persistence/SqliteDatabase.h"
#include "Persistence/StoreFolderLock.h"
#include "Persistence/StorePageCheck.h"
#include "Persistence/StoreReserve.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QSet>
#include <QStandardPaths>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <optional>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

namespace {

const char *const schemaSql = R"sql(
CREATE TABLE store_metadata (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE reminders (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    kindRaw TEXT NOT NULL,
    title TEXT NOT NULL,
    details TEXT NOT NULL,
    startHour INTEGER NOT NULL,
    startMinute INTEGER NOT NULL,
    intervalMinutes INTEGER NOT NULL,
    durationSeconds INTEGER,
    skipsWhenAwayChoice INTEGER,
    isBreakSuggestion INTEGER,
    symbolName TEXT,
    animationChoice TEXT,
    isOn INTEGER NOT NULL,
    createdAt INTEGER NOT NULL
);
CREATE TABLE reminder_events (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    reminderId INTEGER REFERENCES reminders(id) ON DELETE SET NULL,
    fireDate INTEGER NOT NULL,
    respondedAt INTEGER NOT NULL,
    outcomeRaw TEXT NOT NULL,
    reminderTitle TEXT NOT NULL DEFAULT '',
    kindRaw TEXT NOT NULL DEFAULT 'work'
);
CREATE INDEX reminder_events_by_reminder ON reminder_events(reminderId);
CREATE INDEX reminder_events_by_fire_date ON reminder_events(fireDate);
CREATE INDEX reminder_events_untitled ON reminder_events(id) WHERE reminderTitle = '';
CREATE TABLE focus_blocks (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    start INTEGER NOT NULL,
    "end" INTEGER,
    plannedMinutes INTEGER NOT NULL,
    focusedSeconds INTEGER NOT NULL,
    finished INTEGER NOT NULL
);
CREATE INDEX focus_blocks_by_start ON focus_blocks(start);
)sql";

// Only these mean the file itself is bad; anything else (busy, locked,
// permissions, a full disk, I/O) is a condition to wait out, never a reason
// to move the user's data away.
bool isDamage(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Whether the disk that holds `path` has no room left for a few pages.
bool noRoomBeside(const QString &path)
{
    struct statvfs disk
    {
    };
    if (::statvfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &disk) != 0)
        return false;
    return qint64(disk.f_bavail) * qint64(disk.f_frsize) < 64 * 1024;
}

// A full disk as SQLite or the system names it, or an I/O error that names
// no cause of its own on a disk without room for a few pages. A lock or a
// permission refused is never a full disk, however little room is left.
bool failedForFullDisk(const SqliteDatabase &database)
{
    if (database.failedForFullDisk())
        return true;
    if ((database.errorCode() & 0xff) != SQLITE_IOERR || database.systemError() != 0 || !database.handle())
        return false;
    const char *file = sqlite3_db_filename(database.handle(), "main");
    return file && *file && noRoomBeside(QString::fromUtf8(file));
}

// Another connection in a transaction of its own: a wait, not a failure.
bool isHeld(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Taken as the failure happens: a rollback after it replaces the
// connection's error with its own.
StoreOpenError errorOf(const SqliteDatabase &database)
{
    StoreOpenError error { isDamage(database.errorCode()) ? StoreOpenError::Kind::Damaged
                                                          : StoreOpenError::Kind::Unavailable,
        database.errorMessage(), failedForFullDisk(database) };
    error.heldElsewhere = isHeld(database.errorCode());
    return error;
}

// Every table of the schema with every column the store reads and writes.
QList<std::pair<QString, QList<QString>>> schemaTables()
{
    QList<std::pair<QString, QList<QString>>> tables { { QStringLiteral("store_metadata"),
        { QStringLiteral("key"), QStringLiteral("value") } } };
    for (const StoreTable *table :
        { &ReminderTable::table(), &ReminderEventTable::table(), &FocusBlockTable::table() })
        tables.append({ table->name, table->allColumns() });
    return tables;
}

// How SQLite treats the values of a column, by its declared type.
enum class Affinity { Integer, Text, Blob, Real, Numeric };

Affinity affinityOf(const QString &declared)
{
    const QString type = declared.toUpper();
    if (type.contains(QLatin1String("INT")))
        return Affinity::Integer;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB"))
        || type.contains(QLatin1String("TEXT")))
        return Affinity::Text;
    if (type.isEmpty() || type.contains(QLatin1String("BLOB")))
        return Affinity::Blob;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
        || type.contains(QLatin1String("DOUB")))
        return Affinity::Real;
    return Affinity::Numeric;
}

struct ColumnShape
{
    QString type;
    bool notNull = false;
    bool hasDefault = false;
    bool primaryKey = false;
};
using TableShape = QHash<QString, ColumnShape>;

// The columns of a table as the file declares them.
std::optional<TableShape> shapeOf(SqliteStatement &columns, const QString &table)
{
    columns.reset();
    columns.bind(1, table);
    TableShape shape;
    while (columns.next())
        shape.insert(columns.text(0),
            { columns.text(1), columns.int64(2) != 0, !columns.isNull(3), columns.int64(4) != 0 });
    if (!columns.done())
        return std::nullopt;
    return shape;
}

const char *const columnsSql = "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)";

// The schema's own tables, as a fresh store declares them.
const QHash<QString, TableShape> &schemaShapes()
{
    static const QHash<QString, TableShape> shapes = [] {
        QHash<QString, TableShape> result;
        SqliteDatabase fresh;
        if (!fresh.open(QStringLiteral(":memory:")) || !fresh.exec(schemaSql))
            return result;
        SqliteStatement columns(fresh, columnsSql);
        for (const QString &table : { QStringLiteral("store_metadata"), ReminderTable::table().name,
                 ReminderEventTable::table().name, FocusBlockTable::table().name })
            result.insert(table, shapeOf(columns, table).value_or(TableShape {}));
        return result;
    }();
    return shapes;
}

// Why the store's column cannot take what the schema's column is written
// with, or nothing when it can.
std::optional<QString> mismatch(const QString &name, const ColumnShape &found, const ColumnShape &expected)
{
    if (expected.primaryKey && expected.type == QLatin1String("INTEGER")) {
        // Ids come from the table itself: only an INTEGER PRIMARY KEY hands them out.
        if (!found.primaryKey || found.type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) != 0)
            return QStringLiteral("its column %1 is not an INTEGER PRIMARY KEY").arg(name);
        return std::nullopt;
    }
    if (found.notNull && !expected.notNull)
        return QStringLiteral("its column %1 refuses the empty values written to it").arg(name);
    const Affinity want = affinityOf(expected.type);
    const Affinity have = affinityOf(found.type);
    // Numbers kept as text compare as text; texts kept as numbers lose their
    // spelling ("1e5" comes back "100000.0").
    const bool numberAsText = want == Affinity::Integer && have == Affinity::Text;
    const bool textAsNumber = want == Affinity::Text
        && (have == Affinity::Integer || have == Affinity::Real || have == Affinity::Numeric);
    if (numberAsText || textAsNumber)
        return QStringLiteral("its column %1 has the type %2, not %3").arg(name, found.type, expected.type);
    return std::nullopt;
}

// A store of the right version whose tables lack columns (or are views), or
// whose columns cannot take what this version writes, would fail every
// fetch or record later; it is damage found now.
std::optional<StoreOpenError> checkTables(SqliteDatabase &database)
{
    SqliteStatement kind(database, "SELECT type FROM sqlite_master WHERE name = ?");
    SqliteStatement columns(database, columnsSql);
    for (const auto &[name, required] : schemaTables()) {
        kind.reset();
        kind.bind(1, name);
        if (!kind.next()) {
            if (!kind.done())
                return errorOf(database);
            return StoreOpenError { StoreOpenError::Kind::Damaged,
                QStringLiteral("the table %1 is missing").arg(name) };
        }
        const QString type = kind.text(0);
        kind.reset();
        if (type != QLatin1String("table"))
            return StoreOpenError { StoreOpenError::Kind::Damaged,
                QStringLiteral("%1 is a %2, not a table").arg(name, type) };
        const std::optional<TableShape> present = shapeOf(columns, name);
        if (!present)
            return errorOf(database);
        const TableShape expected = schemaShapes().value(name);
        for (const QString &column : required) {
            if (!present->contains(column))
                return StoreOpenError { StoreOpenError::Kind::Damaged,
                    QStringLiteral("the table %1 has no column %2").arg(name, column) };
            if (!expected.contains(column))
                continue;
            if (const std::optional<QString> why
                = mismatch(column, present->value(column), expected.value(column)))
                return StoreOpenError { StoreOpenError::Kind::Damaged,
                    QStringLiteral("the table %1 cannot be written: %2").arg(name, *why) };
        }
        // A column of its own that must be filled and has no default makes
        // every insert fail, since inserts name only the schema's columns.
        for (auto column = present->cbegin(); column != present->cend(); ++column)
            if (!required.contains(column.key()) && column->notNull && !column->hasDefault
                && !column->primaryKey)
                return StoreOpenError { StoreOpenError::Kind::Damaged,
                    QStringLiteral("the table %1 cannot be written: its extra column %2 must be filled")
                        .arg(name, column.key()) };
    }
    return std::nullopt;
}

// Whether the file holds this schema's version in tables this version can
// use, found by reading alone; `fresh` tells a file without any table.
std::optional<StoreOpenError> judgeSchema(SqliteDatabase &database, bool *fresh)
{
    *fresh = false;
    {
        SqliteStatement count(database, "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
        if (!count.next())
            return errorOf(database);
        if (count.int32(0) == 0) {
            *fresh = true;
            return std::nullopt;
        }
    }
    QString found;
    {
        SqliteStatement version(database, "SELECT value FROM store_metadata WHERE key = 'schemaVersion'");
        if (version.isValid() && version.next())
            found = version.text(0);
        else if (database.errorCode() != 0 && !isDamage(database.errorCode()) && version.isValid())
            return errorOf(database);
    }
    if (found != QLatin1String(ModelContainer::schemaVersion))
        return StoreOpenError { StoreOpenError::Kind::Damaged,
            found.isEmpty() ? QStringLiteral("the file holds no schema version this version can read")
                            : QStringLiteral("unknown schema version %1").arg(found) };
    return checkTables(database);
}

// Creates the schema in an empty file, or checks that the file holds this
// schema's version.
bool prepareSchema(SqliteDatabase &database, StoreOpenError *error)
{
    if (!database.exec("BEGIN IMMEDIATE")) {
        *error = errorOf(database);
        return false;
    }
    auto fail = [&](StoreOpenError failure) {
        database.exec("ROLLBACK");
        *error = std::move(failure);
        return false;
    };
    bool fresh = false;
    if (std::optional<StoreOpenError> failure = judgeSchema(database, &fresh))
        return fail(*failure);
    if (fresh) {
        if (!database.exec(schemaSql))
            return fail(errorOf(database));
        SqliteStatement version(
            database, "INSERT INTO store_metadata (key, value) VALUES ('schemaVersion', ?)");
        version.bind(1, QString::fromLatin1(ModelContainer::schemaVersion));
        if (!version.run())
            return fail(errorOf(database));
    }
    if (!database.exec("COMMIT"))
        return fail(errorOf(database));
    return true;
}

// Until a store is known to be good, closing its connection must neither
// fold the write-ahead log into the file nor delete the log: a store found
// damaged is moved aside for the data that both may hold.
void keepFilesOnClose(SqliteDatabase &database, bool keep)
{
    int persistWal = keep ? 1 : 0;
    sqlite3_file_control(database.handle(), "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    sqlite3_db_config(database.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
}

// Damage in an existing store as SQLite reads it (its write-ahead log
// applied), found by a connection that writes nothing to any of its files:
// the log's index stays in this process's memory rather than in the -shm
// file, and closing folds nothing back. A store found damaged is thus moved
// aside exactly as it was. Nothing when the store reads well, or when it
// cannot be read this way at once (another process has it open): the
// opening proper then finds what there is.
std::optional<StoreOpenError> damageFoundUntouched(const QString &path)
{
    SqliteDatabase database;
    if (!database.open(path))
        return std::nullopt;
    keepFilesOnClose(database, true);
    if (!database.exec("PRAGMA locking_mode = EXCLUSIVE") || !database.exec("BEGIN"))
        return std::nullopt;
    bool fresh = false;
    std::optional<StoreOpenError> failure = judgeSchema(database, &fresh);
    database.exec("ROLLBACK");
    if (failure && failure->kind == StoreOpenError::Kind::Damaged)
        return failure;
    return std::nullopt;
}

// What stands where the store or one of its companions belongs when it is
// something SQLite must not open: a folder, a FIFO (opening it would wait for
// a writer), a device (a link to /dev/zero reads zeros for ever), a socket.
// Nothing when nothing is there or it is a regular file.
std::optional<QString> notAFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat target
    {
    };
    if (::stat(name.constData(), &target) != 0 || S_ISREG(target.st_mode))
        return std::nullopt;
    QString what = S_ISDIR(target.st_mode)                   ? QStringLiteral("a folder")
        : S_ISFIFO(target.st_mode)                           ? QStringLiteral("a named pipe")
        : S_ISCHR(target.st_mode) || S_ISBLK(target.st_mode) ? QStringLiteral("a device")
        : S_ISSOCK(target.st_mode)                           ? QStringLiteral("a socket")
                                                             : QStringLiteral("no regular file");
    struct stat link
    {
    };
    if (::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
        what = QStringLiteral("a link to %1 (%2)").arg(what, QFileInfo(path).symLinkTarget());
    return QStringLiteral("%1 is %2, not a file").arg(path, what);
}

// Whether a process other than this one holds a lock on `file`: SQLite's
// connections lock the shared index they use.
bool lockedElsewhere(const QString &file)
{
    const int descriptor = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct flock lock
    {
    };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool held = ::fcntl(descriptor, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(descriptor);
    return held;
}

const char *const storeSuffixes[] = { "", "-wal", "-shm", "-journal" };

// What of the store's place was there before an open: an open that fails
// (a full disk above all) takes away what it made itself, so that it
// leaves neither files taking the last of the room nor a start of a store,
// and never anything that was there before it.
class FoundBeforeOpen
{
public:
    // Before the folder is made.
    explicit FoundBeforeOpen(const QString &folder)
    {
        QString dir = QDir::cleanPath(QDir(folder).absolutePath());
        while (!QFileInfo::exists(dir) && QFileInfo(dir).path() != dir) {
            m_madeFolders.append(dir);
            dir = QFileInfo(dir).path();
        }
    }

    // Before SQLite touches the store file at `path`.
    void noteFiles(const QString &path)
    {
        m_path = path;
        for (const char *suffix : storeSuffixes)
            if (QFileInfo::exists(path + QLatin1String(suffix)))
                m_found.insert(QLatin1String(suffix));
    }

    // After a failed open: takes away the files it made, and the folders it
    // made once they are empty; returns the names of the files that stay.
    // Where the open made the store file, nothing there is anyone's data.
    // Beside a store that was there, a log or journal the open made may be
    // what that store needs to come back whole, so only an empty one goes;
    // the shared index goes unless another process uses it.
    QStringList takeAwayWhatWasMade() const
    {
        const bool madeStore = !m_found.contains(QString());
        QStringList left;
        for (const char *suffix : { "-journal", "-wal", "-shm", "" }) {
            const QString file = m_path + QLatin1String(suffix);
            if (m_found.contains(QLatin1String(suffix)) || !QFileInfo::exists(file))
                continue;
            const bool holdsNothing = madeStore
                || (qstrcmp(suffix, "-shm") == 0 ? !lockedElsewhere(file) : QFileInfo(file).size() == 0);
            if (!holdsNothing || !QFile::remove(file))
                left.append(QFileInfo(file).fileName());
        }
        if (madeStore && left.isEmpty()) {
            for (const QString &folder : m_madeFolders)
                if (!QDir().rmdir(folder))
                    break;
        }
        return left;
    }

    // After opening a store alone: the shared index an earlier try made,
    // which this connection does not use.
    void takeAwayMadeIndex() const
    {
        const QString index = m_path + QStringLiteral("-shm");
        if (!m_found.contains(QStringLiteral("-shm")) && QFileInfo::exists(index) && !lockedElsewhere(index))
            QFile::remove(index);
    }

private:
    QStringList m_madeFolders; // the deepest first
    QString m_path;
    QSet<QString> m_found; // suffixes of the store's name
};

} // namespace

QString ModelContainer::defaultFolder()
{
    // The generic location: the application's own location would add the
    // organisation's name as one more folder level.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Zorvik");
}

std::unique_ptr<ModelContainer> ModelContainer::open(
    const QString &folder, StoreOpenError *error, const Options &options)
{
    StoreOpenError ignored;
    if (!error)
        error = &ignored;
    FoundBeforeOpen found(folder);
    if (!QDir().mkpath(folder)) {
        *error
            = { StoreOpenError::Kind::Unusable, QStringLiteral("couldn't create the folder %1").arg(folder) };
        return nullptr;
    }

    // One process at a time: a second one would edit behind the first's
    // objects. The lock goes with the process however it ends.
    StoreFolderLock::Failure lockFailure {};
    QString lockError;
    std::unique_ptr<StoreFolderLock> lock = StoreFolderLock::acquire(folder, &lockFailure, &lockError);
    if (!lock) {
        *error = { StoreOpenError::Kind::Unavailable, lockError };
        error->heldElsewhere = lockFailure == StoreFolderLock::Failure::HeldElsewhere;
        return nullptr;
    }

    // Something other than a file where the store or a companion belongs was
    // put there by someone on purpose; it is neither opened (a FIFO would
    // hold the launch) nor moved.
    const QString path = QDir(folder).filePath(storeFileName());
    for (const char *suffix : { "", "-wal", "-shm", "-journal" }) {
        if (const std::optional<QString> what = notAFile(path + QLatin1String(suffix))) {
            *error = { StoreOpenError::Kind::Unusable, *what };
            return nullptr;
        }
    }
    found.noteFiles(path);
    const QFileInfo info(path);
    if (info.exists() && (!info.isReadable() || !info.isWritable())) {
        *error = { StoreOpenError::Kind::Unavailable,
            QStringLiteral("no permission to read and write %1").arg(path) };
        return nullptr;
    }

    // Damage that a check of the pages found after an earlier launch. A mark
    // without its store (deleted by hand) marks nothing.
    if (const std::optional<QString> damage = StorePageCheck::markedDamage(path)) {
        if (info.exists()) {
            *error = { StoreOpenError::Kind::Damaged,
                QStringLiteral("an earlier quick check of its pages found damage: %1").arg(*damage) };
            return nullptr;
        }
        QFile::remove(StorePageCheck::markPath(path));
    }

    // An empty store file (or none) beside a log that holds data: SQLite
    // would take the log for a stale one, delete it and start afresh over
    // whatever it held. Both are set aside as they are.
    if (const QFileInfo log(path + QStringLiteral("-wal")); info.size() == 0 && log.size() > 0) {
        *error = { StoreOpenError::Kind::Damaged,
            QStringLiteral("the store file is %1 beside a write-ahead log of %2 bytes")
                .arg(info.exists() ? QStringLiteral("empty") : QStringLiteral("missing"))
                .arg(log.size()) };
        return nullptr;
    }

    // A file that is not a database at all is recognised before SQLite
    // touches it or its companions, so they move aside exactly as they were.
    if (info.exists() && info.size() > 0) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = { StoreOpenError::Kind::Unavailable, file.errorString() };
            return nullptr;
        }
        if (file.read(16) != QByteArray("SQLite format 3\0", 16)) {
            *error = { StoreOpenError::Kind::Damaged, QStringLiteral("file is not a database") };
            return nullptr;
        }
    }
    // The same for a database whose tables (or write-ahead log) this
    // version cannot read.
    if (info.exists()) {
        if (std::optional<StoreOpenError> damage = damageFoundUntouched(path)) {
            *error = *damage;
            error->leftBehind = found.takeAwayWhatWasMade();
            return nullptr;
        }
    }

    bool fullDisk = false;
    std::unique_ptr<SqliteDatabase> database = openDatabase(path, options, false, error, &fullDisk);
    bool alone = false;
    if (!database && fullDisk) {
        // No room for the shared index SQLite keeps beside the store: this
        // process holds the store alone anyway (the folder lock), so the
        // index can live in its memory, and what can be read is read. Writes
        // wait for room as on any full disk.
        StoreOpenError second;
        database = openDatabase(path, options, true, &second, &fullDisk);
        if (!database && fullDisk) {
            // No room even to start a store: nothing on the disk is wrong.
            *error = { second.kind == StoreOpenError::Kind::Damaged ? second.kind
                                                                    : StoreOpenError::Kind::Unusable,
                QStringLiteral("the disk is full (%1)").arg(second.message), true };
        } else if (!database) {
            *error = second;
        } else {
            found.takeAwayMadeIndex();
        }
        alone = true;
    }
    if (!database) {
        error->leftBehind = found.takeAwayWhatWasMade();
        return nullptr;
    }
    // A file kept for this store names it; one beside it that names another
    // is not written into it. A store that cannot be named now (a full disk)
    // takes files that name no store.
    const QString storeId = KeptWritesFile::nameStore(*database);
    // What the last run could not write before it quit goes in first, once,
    // before anything reads the store.
    QList<KeptWritesFile::Report> kept = KeptWritesFile::applyAll(*database, path);
    database->setBusyTimeout(options.lockWaitMs);
    std::unique_ptr<ModelContainer> container(
        new ModelContainer(folder, std::move(lock), std::move(database)));
    container->m_holdsStoreAlone = alone;
    container->m_keptWritesAtOpen = std::move(kept);
    container->m_storeId = storeId;
    if (alone)
        container->m_context->noteOpenedOnFullDisk();
    // The room for this run's last writes, while there is room; a disk that
    // has none now gives it once writes go through again.
    container->m_reserve->take();
    ModelContext *context = container->m_context.get();
    StoreReserve *reserve = container->m_reserve.get();
    connect(context, &ModelContext::writesFailingChanged, container.get(), [context, reserve] {
        if (!context->writesFailing())
            reserve->take();
    });
    return container;
}

std::unique_ptr<ModelContainer> ModelContainer::openInMemory(const QString &folder, StoreOpenError *error)
{
    StoreOpenError ignored;
    if (!error)
        error = &ignored;
    auto database = std::make_unique<SqliteDatabase>();
    if (!database->open(QStringLiteral(":memory:")) || !database->exec("PRAGMA foreign_keys = ON;")) {
        *error = errorOf(*database);
        return nullptr;
    }
    if (!prepareSchema(*database, error))
        return nullptr;
    std::unique_ptr<ModelContainer> container(new ModelContainer(folder, nullptr, std::move(database)));
    container->m_inMemory = true;
    return container;
}

std::unique_ptr<SqliteDatabase> ModelContainer::openDatabase(
    const QString &path, const Options &options, bool alone, StoreOpenError *error, bool *fullDisk)
{
    auto database = std::make_unique<SqliteDatabase>();
    const auto failed = [&]() -> std::unique_ptr<SqliteDatabase> {
        *error = errorOf(*database);
        *fullDisk = error->fullDisk;
        return nullptr;
    };
    if (!database->open(path))
        return failed();
    keepFilesOnClose(*database, true);
    database->setBusyTimeout(options.busyTimeoutMs);
    // Set before the first read, an exclusive lock keeps the write-ahead
    // log's index in this process's memory instead of a shared file.
    if (alone && !database->exec("PRAGMA locking_mode = EXCLUSIVE"))
        return failed();
    // WAL lets a commit append instead of rewriting; NORMAL syncing keeps
    // every commit through a crash of the process (not of the machine),
    // which makes one recorded answer a sub-millisecond write.
    {
        SqliteStatement journal(*database, "PRAGMA journal_mode = WAL");
        if (!journal.next())
            return failed();
    }
    if (!database->exec("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL;"))
        return failed();
    if (!prepareSchema(*database, error)) {
        *fullDisk = error->fullDisk;
        return nullptr;
    }
    keepFilesOnClose(*database, false);
    return database;
}

ModelContainer::ModelContainer(
    const QString &folder, std::unique_ptr<StoreFolderLock> lock, std::unique_ptr<SqliteDatabase> db)
    : m_folder(folder)
    , m_lock(std::move(lock))
    , m_database(std::move(db))
    , m_context(std::make_unique<ModelContext>(*m_database))
    , m_pageCheck(std::make_unique<StorePageCheck>(storeFilePath()))
    , m_reserve(std::make_unique<StoreReserve>(storeFilePath()))
{ }

ModelContainer::~ModelContainer()
{
    m_pageCheck.reset(); // stops a running check before the store closes
    m_context.reset();
    m_database.reset();
    m_lock.reset();
}

QString ModelContainer::storeFilePath() const
{
    return QDir(m_folder).filePath(storeFileName());
}

bool ModelContainer::saveBeforeQuit(int lockWaitMs)
{
    ModelContext &context = *m_context;
    if (m_inMemory)
        return context.save();

    // The file this run wrote at an earlier try holds older copies of what
    // the context holds now: the store takes the file first, or the newer
    // writes wait with it, so that the file never holds an older copy of
    // what the store holds. Files other runs left are not this run's to
    // touch: the next open writes them.
    bool fileStays = false;
    if (!m_keptAtQuit.isEmpty()) {
        // What this run wrote since its writes were kept goes after them.
        if (context.hasChanges())
            context.rollback();
        const int usualWait = m_database->busyTimeout();
        m_database->setBusyTimeout(lockWaitMs);
        KeptWritesFile::Report report;
        KeptWritesFile::apply(*m_database, m_keptFile, &report);
        m_database->setBusyTimeout(usualWait);
        fileStays = report.applied == KeptWritesFile::Applied::Failed;
        if (!fileStays)
            m_keptAtQuit = {};
    }
    if (!fileStays) {
        const bool saved = context.saveWaitingForLock(lockWaitMs);
        if (context.unsavedCount() == 0)
            return saved;
    }

    const QString why
        = fileStays ? QStringLiteral("the writes kept before could not be written") : context.lastError();
    const ModelContext::Unsaved unsaved = context.takeUnsaved();
    if (unsaved.isEmpty())
        return false;
    // Each answer lost is named, up to a screenful of the log.
    const auto logAnswers = [](const QList<ReminderEvent> &events) {
        constexpr qsizetype named = 50;
        for (const ReminderEvent &event : events.first(std::min(named, events.size())))
            qCCritical(lcStore).noquote()
                << "  the answer" << event.outcomeRaw << "to" << event.reminderTitle.left(80) << "due"
                << event.fireDate.toString(Qt::ISODate) << "answered"
                << event.respondedAt.toString(Qt::ISODate);
        if (events.size() > named)
            qCCritical(lcStore).noquote() << "  and" << events.size() - named << "more, the last due"
                                          << events.last().fireDate.toString(Qt::ISODate);
    };

    if (m_keptFile.isEmpty())
        m_keptFile = KeptWritesFile::newPathFor(storeFilePath());
    KeptWritesFile::Content content;
    content.store = m_storeId;
    content.append(m_keptAtQuit);
    content.append(unsaved);
    QString error;
    const std::optional<KeptWritesFile::Content> written
        = KeptWritesFile::writeWhatFits(m_keptFile, content, m_reserve.get(), &error);
    if (!written) {
        context.keepAgain(unsaved);
        qCCritical(lcStore).noquote()
            << "couldn't write" << unsaved.events.size() << "answers and"
            << unsaved.blocks.size() + unsaved.newBlocks.size()
            << "focus blocks at quit (" + why + "), nor keep them beside the store (" + error
                + "); they are lost unless a later save of this run writes them:";
        logAnswers(unsaved.events);
        return false;
    }
    m_keptAtQuit = *written;
    qCWarning(lcStore).noquote() << "couldn't write" << written->events.size() << "answers and"
                                 << written->blocks.size() + written->newBlocks.size()
                                 << "focus blocks at quit (" + why + "); they are kept in" << m_keptFile
                                 << "and the next launch writes them";
    if (written->events.size() < content.events.size()) {
        // What did not fit stays for a later save of this run, if any.
        ModelContext::Unsaved left;
        left.events = content.events.mid(written->events.size());
        context.keepAgain(left);
        qCCritical(lcStore).noquote()
            << "the disk has no room to keep" << left.events.size()
            << "more answers; they are lost unless a later save of this run writes them, and the next "
               "launch tells so:";
        logAnswers(left.events);
    }
    return false;
}

bool ModelContainer::saveAtQuit()
{
    if (std::exchange(m_savedAtQuit, true))
        return true;
    emit aboutToSaveAtQuit();
    return saveBeforeQuit();
}

void ModelContainer::saveOnTermination()
{
    if (auto *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ModelContainer::saveAtQuit);
}

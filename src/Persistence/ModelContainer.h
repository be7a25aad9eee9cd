#pragma once

#include "Persistence/KeptWritesFile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class ModelContext;
class StoreFolderLock;
class StorePageCheck;
class StoreReserve;
class SqliteDatabase;

// Why a store could not be opened. Only a damaged store may be moved aside;
// one that is merely unavailable (locked, unreadable for permissions, in use
// by another process) must be left exactly where it is. An unusable place
// (something other than a file where the store or a companion belongs, a
// folder that cannot be made, a disk without room for the store) is left as
// it is too, but nothing there stops a run that keeps its data in memory.
struct StoreOpenError
{
    enum class Kind { Damaged, Unavailable, Unusable };
    Kind kind = Kind::Unavailable;
    QString message;
    // Whether the disk (or the user's quota) being full is what failed.
    bool fullDisk = false;
    // The files this open made beside the store and could not take away
    // again (their names); everything else there is as the open found it.
    QStringList leftBehind {};
    // Whether another connection holds the store (busy or locked): nothing
    // is wrong with it, and an open once that connection lets go may well
    // succeed.
    bool heldElsewhere = false;
};

struct ModelContainerOptions
{
    // How long opening waits for a lock held by another connection.
    int busyTimeoutMs = 2000;
    // How long a statement waits for such a lock once the store is open:
    // the store is used from the main thread, and another process holding
    // the store must not freeze the alerts and windows. Writes that find it
    // held are kept in memory and tried again later.
    int lockWaitMs = 25;
};

// The open store: one SQLite file with its -wal and -shm companions in one
// folder, its schema (version 1.0.0) and the main context. A second process
// is kept away by a lock held on the store's folder for as long as the
// container lives (see StoreFolderLock).
class ModelContainer : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *schemaVersion = "1.0.0";
    // The store file; its companions share this name as their prefix.
    static QString storeFileName() { return QStringLiteral("Zorvik.store"); }
    // $XDG_DATA_HOME/Zorvik
    static QString defaultFolder();

    using Options = ModelContainerOptions;

    // Opens or creates the store in `folder` (created when missing). A store
    // whose tables are not the schema's (missing columns, a view in place of
    // a table), or that an earlier check of its pages marked as damaged, is
    // damaged. The pages themselves are checked later, off the launch path
    // (pageCheck()). On failure returns nullptr and describes why in `error`.
    static std::unique_ptr<ModelContainer> open(
        const QString &folder, StoreOpenError *error, const Options &options = {});
    static std::unique_ptr<ModelContainer> open(
        const QString &folder, StoreOpenError *error, int busyTimeoutMs)
    {
        return open(folder, error, Options { busyTimeoutMs });
    }
    // A store in memory only, for a run whose store has no usable place on
    // disk: nothing of it outlives the process. `folder` is where the store
    // should have been; nothing there is touched.
    static std::unique_ptr<ModelContainer> openInMemory(const QString &folder, StoreOpenError *error);
    ~ModelContainer() override;

    QString folder() const { return m_folder; }
    QString storeFilePath() const;
    ModelContext &mainContext() { return *m_context; }
    // SQLite's quick check of this store's pages on a thread of its own;
    // damage it finds is handled by the next open.
    StorePageCheck &pageCheck() { return *m_pageCheck; }
    // Whether the store was opened on a full disk, its connection holding it
    // alone (no other connection, the page check's included, can read it
    // while this container lives).
    bool holdsStoreAlone() const { return m_holdsStoreAlone; }
    // Whether the store lives in memory only (openInMemory()).
    bool isInMemory() const { return m_inMemory; }

    // How long the last save of a run waits for a lock held by another
    // process: long enough to outlast a brief write of another program, short
    // enough that a quit at logout still ends at once.
    static constexpr int quitLockWaitMs = 3000;
    // The last save of a run: waits up to `lockWaitMs` for the store, and
    // keeps what it still cannot write (the store still held, a full disk)
    // in a file of its own beside the store that the next open writes
    // (KeptWritesFile), giving up the reserve's room when the disk has no
    // other. Returns whether everything reached the store.
    bool saveBeforeQuit(int lockWaitMs = quitLockWaitMs);
    // The save at quit, once per run, however many ways the quit comes:
    // aboutToSaveAtQuit() first, so that whatever quitting records (a focus
    // block closed, alerts taken down unanswered) is recorded in time, then
    // saveBeforeQuit(). Later calls do nothing.
    bool saveAtQuit();
    // Calls saveAtQuit() when the application quits.
    void saveOnTermination();
    // What the open did with each file of writes earlier runs kept beside
    // the store: Failed (they stay for the next launch), SetAside and
    // answers lost are what the user is told of.
    const QList<KeptWritesFile::Report> &keptWritesAtOpen() const { return m_keptWritesAtOpen; }
    // The room held beside the store for this run's last writes.
    StoreReserve &reserve() { return *m_reserve; }

signals:
    void aboutToSaveAtQuit();

private:
    ModelContainer(
        const QString &folder, std::unique_ptr<StoreFolderLock> lock, std::unique_ptr<SqliteDatabase> db);
    // Opens the store file and prepares its schema; `alone` keeps the
    // write-ahead log's index in memory. `fullDisk` tells whether a failure
    // came from the disk being full.
    static std::unique_ptr<SqliteDatabase> openDatabase(
        const QString &path, const Options &options, bool alone, StoreOpenError *error, bool *fullDisk);

    QString m_folder;
    // Declared before the database: released only after it is closed.
    std::unique_ptr<StoreFolderLock> m_lock;
    std::unique_ptr<SqliteDatabase> m_database;
    std::unique_ptr<ModelContext> m_context;
    std::unique_ptr<StorePageCheck> m_pageCheck;
    bool m_holdsStoreAlone = false;
    bool m_inMemory = false;
    std::unique_ptr<StoreReserve> m_reserve;
    // This run's own file of kept writes, named when it first keeps some,
    // and what its quit has put there so far.
    QString m_keptFile;
    KeptWrites m_keptAtQuit;
    QList<KeptWritesFile::Report> m_keptWritesAtOpen;
    // The name the store gives itself, carried by a file kept for it.
    QString m_storeId;
    bool m_savedAtQuit = false;
};

/*
 * Tests how the persistence layer opens its store folder and what it does with a store it cannot
 * open. Persistence::openOrStartFresh returns one of three results: a container on the existing
 * store; a fresh container after moving a damaged store and its -wal and -shm companions into a
 * timestamped backup folder; or no container and only a fatal message when the store is locked,
 * unreadable or in use. StorePageCheck checks the pages of an open store and writes a mark file
 * beside it, which the next open reads as damage. The tests share resetTime as the clock value for
 * every open, RawConnection to edit databases behind the container, and StoreLog to catch log
 * lines. Several tests release a container before touching the files again, because the container
 * holds the folder lock.
 */
#include "Persistence/ModelContext.h"
#include "Persistence/Persistence.h"
#include "Persistence/StorePageCheck.h"
#include "Platform/FolderRevealer.h"
#include "Services/StoreResetNotice.h"
#include "StoreTestSupport.h"
#include "Support/SmallDisk.h"
#include "Support/TestTime.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Clock value passed to every open as the reset time. The expected backup folder names are built
// from it in UTC, with its colons turned into dots.
const QDateTime resetTime = utc("2026-12-13T12:25:25Z");

// Replaces the file's contents with bytes. An ASSERT inside a helper returns only from the helper,
// so a failed open skips the write but the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Lists every entry of a folder, hidden ones included but not . and .., sorted by name, so results
// compare in a fixed order with expected lists. A folder that does not exist gives an empty list.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(ModelContainer, FreshStoreIsCreatedInAMissingFolderWithItsSchemaVersion)
{
    StoreFolder folder;
    // StoreFolder starts from a path that does not exist yet, so the open has to create the folder
    // itself.
    ASSERT_FALSE(QDir(folder.path()).exists());
    Persistence::Opening opening = Persistence::openOrStartFresh(folder.path(), resetTime, { 0 });
    ASSERT_TRUE(opening.container);
    EXPECT_FALSE(opening.damagedStoreBackup);
    EXPECT_FALSE(StoreResetNotice::of(opening.damagedStoreBackup));
    EXPECT_EQ(opening.container->mainContext().reminderCount(), 0);
    // The container is released first so the raw connection reads the store after the container
    // has closed it.
    opening.container.reset();
    EXPECT_EQ(RawConnection(folder.storeFile())
                  .text("SELECT value FROM store_metadata WHERE key = 'schemaVersion'"),
        QStringLiteral("1.0.0"));
    // A fresh start in a missing folder is not damage, so no backup folder may appear.
    for (const QString &name : entries(folder.path()))
        EXPECT_FALSE(name.startsWith(QLatin1String("Damaged Store"))) << name.toStdString();
}

TEST(ModelContainer, CorruptStoreMovesAsideWithItsCompanionsOnly)
{
    StoreFolder folder;
    QDir().mkpath(folder.path());
    // 39 characters repeated 200 times give 7,800 bytes with no SQLite header. SQLite treats an
    // empty file as a new database, so the file must not be empty.
    const QByteArray garbage = QByteArray("this is not a database, only some text ").repeated(200);
    writeFile(folder.storeFile(), garbage);
    writeFile(folder.storeFile() + QStringLiteral("-wal"), garbage);
    writeFile(folder.storeFile() + QStringLiteral("-shm"), garbage);
    // An unrelated file and an older backup folder sit beside the store, to show that only the
    // store and its companions move and that the old backup is not touched.
    writeFile(QDir(folder.path()).filePath(QStringLiteral("settings.json")), "{}");
    const QString older = QDir(folder.path()).filePath(QStringLiteral("Damaged Store 2025-01-02T03.04.05Z"));
    QDir().mkpath(older);
    writeFile(QDir(older).filePath(ModelContainer::storeFileName()), "old");

    Persistence::Opening opening = Persistence::openOrStartFresh(folder.path(), resetTime, { 0 });

    ASSERT_TRUE(opening.container) << opening.fatalMessage.toStdString();
    // The name comes from resetTime in UTC, with colons replaced by dots because they cannot be
    // used in every file name.
    const QString backup = QDir(folder.path()).filePath(QStringLiteral("Damaged Store 2026-12-13T12.25.25Z"));
    EXPECT_EQ(opening.damagedStoreBackup, backup);
    EXPECT_EQ(entries(backup),
        QStringList({ QStringLiteral("Zorvik.store"), QStringLiteral("Zorvik.store-shm"),
            QStringLiteral("Zorvik.store-wal") }));
    QFile moved(QDir(backup).filePath(ModelContainer::storeFileName()));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), garbage);
    QFile movedWal(QDir(backup).filePath(QStringLiteral("Zorvik.store-wal")));
    ASSERT_TRUE(movedWal.open(QIODevice::ReadOnly));
    EXPECT_EQ(movedWal.readAll(), garbage);
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("settings.json"))));
    // The older backup still holds only its one file, so the new backup neither merged into it nor
    // overwrote it.
    EXPECT_EQ(entries(older), QStringList { ModelContainer::storeFileName() });
    EXPECT_EQ(opening.container->mainContext().reminderCount(), 0);

    const std::optional<StoreResetNotice> notice = StoreResetNotice::of(opening.damagedStoreBackup);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->messageText, QStringLiteral("Zorvik couldn't open its data"));
    EXPECT_EQ(notice->informativeText,
        QStringLiteral(
            "Your reminders and stats were reset so Zorvik can keep working. The old data was kept in a "
            "folder named \"Damaged Store 2026-12-13T12.25.25Z\"."));
    EXPECT_EQ(notice->okButton, QStringLiteral("OK"));
    EXPECT_EQ(notice->revealButton, QStringLiteral("Show in Files"));
    EXPECT_EQ(notice->backupFolder, backup);

    // Records reveal requests instead of showing a folder, so the test can check which button
    // reveals what.
    struct RecordingRevealer final : FolderRevealer
    {
        bool reveal(const QString &path) override
        {
            revealed.append(path);
            return true;
        }
        QStringList revealed;
    } revealer;
    // Ok must reveal nothing. Only Reveal passes the backup folder to the revealer, and only once.
    notice->respond(StoreResetNotice::Button::Ok, revealer);
    EXPECT_TRUE(revealer.revealed.isEmpty());
    notice->respond(StoreResetNotice::Button::Reveal, revealer);
    EXPECT_EQ(revealer.revealed, QStringList { backup });
}

TEST(ModelContainer, DatabaseHeaderOverDamagedPagesCountsAsDamaged)
{
    StoreFolder folder;
    QDir().mkpath(folder.path());
    // A valid 16-byte SQLite header is followed by 8,192 bytes of one repeated value. The header
    // check passes, so the damage has to be found in the pages behind it.
    writeFile(folder.storeFile(), QByteArray("SQLite format 3\0", 16) + QByteArray(8192, '\x5a'));
    Persistence::Opening opening = Persistence::openOrStartFresh(folder.path(), resetTime, { 0 });
    ASSERT_TRUE(opening.container) << opening.fatalMessage.toStdString();
    EXPECT_TRUE(opening.damagedStoreBackup);
}

TEST(ModelContainer, UnknownSchemaVersionCountsAsDamaged)
{
    StoreFolder folder;
    // Opening and closing once leaves a real store with its metadata table, which is then edited
    // outside the container.
    folder.open().reset();
    // A schema version this code does not know counts as damage, so the store is moved aside
    // rather than left in place.
    RawConnection(folder.storeFile()).exec("UPDATE store_metadata SET value = '2.0.0'");
    Persistence::Opening opening = Persistence::openOrStartFresh(folder.path(), resetTime, { 0 });
    ASSERT_TRUE(opening.container);
    ASSERT_TRUE(opening.damagedStoreBackup);
    EXPECT_TRUE(QFile::exists(QDir(*opening.damagedStoreBackup).filePath(ModelContainer::storeFileName())));
}

TEST(ModelContainer, LockedStoreIsLeftUntouchedAndStopsWithTheFatalMessage)
{
    StoreFolder folder;
    {
        auto container = folder.open();
        container->mainContext().insert(makeReminder(QStringLiteral("Drink water")));
        ASSERT_TRUE(container->mainContext().save());
    }
    RawConnection other(folder.storeFile());
    // In exclusive locking mode the other connection keeps its lock after the write, until the
    // ROLLBACK further down. A busy store is not damaged, so it must stay where it is.
    ASSERT_TRUE(other.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE reminders SET title = title;"));
    // What the other process keeps there now is all there must be after.
    const std::string before = entries(folder.path()).join(QStringLiteral(", ")).toStdString();

    // With the lock held elsewhere, the open fails with the database-is-locked error.
    // openOrStartFresh turns that into a fatal message and does not move the store.
    Persistence::Opening opening = Persistence::openOrStartFresh(folder.path(), resetTime, { 0 });

    EXPECT_FALSE(opening.container);
    EXPECT_FALSE(opening.damagedStoreBackup);
    EXPECT_TRUE(opening.fatalMessage.startsWith(QLatin1String("Couldn't open the reminders store: ")))
        << opening.fatalMessage.toStdString();
    // Nothing was moved and no fresh start was tried; the message says so.
    EXPECT_EQ(opening.fatalMessage, Persistence::leftInPlaceMessage(QStringLiteral("database is locked")));
    EXPECT_FALSE(opening.fatalMessage.contains(QLatin1String("starting fresh")));
    for (const QString &name : entries(folder.path()))
        EXPECT_FALSE(name.startsWith(QLatin1String("Damaged Store"))) << name.toStdString();
    EXPECT_TRUE(QFile::exists(folder.storeFile()));
    // The listing matches the one taken before the open, so no file was created, renamed or
    // removed.
    EXPECT_EQ(entries(folder.path()).join(QStringLiteral(", ")).toStdString(), before);
    // Rolling back releases the other connection's lock. The saved title is still intact, which
    // shows the failed open wrote nothing to the store.
    ASSERT_TRUE(other.exec("ROLLBACK; PRAGMA locking_mode = NORMAL;"));
    EXPECT_EQ(other.text("SELECT title FROM reminders"), QStringLiteral("Drink water"));
}

TEST(ModelContainer, SecondProcessIsKeptAwayWithoutMovingTheStore)
{
    StoreFolder folder;
    auto first = folder.open();
    ASSERT_TRUE(first);
    StoreOpenError error;
    // A second open while the first container lives is refused as Unavailable, not Damaged, so a
    // store in use is never treated as damaged.
    EXPECT_FALSE(folder.open(&error));
    EXPECT_EQ(error.kind, StoreOpenError::Kind::Unavailable);
    // openOrStartFresh gets the same refusal. It returns no container and makes no backup.
    Persistence::Opening opening = Persistence::openOrStartFresh(folder.path(), resetTime, { 0 });
    EXPECT_FALSE(opening.container);
    EXPECT_FALSE(opening.damagedStoreBackup);
    first.reset();
    EXPECT_TRUE(folder.open()); // the lock goes with the container
}

TEST(ModelContainer, UnreadableStoreIsNotMoved)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    StoreFolder folder;
    folder.open().reset();
    // Empty permissions make the file unreadable even to its owner. An access failure is not
    // damage, so the store must stay put.
    QFile::setPermissions(folder.storeFile(), QFileDevice::Permissions());
    Persistence::Opening opening = Persistence::openOrStartFresh(folder.path(), resetTime, { 0 });
    EXPECT_FALSE(opening.container);
    EXPECT_FALSE(opening.damagedStoreBackup);
    QFile::setPermissions(folder.storeFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(QFile::exists(folder.storeFile()));
}

TEST(ModelContainer, MovingAsideNothingFailsWithFileNotFound)
{
    StoreFolder folder;
    QDir().mkpath(folder.path());
    QString error;
    // Moving aside a store that does not exist fails with an error text and creates no backup
    // folder, as the empty listing shows.
    EXPECT_FALSE(Persistence::moveAside(folder.storeFile(), resetTime, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(entries(folder.path()), QStringList());
    // fatalMessage joins the open error and the move error with "; starting fresh failed too: ".
    // For example, ("file is not a database", E) gives that sentence followed by E.
    EXPECT_EQ(Persistence::fatalMessage(QStringLiteral("file is not a database"), error),
        QStringLiteral(
            "Couldn't open the reminders store: file is not a database; starting fresh failed too: ")
            + error);
}

// The store's log lines of one open, caught through the message handler.
class StoreLog
{
public:
    // The caught lines live in one static list shared by every instance, so each new StoreLog
    // starts by clearing what an earlier one caught.
    StoreLog()
    {
        lines().clear();
        // A lambda without captures converts to the plain function pointer that
        // qInstallMessageHandler takes. That is why the lines are kept in a static reached through
        // lines() and not in a member.
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &context, const QString &message) {
                // Keeps only messages of the store's logging category. Every other message is
                // dropped here and is not passed on to the previous handler.
                if (context.category && QLatin1String(context.category) == QLatin1String("zorvik.store"))
                    lines().append(message);
            });
    }
    // Puts back the handler that was active when this instance was built. StoreLog instances that
    // overlap must be destroyed in reverse order to restore the right handler.
    ~StoreLog() { qInstallMessageHandler(m_previous); }
    static QStringList &lines()
    {
        static QStringList caught;
        return caught;
    }

private:
    QtMessageHandler m_previous = nullptr;
};

// One way of breaking a saved store, together with the text its log lines must contain.
struct DamageCase
{
    // Also used as the generated test name, so it must be unique in the suite and contain only
    // letters, digits or underscores.
    const char *name;
    // Damages a store holding one reminder and a hundred events, from outside.
    std::function<void(StoreFolder &)> damage;
    const char *cause; // a part of the logged cause
    // Found by the check of the pages after a launch rather than at open.
    bool foundAfterLaunch = false;
};

class DamagedStore : public ::testing::TestWithParam<DamageCase>
{
};

// Overwrites one whole page with a single repeated byte. For example, page 10 of 4,096-byte pages
// covers bytes 40,960 to 45,055. The size check needs the file to extend past that page, so the
// last page, or any page beyond it, is refused instead of being appended.
void overwritePage(const QString &file, qint64 page, qint64 pageSize)
{
    QFile store(file);
    ASSERT_TRUE(store.open(QIODevice::ReadWrite));
    ASSERT_GT(store.size(), (page + 1) * pageSize);
    store.seek(page * pageSize);
    store.write(QByteArray(pageSize, '\x5a'));
}

// Each store opens past the header and version checks; each is damage found
// at open (damaged pages: by the check after the launch before, which marks
// the store for the next open), moved aside with its companions and logged
// with its cause.
TEST_P(DamagedStore, IsMovedAsideWithItsCompanionsAndLogged)
{
    StoreFolder folder;
    {
        auto container = folder.open();
        ModelContext &context = container->mainContext();
        Reminder *reminder = context.insert(makeReminder(QStringLiteral("Drink water")));
        // A hundred events with 200-character titles fill many pages, so the page in the middle
        // that the first case overwrites holds data.
        for (int i = 0; i < 100; ++i) {
            ReminderEvent event = ReminderEvent::make(
                *reminder, resetTime.addSecs(-600 * i), ReminderEvent::Outcome::Done, resetTime);
            event.reminderTitle = QString(200, QLatin1Char('t')); // spreads the events over pages
            ASSERT_TRUE(context.insert(event));
        }
        ASSERT_TRUE(context.save());
    }
    GetParam().damage(folder);
    StoreLog log;
    // For page damage, the first launch must succeed without a backup, which shows that the open
    // alone misses it. checkAndMark then finds the damage and writes the mark beside the store.
    if (GetParam().foundAfterLaunch) {
        Persistence::Opening launch = Persistence::openOrStartFresh(folder.path(), resetTime, { 0 });
        ASSERT_TRUE(launch.container) << launch.fatalMessage.toStdString();
        ASSERT_FALSE(launch.damagedStoreBackup);
        QString cause;
        EXPECT_EQ(StorePageCheck::checkAndMark(folder.storeFile(), &cause), StorePageCheck::Result::Damaged);
        EXPECT_TRUE(QFile::exists(StorePageCheck::markPath(folder.storeFile())));
    }
    // A stray -wal file written just before the open must move into the backup with the store.
    writeFile(folder.storeFile() + QStringLiteral("-wal"), "left over");

    Persistence::Opening opening = Persistence::openOrStartFresh(folder.path(), resetTime, { 0 });

    ASSERT_TRUE(opening.container) << opening.fatalMessage.toStdString();
    ASSERT_TRUE(opening.damagedStoreBackup);
    const QStringList moved = entries(*opening.damagedStoreBackup);
    EXPECT_TRUE(moved.contains(QStringLiteral("Zorvik.store"))) << moved.join(' ').toStdString();
    EXPECT_TRUE(moved.contains(QStringLiteral("Zorvik.store-wal"))) << moved.join(' ').toStdString();
    // The -damaged mark is in the backup exactly when the case was found after a launch, and none
    // is left beside the fresh store.
    EXPECT_EQ(moved.contains(QStringLiteral("Zorvik.store-damaged")), GetParam().foundAfterLaunch)
        << moved.join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(StorePageCheck::markPath(folder.storeFile())));
    ModelContext &context = opening.container->mainContext();
    bool ok = false;
    // The fresh store must be empty and readable, and ok must confirm that the fetch itself
    // succeeded.
    EXPECT_EQ(context.fetchEvents({}, &ok).size(), 0);
    EXPECT_TRUE(ok);
    // An event built by hand, with no reminder, must still record, which shows that the fresh
    // tables accept this version's inserts.
    ReminderEvent event;
    event.fireDate = resetTime;
    event.respondedAt = resetTime;
    event.outcomeRaw = QStringLiteral("done");
    EXPECT_TRUE(context.record(event)) << context.lastError().toStdString();

    const QString logged = StoreLog::lines().join(QLatin1Char('\n'));
    // The log must name both the cause given by the case and the path of the backup folder.
    EXPECT_TRUE(logged.contains(QLatin1String(GetParam().cause))) << logged.toStdString();
    EXPECT_TRUE(logged.contains(*opening.damagedStoreBackup)) << logged.toStdString();
}

// The last argument turns each case's name field into the name of its test.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedStore,
    ::testing::Values(DamageCase { "GarbagePageInTheMiddle",
                          [](StoreFolder &folder) {
                              // The page size and count come from the raw database. Page pages /
                              // 2, for example page 20 of 40, lies in the middle of the data and
                              // is never page 0, which holds the header.
                              const qint64 pageSize
                                  = RawConnection(folder.storeFile()).text("PRAGMA page_size").toLongLong();
                              const qint64 pages
                                  = RawConnection(folder.storeFile()).text("PRAGMA page_count").toLongLong();
                              overwritePage(folder.storeFile(), pages / 2, pageSize);
                          },
                          "quick check", true },
        DamageCase { "TableWithoutAColumn",
            [](StoreFolder &folder) {
                // Dropping a column that this code reads leaves a table whose columns no longer
                // match what this version expects.
                ASSERT_TRUE(RawConnection(folder.storeFile())
                                .exec("ALTER TABLE reminder_events DROP COLUMN outcomeRaw"));
            },
            "outcomeRaw" },
        DamageCase { "ViewInPlaceOfTheMetadataTable",
            [](StoreFolder &folder) {
                // A view answers reads like a table but cannot take inserts, so a store_metadata
                // that is a view counts as damage even though its columns match.
                ASSERT_TRUE(RawConnection(folder.storeFile())
                                .exec("ALTER TABLE store_metadata RENAME TO old_metadata;"
                                      "CREATE VIEW store_metadata AS SELECT * FROM old_metadata;"));
            },
            "store_metadata" },
        DamageCase { "ViewInPlaceOfTheFocusTable",
            [](StoreFolder &folder) {
                ASSERT_TRUE(
                    RawConnection(folder.storeFile())
                        .exec("DROP TABLE focus_blocks;"
                              "CREATE VIEW focus_blocks AS SELECT 1 AS id, 2 AS start, NULL AS \"end\", "
                              "3 AS plannedMinutes, 4 AS focusedSeconds, 0 AS finished;"));
            },
            "focus_blocks" },
        // Tables that read well but that this version's inserts cannot write.
        DamageCase { "ExtraNotNullColumnWithoutDefault",
            [](StoreFolder &folder) {
                // An extra NOT NULL column with no default would make every insert of this version
                // fail, so the table counts as damage even though it reads well.
                ASSERT_TRUE(
                    RawConnection(folder.storeFile())
                        .exec("DROP TABLE focus_blocks;"
                              "CREATE TABLE focus_blocks (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                              "start INTEGER NOT NULL, \"end\" INTEGER, plannedMinutes INTEGER NOT NULL, "
                              "focusedSeconds INTEGER NOT NULL, finished INTEGER NOT NULL, "
                              "owner TEXT NOT NULL);"));
            },
            "owner" },
        DamageCase { "OptionalColumnMadeNotNull",
            [](StoreFolder &folder) {
                // With end made NOT NULL, inserting a block that has not ended yet, whose end is
                // NULL, would fail.
                ASSERT_TRUE(RawConnection(folder.storeFile())
                                .exec("DROP TABLE focus_blocks;"
                                      "CREATE TABLE focus_blocks (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                      "start INTEGER NOT NULL, \"end\" INTEGER NOT NULL, "
                                      "plannedMinutes INTEGER NOT NULL, focusedSeconds INTEGER NOT NULL, "
                                      "finished INTEGER NOT NULL);"));
            },
            "column end" },
        DamageCase { "DateColumnOfTextType",
            [](StoreFolder &folder) {
                // Foreign keys are turned off so the table can be renamed and rebuilt. INSERT ...
                // SELECT * copies rows by column position into a table whose fireDate is declared
                // TEXT, while respondedAt stays INTEGER.
                ASSERT_TRUE(
                    RawConnection(folder.storeFile())
                        .exec("PRAGMA foreign_keys = OFF;"
                              "ALTER TABLE reminder_events RENAME TO old_events;"
                              "CREATE TABLE reminder_events (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                              "reminderId INTEGER, fireDate TEXT NOT NULL, respondedAt INTEGER NOT NULL, "
                              "outcomeRaw TEXT NOT NULL, reminderTitle TEXT NOT NULL DEFAULT '', "
                              "kindRaw TEXT NOT NULL DEFAULT 'work');"
                              "INSERT INTO reminder_events SELECT * FROM old_events;"
                              "DROP TABLE old_events;"));
            },
            "fireDate" },
        DamageCase { "IdThatIsNoRowId",
            [](StoreFolder &folder) {
                // In SQLite only a column declared INTEGER PRIMARY KEY stands for the rowid. A
                // TEXT key does not, and the logged cause names that phrase.
                ASSERT_TRUE(
                    RawConnection(folder.storeFile())
                        .exec("DROP TABLE focus_blocks;"
                              "CREATE TABLE focus_blocks (id TEXT PRIMARY KEY, "
                              "start INTEGER NOT NULL, \"end\" INTEGER, plannedMinutes INTEGER NOT NULL, "
                              "focusedSeconds INTEGER NOT NULL, finished INTEGER NOT NULL);"));
            },
            "INTEGER PRIMARY KEY" }),
    [](const ::testing::TestParamInfo<DamageCase> &info) { return std::string(info.param.name); });

// The check of the pages runs on its own thread while the store is in use;
// it marks damage for the next open and leaves a healthy store unmarked.
TEST(StorePageCheck, RunsBesideTheOpenStoreAndMarksOnlyDamage)
{
    StoreFolder folder;
    auto container = folder.open();
    ASSERT_TRUE(container);
    ModelContext &context = container->mainContext();
    Reminder *reminder = context.insert(makeReminder(QStringLiteral("Drink water")));
    // Twice as many events as in the damage cases give a larger store for the check to read while
    // a write happens.
    for (int i = 0; i < 200; ++i) {
        ReminderEvent event = ReminderEvent::make(
            *reminder, resetTime.addSecs(-600 * i), ReminderEvent::Outcome::Done, resetTime);
        event.reminderTitle = QString(200, QLatin1Char('t'));
        ASSERT_TRUE(context.insert(event));
    }
    ASSERT_TRUE(context.save());

    StorePageCheck &check = container->pageCheck();
    // The spy is attached before start so that a finished signal sent quickly is not missed.
    QSignalSpy finished(&check, &StorePageCheck::finished);
    check.start();
    // Writes go on while the check reads.
    ReminderEvent during = ReminderEvent::make(*reminder, resetTime, ReminderEvent::Outcome::Done, resetTime);
    // A write while the check reads must succeed, so the check may not block the main context.
    EXPECT_TRUE(context.record(during)) << context.lastError().toStdString();
    // Waits up to 20 seconds and runs the event loop meanwhile, so that a signal queued from the
    // check's thread can arrive.
    ASSERT_TRUE(finished.wait(20000));
    // The first argument of the first emission is the Result. A healthy store gets Healthy and
    // leaves no mark.
    EXPECT_EQ(finished[0][0].value<StorePageCheck::Result>(), StorePageCheck::Result::Healthy);
    EXPECT_FALSE(check.isRunning());
    EXPECT_FALSE(QFile::exists(StorePageCheck::markPath(folder.storeFile())));
    container.reset();

    const qint64 pageSize = RawConnection(folder.storeFile()).text("PRAGMA page_size").toLongLong();
    const qint64 pages = RawConnection(folder.storeFile()).text("PRAGMA page_count").toLongLong();
    // The page is overwritten only after the container is reset, so the earlier check is over and
    // the store is closed.
    overwritePage(folder.storeFile(), pages / 2, pageSize);
    container = folder.open();
    ASSERT_TRUE(container); // the open itself reads no data page
    QSignalSpy damaged(&container->pageCheck(), &StorePageCheck::finished);
    container->pageCheck().start();
    ASSERT_TRUE(damaged.wait(20000));
    EXPECT_EQ(damaged[0][0].value<StorePageCheck::Result>(), StorePageCheck::Result::Damaged);
    // markedDamage reports the mark file that the check has just written beside the store.
    ASSERT_TRUE(StorePageCheck::markedDamage(folder.storeFile()));
    container.reset();

    StoreOpenError error;
    // The next open reads the mark and refuses the store as Damaged, giving the check's cause in
    // its message.
    EXPECT_FALSE(folder.open(&error));
    EXPECT_EQ(error.kind, StoreOpenError::Kind::Damaged);
    EXPECT_TRUE(error.message.contains(QLatin1String("quick check"))) << error.message.toStdString();
}

// Closing the store while its check runs stops the check first.
TEST(StorePageCheck, StopsWhenTheStoreCloses)
{
    StoreFolder folder;
    auto container = folder.open();
    // Resetting the container while its check runs must stop the check before the store closes. No
    // mark appears, and the store opens again.
    container->pageCheck().start();
    container.reset();
    QCoreApplication::processEvents(); // a queued result of a gone check is dropped
    EXPECT_FALSE(QFile::exists(StorePageCheck::markPath(folder.storeFile())));
    EXPECT_TRUE(folder.open());
}

// A mark left without its store (the store deleted by hand) marks nothing.
TEST(StorePageCheck, MarkWithoutItsStoreIsDropped)
{
    StoreFolder folder;
    QDir().mkpath(folder.path());
    // The mark holds a cause, but with no store beside it the open starts fresh, reports no damage
    // and removes the mark.
    writeFile(StorePageCheck::markPath(folder.storeFile()), "database disk image is malformed");
    Persistence::Opening opening = Persistence::openOrStartFresh(folder.path(), resetTime, { 0 });
    ASSERT_TRUE(opening.container) << opening.fatalMessage.toStdString();
    EXPECT_FALSE(opening.damagedStoreBackup);
    EXPECT_FALSE(QFile::exists(StorePageCheck::markPath(folder.storeFile())));
}

// Something that is no regular file where the mark lives (a FIFO with no
// writer, a link to an endless device) is read without blocking and marks
// nothing: the healthy store opens where it is.
class SpecialFileAsMark
    : public ::testing::TestWithParam<std::pair<const char *, std::function<bool(const QString &)>>>
{
};

TEST_P(SpecialFileAsMark, IsIgnoredWithoutBlockingTheLaunch)
{
    StoreFolder folder;
    folder.open().reset();
    const QString mark = StorePageCheck::markPath(folder.storeFile());
    // The parameter creates the special file at the mark path and reports whether that worked.
    ASSERT_TRUE(GetParam().second(mark));
    StoreLog log;
    // The launch must return with a container. A plain read of the FIFO would never return,
    // because no process writes to it.
    Persistence::Opening opening = Persistence::openOrStartFresh(folder.path(), resetTime, { 0 });
    ASSERT_TRUE(opening.container) << opening.fatalMessage.toStdString();
    EXPECT_FALSE(opening.damagedStoreBackup);
    EXPECT_TRUE(StoreLog::lines().join(' ').contains(QLatin1String("not a regular file")))
        << StoreLog::lines().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, SpecialFileAsMark,
    ::testing::Values(
        std::pair<const char *, std::function<bool(const QString &)>> { "Fifo",
            [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; } },
        std::pair<const char *, std::function<bool(const QString &)>> { "LinkToDevZero",
            [](const QString &path) { return QFile::link(QStringLiteral("/dev/zero"), path); } }),
    [](const auto &info) { return std::string(info.param.first); });

// The mark of damage found after a launch replaces whatever stood in its
// place, even a FIFO that no one reads, which would block the write.
TEST(StorePageCheck, MarkReplacesAFifoInItsPlace)
{
    StoreFolder folder;
    folder.open().reset();
    const QString mark = StorePageCheck::markPath(folder.storeFile());
    ASSERT_EQ(::mkfifo(QFile::encodeName(mark).constData(), 0600), 0);
    const qint64 pageSize = RawConnection(folder.storeFile()).text("PRAGMA page_size").toLongLong();
    // Page 1 is the first page after the header page. The store was opened and closed once, so
    // overwritePage needs a page after it to exist.
    overwritePage(folder.storeFile(), 1, pageSize);
    QString cause;
    StoreLog log;
    EXPECT_EQ(StorePageCheck::checkAndMark(folder.storeFile(), &cause), StorePageCheck::Result::Damaged);
    // isFile is true only for a regular file, or a link to one, so the FIFO has been replaced
    // rather than written through.
    EXPECT_TRUE(QFileInfo(mark).isFile());
    EXPECT_TRUE(StorePageCheck::markedDamage(folder.storeFile()));
}

// Damage found on a full disk, where its mark does not fit, is logged as
// unmarked; no empty mark is left in its place.
TEST(StorePageCheck, MarkThatDoesNotFitIsToldAndLeavesNoFile)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    // Creates a store on the small disk and closes it at once, so that the store exists before the
    // disk is filled.
    ModelContainer::open(disk.storeFolder(), nullptr, ModelContainerOptions { 0 }).reset();
    const qint64 pageSize = RawConnection(disk.storeFile()).text("PRAGMA page_size").toLongLong();
    overwritePage(disk.storeFile(), 1, pageSize);
    // Its shared memory made while there is room, as a running Zorvik holds
    // it: a full tmpfs gives the check no page for it.
    RawConnection open(disk.storeFile());
    // The query makes the connection actually open the store, and the connection stays open
    // through the check.
    ASSERT_FALSE(open.text("SELECT count(*) FROM sqlite_master").isEmpty());

    // Once the disk is full the mark cannot be written. The check must still report Damaged and
    // log exactly once that it could not mark the store.
    disk.fill();
    StoreLog log;
    QString cause;
    EXPECT_EQ(StorePageCheck::checkAndMark(disk.storeFile(), &cause), StorePageCheck::Result::Damaged)
        << cause.toStdString();
    const QStringList left = entries(disk.storeFolder());
    // No file with -damaged in its name may remain, not even an empty one left by the failed
    // write.
    EXPECT_TRUE(left.filter(QStringLiteral("-damaged")).isEmpty()) << left.join(u' ').toStdString();
    EXPECT_EQ(StoreLog::lines().filter(QStringLiteral("couldn't mark the damaged store")).size(), 1)
        << StoreLog::lines().join(u'\n').toStdString();
}

TEST(ModelContainer, HealthyStoreOpensWithoutALogLine)
{
    StoreFolder folder;
    folder.open().reset();
    StoreLog log;
    Persistence::Opening opening = Persistence::openOrStartFresh(folder.path(), resetTime, { 0 });
    ASSERT_TRUE(opening.container);
    EXPECT_FALSE(opening.damagedStoreBackup);
    // A healthy open logs nothing in the store category, so the damage tests' log checks are not
    // satisfied by routine lines.
    EXPECT_EQ(StoreLog::lines(), QStringList());
}

// The lock is held on the folder itself: deleting every other file beside
// the store (an old lock file among them) lets no second process in.
TEST(ModelContainer, SecondOpenStaysAwayAfterEverythingDeletableIsDeleted)
{
    StoreFolder folder;
    QDir().mkpath(folder.path());
    // A leftover file named like a lock file must not count as a lock, because the lock is held on
    // the folder.
    writeFile(QDir(folder.path()).filePath(QStringLiteral("Zorvik.lock")), "12345");
    auto first = folder.open();
    ASSERT_TRUE(first);
    for (const QString &name : entries(folder.path())) {
        // Removes everything whose name does not start with the store file name, which keeps the
        // store and its companions.
        if (!name.startsWith(ModelContainer::storeFileName())) {
            ASSERT_TRUE(QFile::remove(QDir(folder.path()).filePath(name))) << name.toStdString();
        }
    }
    StoreOpenError error;
    EXPECT_FALSE(folder.open(&error));
    EXPECT_EQ(error.kind, StoreOpenError::Kind::Unavailable);
    EXPECT_EQ(error.message, QStringLiteral("the store is in use by another Zorvik process"));
    // The first keeps writing undisturbed.
    first->mainContext().insert(makeReminder(QStringLiteral("Still mine")));
    EXPECT_TRUE(first->mainContext().save());
    first.reset();
    EXPECT_TRUE(folder.open());
}

// Another process finds the lock taken for as long as the container lives.
TEST(ModelContainer, AnotherProcessFindsTheLockTakenUntilTheContainerGoes)
{
    if (QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty())
        GTEST_SKIP() << "flock(1) is not installed";
    StoreFolder folder;
    auto first = folder.open();
    ASSERT_TRUE(first);
    // Runs flock -n on the folder in a child process. With -n, flock fails at once instead of
    // waiting if the lock is held, and exit code 0 means the lock was taken and true ran.
    const auto otherProcessLocks = [&folder] {
        QProcess process;
        process.start(
            QStringLiteral("flock"), { QStringLiteral("-n"), folder.path(), QStringLiteral("true") });
        process.waitForFinished();
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    };
    // While the container lives the other process cannot lock the folder, and after the reset it
    // can, so the lock lasts exactly as long as the container.
    EXPECT_FALSE(otherProcessLocks());
    first.reset();
    EXPECT_TRUE(otherProcessLocks());
}

TEST(ModelContainer, FatalMessagesSayWhatWasTried)
{
    // Each fatal message gives the open error first, then what happened to the store: left in
    // place, or a failed attempt to move it aside.
    EXPECT_EQ(Persistence::leftInPlaceMessage(QStringLiteral("database is locked")),
        QStringLiteral(
            "Couldn't open the reminders store: database is locked; it was left in place because it "
            "is not damaged"));
    EXPECT_EQ(
        Persistence::notMovedMessage(QStringLiteral("file is not a database"), QStringLiteral("no room")),
        QStringLiteral("Couldn't open the reminders store: file is not a database; moving the damaged store "
                       "aside failed: no room"));
}

TEST(ModelContainer, DamagedFolderNameIsInUtcWhateverTheZone)
{
    // The same instant in another time zone must give the same name, so the name is built from
    // UTC.
    const QDateTime berlin = resetTime.toTimeZone(QTimeZone("Europe/Berlin"));
    EXPECT_EQ(Persistence::damagedFolderName(berlin), QStringLiteral("Damaged Store 2026-12-13T12.25.25Z"));
}

TEST(ModelContainer, DefaultFolderIsZorvikInTheUserDataFolder)
{
    // Named as the application names itself, organisation included.
    const QString application = QCoreApplication::applicationName();
    const QString organization = QCoreApplication::organizationName();
    QCoreApplication::setApplicationName(QStringLiteral("Zorvik"));
    QCoreApplication::setOrganizationName(QStringLiteral("Zorvik"));
    // XDG_DATA_HOME sets the QStandardPaths data location on Linux, so the expected path is known
    // in advance. It and the names are restored afterwards so later tests see their old values.
    qputenv("XDG_DATA_HOME", "/tmp/zorvik-data-test");
    const QString folder = ModelContainer::defaultFolder();
    qunsetenv("XDG_DATA_HOME");
    QCoreApplication::setApplicationName(application);
    QCoreApplication::setOrganizationName(organization);
    EXPECT_EQ(folder, QStringLiteral("/tmp/zorvik-data-test/Zorvik"));
}

} // namespace

// Columns a store gained elsewhere that fill themselves (nullable, or with a
// default) take nothing from this version's writes: the store opens as it is.
TEST(ModelContainer, ExtraColumnsThatFillThemselvesAreAccepted)
{
    StoreFolder folder;
    folder.open().reset();
    ASSERT_TRUE(RawConnection(folder.storeFile())
                    .exec("ALTER TABLE reminder_events ADD COLUMN note TEXT;"
                          "ALTER TABLE focus_blocks ADD COLUMN mood INTEGER NOT NULL DEFAULT 0;"));
    StoreOpenError error;
    auto container = folder.open(&error);
    ASSERT_TRUE(container) << error.message.toStdString();
    // Inserting and saving a focus block shows that the widened focus_blocks table still accepts
    // this version's inserts.
    FocusBlock block = FocusBlock::open(resetTime, 25);
    ASSERT_TRUE(container->mainContext().insert(block));
    EXPECT_TRUE(container->mainContext().save());
}

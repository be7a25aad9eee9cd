#include "Persistence/KeptWritesFile.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Persistence/SqliteDatabase.h"
#include "StoreTestSupport.h"
#include "Support/LogCapture.h"
#include "Support/SleepRecordingVfs.h"
#include "Support/SyncRecordingVfs.h"
#include "Support/TestTime.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDateTime fired = utc("2026-06-16T09:00:00Z");

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The bytes of a regular file; nothing for anything else (reading a pipe
// would wait for a writer).
QByteArray contents(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A store whose quit comes while another process holds it: every wait for
// the lock is recorded, not slept.
class KeptWritesTest : public RecordingSleeps, public ::testing::Test
{
protected:
    QString keptFile() const { return KeptWritesFile::pathFor(folder.storeFile()); }

    // The rows as a later process reads them.
    QString events() const
    {
        return RawConnection(folder.storeFile())
            .text("SELECT group_concat(ifnull(reminderId, '-') || ' ' || outcomeRaw || ' ' || fireDate "
                  "|| ' ' || reminderTitle, '; ') FROM (SELECT * FROM reminder_events ORDER BY id)");
    }
    QString blocks() const
    {
        return RawConnection(folder.storeFile())
            .text("SELECT group_concat(id || ' ' || ifnull(\"end\", 'open') || ' ' || focusedSeconds || ' ' "
                  "|| finished, '; ') FROM (SELECT * FROM focus_blocks ORDER BY id)");
    }

    // A run that has stored a reminder and an open focus block, then, while
    // `holder` holds the store, expires an alert and ends the block, and
    // quits. Returns what its last save returned.
    bool runAndQuitDuringAHold()
    {
        auto container = folder.open();
        EXPECT_TRUE(container);
        if (!container)
            return true;
        ModelContext &context = container->mainContext();
        Reminder *reminder = context.insert(makeReminder(QStringLiteral("Stretch")));
        FocusBlock block = FocusBlock::open(fired, 25);
        context.insert(block);
        EXPECT_TRUE(context.save());
        reminderId = reminder->id();
        blockId = block.id;

        holder = std::make_unique<RawConnection>(folder.storeFile());
        EXPECT_TRUE(holder->exec("BEGIN EXCLUSIVE"));
        ReminderEvent expired
            = ReminderEvent::make(*reminder, fired, ReminderEvent::Outcome::Expired, fired.addSecs(30));
        EXPECT_FALSE(context.record(expired));
        block.end = fired.addSecs(25 * 60);
        block.focusedSeconds = 1500;
        block.finished = true;
        context.update(block);
        EXPECT_FALSE(context.save());
        EXPECT_EQ(context.unsavedCount(), 2);
        sleeps.takeMs();
        return container->saveBeforeQuit();
    }

    // runAndQuitDuringAHold() with the other process gone again: the kept
    // file's bytes.
    QByteArray keptAfterAHold()
    {
        runAndQuitDuringAHold();
        EXPECT_TRUE(holder->exec("ROLLBACK"));
        return contents(keptFile());
    }
    // The expired answer as events() gives it.
    QString expiredAnswer() const
    {
        return QStringLiteral("%1 expired %2 Stretch").arg(reminderId).arg(fired.toMSecsSinceEpoch());
    }

    StoreFolder folder;
    // Another process's connection to the store.
    std::unique_ptr<RawConnection> holder;
    qint64 reminderId = 0;
    qint64 blockId = 0;
};

// The quit waits a few seconds for the lock, not minutes, then keeps what it
// could not write beside the store; the next open writes it, once.
TEST_F(KeptWritesTest, WhatAQuitDuringAHoldCouldNotWriteIsWrittenOnceByTheNextOpen)
{
    static_assert(ModelContainer::quitLockWaitMs >= 1000 && ModelContainer::quitLockWaitMs <= 5000);
    LogCapture log;
    EXPECT_FALSE(runAndQuitDuringAHold());
    const long long waited = sleeps.takeMs();
    EXPECT_GE(waited, ModelContainer::quitLockWaitMs - 100);
    EXPECT_LE(waited, ModelContainer::quitLockWaitMs + 100);
    EXPECT_TRUE(QFile::exists(keptFile()));
    EXPECT_EQ(log.count(QStringLiteral("the next launch writes them")), 1)
        << log.lines.join('\n').toStdString();
    ASSERT_TRUE(holder->exec("ROLLBACK"));
    EXPECT_EQ(events(), QString());
    EXPECT_EQ(blocks(), QStringLiteral("%1 open 0 0").arg(blockId));

    const QString expected
        = QStringLiteral("%1 expired %2 Stretch").arg(reminderId).arg(fired.toMSecsSinceEpoch());
    const QString closed
        = QStringLiteral("%1 %2 1500 1").arg(blockId).arg(fired.addSecs(25 * 60).toMSecsSinceEpoch());
    for (int launch = 0; launch < 2; ++launch) {
        auto container = folder.open();
        ASSERT_TRUE(container);
        EXPECT_FALSE(QFile::exists(keptFile()));
        EXPECT_EQ(container->mainContext().fetchEvents().size(), 1);
        container.reset();
        EXPECT_EQ(events(), expected) << "launch " << launch;
        EXPECT_EQ(blocks(), closed) << "launch " << launch;
    }
}

// A process that ends after the store took the file's rows but before the
// file was deleted leaves the file behind: the next open only deletes it.
TEST_F(KeptWritesTest, AFileFoundAgainAfterItsRowsWereWrittenWritesNothingTwice)
{
    const QByteArray kept = keptAfterAHold();
    ASSERT_FALSE(kept.isEmpty());
    folder.open().reset();
    ASSERT_FALSE(QFile::exists(keptFile()));
    writeFile(keptFile(), kept);

    LogCapture log;
    auto container = folder.open();
    ASSERT_TRUE(container);
    EXPECT_FALSE(QFile::exists(keptFile()));
    EXPECT_EQ(log.count(QStringLiteral("were written by an earlier launch")), 1);
    container.reset();
    EXPECT_EQ(
        RawConnection(folder.storeFile()).text("SELECT count(*) FROM reminder_events"), QStringLiteral("1"));
    EXPECT_EQ(
        RawConnection(folder.storeFile()).text("SELECT count(*) FROM focus_blocks"), QStringLiteral("1"));
}

// An answer whose reminder was deleted after the quit keeps its copies, as
// an answer given after a delete does.
TEST_F(KeptWritesTest, AnAnswerWhoseReminderWentKeepsItsCopies)
{
    runAndQuitDuringAHold();
    ASSERT_TRUE(holder->exec("ROLLBACK"));
    ASSERT_TRUE(holder->exec("DELETE FROM reminders"));

    ASSERT_TRUE(folder.open());
    EXPECT_EQ(events(), QStringLiteral("- expired %1 Stretch").arg(fired.toMSecsSinceEpoch()));
}

// A quit with nothing left to write leaves no file; a store with nothing
// held saves at once, without waiting.
TEST_F(KeptWritesTest, AQuitThatWritesEverythingKeepsNothing)
{
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    Reminder *reminder = context.insert(makeReminder(QStringLiteral("Stretch")));
    ReminderEvent done = ReminderEvent::make(*reminder, fired, ReminderEvent::Outcome::Done, fired);
    context.insert(done);
    sleeps.takeMs();
    EXPECT_TRUE(container->saveBeforeQuit());
    EXPECT_EQ(sleeps.takeMs(), 0);
    EXPECT_FALSE(QFile::exists(keptFile()));
    EXPECT_EQ(
        RawConnection(folder.storeFile()).text("SELECT count(*) FROM reminder_events"), QStringLiteral("1"));
}

struct Unreadable
{
    const char *name;
    std::function<void(const QString &path)> make;
};

class UnreadableKeptFile : public ::testing::TestWithParam<Unreadable>
{
};

// Whatever stands where the kept writes belong and is not a file of them
// (damaged, someone else's, a pipe) neither stops the launch nor touches the
// store: it is set aside, as it was, and logged.
TEST_P(UnreadableKeptFile, IsSetAsideAndTheStoreOpensAsItWas)
{
    StoreFolder folder;
    {
        auto container = folder.open();
        container->mainContext().insert(makeReminder(QStringLiteral("Stretch")));
        ASSERT_TRUE(container->mainContext().save());
    }
    const QString path = KeptWritesFile::pathFor(folder.storeFile());
    GetParam().make(path);
    const QByteArray before = contents(path);

    LogCapture log;
    auto container = folder.open();
    ASSERT_TRUE(container);
    EXPECT_EQ(container->mainContext().reminderCount(), 1);
    EXPECT_TRUE(container->mainContext().fetchEvents().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
    QStringList setAside;
    for (const QString &name : entries(folder.path()))
        if (name.startsWith(QFileInfo(path).fileName() + QStringLiteral(" set aside ")))
            setAside.append(name);
    ASSERT_EQ(setAside.size(), 1) << entries(folder.path()).join(' ').toStdString();
    EXPECT_EQ(contents(QDir(folder.path()).filePath(setAside[0])), before);
    EXPECT_EQ(log.count(QStringLiteral("the file was set aside as")), 1)
        << log.lines.join('\n').toStdString();
    // Later launches find nothing in the way.
    container.reset();
    ASSERT_TRUE(folder.open());
}

QByteArray keptJson(const char *event)
{
    return QByteArray(R"({"format":"zorvik-kept-writes","version":1,"id":"x","focusBlocks":[],"events":[)")
        + event + "]}";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableKeptFile,
    ::testing::Values(Unreadable { "Truncated",
                          [](const QString &path) {
                              writeFile(path, keptJson(R"({"id":1,"reminderId":1,"fireDa)").left(60));
                          } },
        Unreadable { "Binary", [](const QString &path) { writeFile(path, QByteArray("\0\1\2SQLite", 9)); } },
        Unreadable { "OtherJson", [](const QString &path) { writeFile(path, R"({"answers":[1,2,3]})"); } },
        Unreadable { "LaterVersion",
            [](const QString &path) {
                writeFile(path, QByteArray(keptJson("")).replace(R"("version":1)", R"("version":2)"));
            } },
        Unreadable { "AnswerWithoutDate",
            [](const QString &path) {
                writeFile(path,
                    keptJson(R"({"id":1,"reminderId":null,"respondedAt":0,"outcome":"done","title":"",)"
                             R"("kind":"work"})"));
            } },
        Unreadable { "NamedPipe",
            [](const QString &path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); } },
        Unreadable { "Folder", [](const QString &path) { ASSERT_TRUE(QDir().mkpath(path)); } }),
    [](const ::testing::TestParamInfo<Unreadable> &info) { return std::string(info.param.name); });

// An open that cannot write what the last quit kept (here the store fails
// every answer with an error of its own) leaves the file, and a quit of
// that run that keeps writes again keeps both.
TEST_F(KeptWritesTest, AFileTheOpenCouldNotWriteIsKeptAlongByTheNextQuit)
{
    runAndQuitDuringAHold();
    ASSERT_TRUE(holder->exec("ROLLBACK"));
    ASSERT_TRUE(holder->exec("CREATE TRIGGER jam AFTER INSERT ON reminder_events "
                             "BEGIN INSERT INTO missing VALUES (1); END;"));
    {
        LogCapture log;
        auto container = folder.open();
        ASSERT_TRUE(container);
        EXPECT_TRUE(QFile::exists(keptFile()));
        EXPECT_EQ(log.count(QStringLiteral("they stay in")), 1) << log.lines.join('\n').toStdString();
        ModelContext &context = container->mainContext();
        Reminder *reminder = context.findReminder(reminderId);
        ASSERT_TRUE(reminder);
        ReminderEvent later = ReminderEvent::make(
            *reminder, fired.addSecs(30 * 60), ReminderEvent::Outcome::Done, fired.addSecs(30 * 60));
        EXPECT_FALSE(context.record(later));
        EXPECT_FALSE(container->saveBeforeQuit());
    }
    ASSERT_TRUE(holder->exec("DROP TRIGGER jam"));

    ASSERT_TRUE(folder.open());
    EXPECT_FALSE(QFile::exists(keptFile()));
    EXPECT_EQ(events(),
        QStringLiteral("%1 expired %2 Stretch; %1 done %3 Stretch")
            .arg(reminderId)
            .arg(fired.toMSecsSinceEpoch())
            .arg(fired.addSecs(30 * 60).toMSecsSinceEpoch()));
    EXPECT_EQ(blocks(),
        QStringLiteral("%1 %2 1500 1").arg(blockId).arg(fired.addSecs(25 * 60).toMSecsSinceEpoch()));
}

// Two runs each hand out the same id to a focus block of their own: the
// first keeps its block beside the store at quit, the next open cannot write
// it (the store fails every answer), and the second run saves its block, or
// keeps it at its own quit. Neither block takes the other's place.
struct SecondBlock
{
    const char *name;
    bool keptAtItsQuit;
};

class KeptBlocksOfTwoRuns : public KeptWritesTest, public ::testing::WithParamInterface<SecondBlock>
{
};

TEST_P(KeptBlocksOfTwoRuns, NeitherTakesTheOthersPlace)
{
    {
        auto container = folder.open();
        ASSERT_TRUE(container);
        ModelContext &context = container->mainContext();
        Reminder *reminder = context.insert(makeReminder(QStringLiteral("Stretch")));
        ASSERT_TRUE(context.save());
        reminderId = reminder->id();
        holder = std::make_unique<RawConnection>(folder.storeFile());
        ASSERT_TRUE(holder->exec("BEGIN EXCLUSIVE"));
        ReminderEvent expired
            = ReminderEvent::make(*reminder, fired, ReminderEvent::Outcome::Expired, fired.addSecs(30));
        context.record(expired);
        FocusBlock first = FocusBlock::open(fired, 25);
        EXPECT_FALSE(context.insert(first));
        EXPECT_FALSE(container->saveBeforeQuit());
        ASSERT_TRUE(holder->exec("ROLLBACK"));
    }
    ASSERT_TRUE(QFile::exists(keptFile()));
    ASSERT_TRUE(holder->exec("CREATE TRIGGER jam AFTER INSERT ON reminder_events "
                             "BEGIN INSERT INTO missing VALUES (1); END;"));
    {
        auto container = folder.open();
        ASSERT_TRUE(container);
        ASSERT_TRUE(QFile::exists(keptFile()));
        EXPECT_EQ(container->keptWritesAtOpen().applied, KeptWritesFile::Applied::Failed);
        EXPECT_EQ(container->keptWritesAtOpen().answers, 1);
        ModelContext &context = container->mainContext();
        if (GetParam().keptAtItsQuit) {
            ASSERT_TRUE(holder->exec("BEGIN EXCLUSIVE"));
        }
        FocusBlock second = FocusBlock::open(fired.addSecs(3600), 50);
        context.insert(second);
        EXPECT_EQ(context.save(), !GetParam().keptAtItsQuit);
        container->saveBeforeQuit();
        if (GetParam().keptAtItsQuit) {
            ASSERT_TRUE(holder->exec("ROLLBACK"));
        }
    }
    ASSERT_TRUE(holder->exec("DROP TRIGGER jam"));

    ASSERT_TRUE(folder.open());
    EXPECT_FALSE(QFile::exists(keptFile()));
    EXPECT_EQ(RawConnection(folder.storeFile())
                  .text("SELECT group_concat(plannedMinutes, ' ') FROM "
                        "(SELECT plannedMinutes FROM focus_blocks ORDER BY plannedMinutes)"),
        QStringLiteral("25 50"));
    EXPECT_EQ(events(), expiredAnswer());
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptBlocksOfTwoRuns,
    ::testing::Values(SecondBlock { "SavedInItsRun", false }, SecondBlock { "KeptAtItsQuit", true }),
    [](const ::testing::TestParamInfo<SecondBlock> &info) { return std::string(info.param.name); });

// A quit's save that kept a block's older copy, followed by a save that gets
// the store: the older copy is written first, then the newer one, and no
// file is left to bring the older one back.
TEST_F(KeptWritesTest, AKeptCopyNeverUndoesANewerSave)
{
    auto container = folder.open();
    ASSERT_TRUE(container);
    ModelContext &context = container->mainContext();
    Reminder *reminder = context.insert(makeReminder(QStringLiteral("Stretch")));
    FocusBlock block = FocusBlock::open(fired, 25);
    context.insert(block);
    ASSERT_TRUE(context.save());
    reminderId = reminder->id();

    holder = std::make_unique<RawConnection>(folder.storeFile());
    ASSERT_TRUE(holder->exec("BEGIN EXCLUSIVE"));
    ReminderEvent expired
        = ReminderEvent::make(*reminder, fired, ReminderEvent::Outcome::Expired, fired.addSecs(30));
    context.record(expired);
    block.focusedSeconds = 600;
    context.update(block);
    EXPECT_FALSE(container->saveBeforeQuit());
    ASSERT_TRUE(QFile::exists(keptFile()));
    ASSERT_TRUE(holder->exec("ROLLBACK"));

    block.end = fired.addSecs(25 * 60);
    block.focusedSeconds = 1500;
    block.finished = true;
    context.update(block);
    EXPECT_TRUE(container->saveBeforeQuit());
    EXPECT_FALSE(QFile::exists(keptFile()));
    container.reset();

    const QString closed
        = QStringLiteral("%1 %2 1500 1").arg(block.id).arg(fired.addSecs(25 * 60).toMSecsSinceEpoch());
    EXPECT_EQ(blocks(), closed);
    ASSERT_TRUE(folder.open());
    EXPECT_EQ(blocks(), closed);
    EXPECT_EQ(events(), expiredAnswer());
}

// The lowest descriptor free now: opening anything more fails with EMFILE
// while the limit stays there.
class NoDescriptorLeft
{
public:
    NoDescriptorLeft()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_was);
        const int next = ::dup(0);
        ::close(next);
        rlimit limit = m_was;
        limit.rlim_cur = rlim_t(next);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~NoDescriptorLeft() { ::setrlimit(RLIMIT_NOFILE, &m_was); }
    NoDescriptorLeft(const NoDescriptorLeft &) = delete;
    NoDescriptorLeft &operator=(const NoDescriptorLeft &) = delete;

private:
    rlimit m_was {};
};

// A file that cannot be read at the moment (here no descriptor is left) says
// nothing of its bytes: it stays, and a later open writes it.
TEST_F(KeptWritesTest, AFileThatCannotBeReadNowWaitsForTheNextOpen)
{
    const QByteArray kept = keptAfterAHold();
    ASSERT_FALSE(kept.isEmpty());

    SqliteDatabase database;
    ASSERT_TRUE(database.open(folder.storeFile()));
    KeptWritesFile::Report report;
    {
        NoDescriptorLeft full;
        EXPECT_EQ(
            KeptWritesFile::apply(database, folder.storeFile(), &report), KeptWritesFile::Applied::Failed);
    }
    EXPECT_TRUE(report.unreadable);
    EXPECT_EQ(contents(keptFile()), kept);
    EXPECT_EQ(entries(folder.path()).filter(QStringLiteral("set aside")), QStringList());
    EXPECT_EQ(events(), QString());

    EXPECT_EQ(KeptWritesFile::apply(database, folder.storeFile(), &report), KeptWritesFile::Applied::Written);
    EXPECT_EQ(events(), expiredAnswer());
}

// The rows a file brings are on the disk before the file goes: the store's
// log is synced while the file is still there.
TEST(KeptWritesDurability, TheRowsAreSyncedBeforeTheFileIsDeleted)
{
    StoreFolder folder;
    const QString kept = KeptWritesFile::pathFor(folder.storeFile());
    {
        auto container = folder.open();
        ModelContext &context = container->mainContext();
        Reminder *reminder = context.insert(makeReminder(QStringLiteral("Stretch")));
        ASSERT_TRUE(context.save());
        RawConnection holder(folder.storeFile());
        ASSERT_TRUE(holder.exec("BEGIN EXCLUSIVE"));
        ReminderEvent done = ReminderEvent::make(*reminder, fired, ReminderEvent::Outcome::Done, fired);
        context.record(done);
        EXPECT_FALSE(container->saveBeforeQuit(0));
        ASSERT_TRUE(holder.exec("ROLLBACK"));
    }
    ASSERT_TRUE(QFile::exists(kept));

    SyncRecordingVfs syncs;
    SqliteDatabase database;
    ASSERT_TRUE(database.open(folder.storeFile()));
    ASSERT_TRUE(database.exec("PRAGMA synchronous = NORMAL"));
    // A log begun afresh syncs its header with its first commit, however
    // the store syncs: the log is begun before the file is written.
    ASSERT_TRUE(database.exec("INSERT INTO store_metadata (key, value) VALUES ('before', 'the file')"));
    int logSyncsWithFile = 0;
    syncs.onSync = [&](const std::string &file) {
        if (QString::fromStdString(file).endsWith(QLatin1String("-wal")) && QFile::exists(kept))
            ++logSyncsWithFile;
    };
    EXPECT_EQ(KeptWritesFile::apply(database, folder.storeFile()), KeptWritesFile::Applied::Written);
    EXPECT_FALSE(QFile::exists(kept));
    EXPECT_GE(logSyncsWithFile, 1);
    // The store goes on syncing as it did.
    SqliteStatement mode(database, "PRAGMA synchronous");
    ASSERT_TRUE(mode.next());
    EXPECT_EQ(mode.int64(0), 1);
}

// A file kept for one store, found beside another, is not written into it:
// its answers would count against that store's own reminders. It is set
// aside, and the open says so.
TEST_F(KeptWritesTest, AFileKeptForAnotherStoreIsSetAside)
{
    const QByteArray kept = keptAfterAHold();
    ASSERT_FALSE(kept.isEmpty());

    StoreFolder other;
    {
        auto container = other.open();
        container->mainContext().insert(makeReminder(QStringLiteral("Other user's reminder")));
        ASSERT_TRUE(container->mainContext().save());
    }
    const QString misplaced = KeptWritesFile::pathFor(other.storeFile());
    writeFile(misplaced, kept);

    LogCapture log;
    auto container = other.open();
    ASSERT_TRUE(container);
    EXPECT_TRUE(container->mainContext().fetchEvents().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(misplaced));
    const KeptWritesFile::Report &report = container->keptWritesAtOpen();
    EXPECT_EQ(report.applied, KeptWritesFile::Applied::SetAside);
    EXPECT_EQ(report.answers, 1);
    EXPECT_EQ(contents(report.setAsideAs), kept);
    EXPECT_EQ(log.count(QStringLiteral("kept for another store")), 1) << log.lines.join('\n').toStdString();

    // Its own store still takes it.
    ASSERT_TRUE(folder.open());
    EXPECT_EQ(events(), expiredAnswer());
}

} // namespace

namespace {

// Writes kept at different times join in their order; a block kept again
// after an update leaves one copy, with the later values, where the later
// writes put it.
TEST(KeptWrites, LaterWritesFollowAndReplaceOlderCopiesOfABlock)
{
    const auto block = [](qint64 id, int focusedSeconds) {
        FocusBlock kept = FocusBlock::open(fired, 25);
        kept.id = id;
        kept.focusedSeconds = focusedSeconds;
        return kept;
    };
    const auto answer = [](const char *title) {
        ReminderEvent event;
        event.reminderTitle = QString::fromLatin1(title);
        return event;
    };
    KeptWrites earlier { { answer("Drink water") }, { block(1, 60), block(2, 120) }, {} };
    earlier.append(KeptWrites { { answer("Look away") }, { block(1, 900) }, {} });

    ASSERT_EQ(earlier.events.size(), 2);
    EXPECT_EQ(earlier.events[0].reminderTitle, QStringLiteral("Drink water"));
    EXPECT_EQ(earlier.events[1].reminderTitle, QStringLiteral("Look away"));
    ASSERT_EQ(earlier.blocks.size(), 2);
    EXPECT_EQ(earlier.blocks[0].id, 2);
    EXPECT_EQ(earlier.blocks[1].id, 1);
    EXPECT_EQ(earlier.blocks[1].focusedSeconds, 900);
}

} // namespace

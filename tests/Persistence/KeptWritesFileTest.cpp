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
#include <QJsonDocument>
#include <QJsonObject>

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

// A run of a new store that answers once while another process holds the
// store, and quits: the file its quit kept.
QString keepAnAnswerDuringAHold(const StoreFolder &folder, const QString &title)
{
    auto container = folder.open();
    EXPECT_TRUE(container);
    if (!container)
        return {};
    ModelContext &context = container->mainContext();
    Reminder *reminder = context.insert(makeReminder(title));
    EXPECT_TRUE(context.save());
    RawConnection holder(folder.storeFile());
    EXPECT_TRUE(holder.exec("BEGIN EXCLUSIVE"));
    ReminderEvent done = ReminderEvent::make(*reminder, fired, ReminderEvent::Outcome::Done, fired);
    context.record(done);
    EXPECT_FALSE(container->saveBeforeQuit(0));
    EXPECT_TRUE(holder.exec("ROLLBACK"));
    return KeptWritesFile::filesFor(folder.storeFile()).value(0);
}

// A store whose quit comes while another process holds it: every wait for
// the lock is recorded, not slept.
class KeptWritesTest : public RecordingSleeps, public ::testing::Test
{
protected:
    // The files of kept writes beside the store, and the one a quit keeps.
    QStringList keptFiles() const { return KeptWritesFile::filesFor(folder.storeFile()); }
    QString keptFile() const { return keptFiles().value(0); }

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
        keptPath = keptFile();
        return contents(keptPath);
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
    // Where keptAfterAHold() found the file.
    QString keptPath;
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
    ASSERT_FALSE(QFile::exists(keptPath));
    writeFile(keptPath, kept);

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
// that run that keeps writes again keeps its own beside it, leaving the
// first as it was; the next open writes both.
TEST_F(KeptWritesTest, AFileTheOpenCouldNotWriteStaysBesideTheNextQuitsOwn)
{
    runAndQuitDuringAHold();
    ASSERT_TRUE(holder->exec("ROLLBACK"));
    ASSERT_TRUE(holder->exec("CREATE TRIGGER jam AFTER INSERT ON reminder_events "
                             "BEGIN INSERT INTO missing VALUES (1); END;"));
    {
        LogCapture log;
        auto container = folder.open();
        ASSERT_TRUE(container);
        const QString first = keptFile();
        const QByteArray firstBytes = contents(first);
        EXPECT_FALSE(firstBytes.isEmpty());
        EXPECT_EQ(log.count(QStringLiteral("they stay there")), 1) << log.lines.join('\n').toStdString();
        ModelContext &context = container->mainContext();
        Reminder *reminder = context.findReminder(reminderId);
        ASSERT_TRUE(reminder);
        ReminderEvent later = ReminderEvent::make(
            *reminder, fired.addSecs(30 * 60), ReminderEvent::Outcome::Done, fired.addSecs(30 * 60));
        EXPECT_FALSE(context.record(later));
        EXPECT_FALSE(container->saveBeforeQuit());
        EXPECT_EQ(contents(first), firstBytes);
        EXPECT_EQ(keptFiles().size(), 2);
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
        ASSERT_EQ(container->keptWritesAtOpen().size(), 1);
        EXPECT_EQ(container->keptWritesAtOpen()[0].applied, KeptWritesFile::Applied::Failed);
        EXPECT_EQ(container->keptWritesAtOpen()[0].answers, 1);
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
        EXPECT_EQ(KeptWritesFile::apply(database, keptPath, &report), KeptWritesFile::Applied::Failed);
    }
    EXPECT_TRUE(report.unreadable);
    EXPECT_EQ(contents(keptPath), kept);
    EXPECT_EQ(entries(folder.path()).filter(QStringLiteral("set aside")), QStringList());
    EXPECT_EQ(events(), QString());

    EXPECT_EQ(KeptWritesFile::apply(database, keptPath, &report), KeptWritesFile::Applied::Written);
    EXPECT_EQ(events(), expiredAnswer());
}

// The rows a file brings are on the disk before the file goes: the store's
// log is synced while the file is still there.
TEST(KeptWritesDurability, TheRowsAreSyncedBeforeTheFileIsDeleted)
{
    StoreFolder folder;
    const QString kept = keepAnAnswerDuringAHold(folder, QStringLiteral("Stretch"));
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
    EXPECT_EQ(KeptWritesFile::apply(database, kept), KeptWritesFile::Applied::Written);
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
    ASSERT_EQ(container->keptWritesAtOpen().size(), 1);
    const KeptWritesFile::Report report = container->keptWritesAtOpen()[0];
    EXPECT_EQ(report.applied, KeptWritesFile::Applied::SetAside);
    EXPECT_EQ(report.answers, 1);
    EXPECT_EQ(contents(report.setAsideAs), kept);
    EXPECT_EQ(log.count(QStringLiteral("kept for another store")), 1) << log.lines.join('\n').toStdString();
    EXPECT_EQ(log.count(QStringLiteral("could not be read")), 0) << log.lines.join('\n').toStdString();
    EXPECT_TRUE(report.otherStore);

    // Its own store still takes it.
    ASSERT_TRUE(folder.open());
    EXPECT_EQ(events(), expiredAnswer());
}

// What stands where a file an earlier run kept was left by the launch is
// never read, rewritten, relabelled or dropped by the quit: the quit keeps
// this run's writes in a file of their own, and the next open writes each
// file once, into its own store only. Here the file left at launch (the
// store failed it) has been replaced before the quit by something the quit
// cannot read, by another store's file, or by a file the store has written
// already.
struct FoundAtQuit
{
    const char *name;
    // What stands there; `written` holds the bytes of a file this store
    // has written, `other` those of a file kept for another store.
    std::function<void(const QString &path, const QByteArray &written, const QByteArray &other)> put;
};

class KeptFileLeftAtLaunch : public KeptWritesTest, public ::testing::WithParamInterface<FoundAtQuit>
{
};

TEST_P(KeptFileLeftAtLaunch, IsNeverRewrittenByTheQuitAndEachFileIsWrittenOnce)
{
    const QByteArray written = keptAfterAHold();
    ASSERT_FALSE(written.isEmpty());
    ASSERT_TRUE(folder.open());
    ASSERT_EQ(events(), expiredAnswer());

    StoreFolder elsewhere;
    const QByteArray other = contents(keepAnAnswerDuringAHold(elsewhere, QStringLiteral("Elsewhere")));
    ASSERT_FALSE(other.isEmpty());

    // A run whose answer is kept at its quit, and a launch that fails its
    // file: the store fails every answer with an error of its own.
    {
        auto container = folder.open();
        ModelContext &context = container->mainContext();
        Reminder *reminder = context.findReminder(reminderId);
        ASSERT_TRUE(holder->exec("BEGIN EXCLUSIVE"));
        ReminderEvent snoozed = ReminderEvent::make(
            *reminder, fired.addSecs(600), ReminderEvent::Outcome::Snoozed, fired.addSecs(600));
        context.record(snoozed);
        EXPECT_FALSE(container->saveBeforeQuit(0));
        ASSERT_TRUE(holder->exec("ROLLBACK"));
    }
    ASSERT_TRUE(holder->exec("CREATE TRIGGER jam AFTER INSERT ON reminder_events "
                             "BEGIN INSERT INTO missing VALUES (1); END;"));
    const ReminderEvent later = [&] {
        ReminderEvent done;
        done.reminderId = reminderId;
        done.fireDate = fired.addSecs(30 * 60);
        done.respondedAt = done.fireDate;
        done.outcomeRaw = QStringLiteral("done");
        done.reminderTitle = QStringLiteral("Stretch");
        return done;
    }();
    const QString left = keptFile();
    {
        auto container = folder.open();
        ASSERT_TRUE(container);
        ASSERT_EQ(keptFiles(), QStringList { left });
        ASSERT_EQ(container->keptWritesAtOpen().value(0).applied, KeptWritesFile::Applied::Failed);
        ModelContext &context = container->mainContext();
        ASSERT_TRUE(QFile::remove(left));
        GetParam().put(left, written, other);
        const QByteArray standing = contents(left);
        ReminderEvent done = later;
        EXPECT_FALSE(context.record(done));
        EXPECT_FALSE(container->saveBeforeQuit(0));
        EXPECT_EQ(contents(left), standing);
        EXPECT_EQ(keptFiles().size(), 2) << keptFiles().join(' ').toStdString();
    }
    ASSERT_TRUE(holder->exec("DROP TRIGGER jam"));

    ASSERT_TRUE(folder.open());
    EXPECT_EQ(keptFiles(), QStringList());
    EXPECT_EQ(events(),
        expiredAnswer()
            + QStringLiteral("; %1 done %2 Stretch").arg(reminderId).arg(later.fireDate.toMSecsSinceEpoch()));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptFileLeftAtLaunch,
    ::testing::Values(FoundAtQuit { "Unreadable",
                          [](const QString &path, const QByteArray &, const QByteArray &) {
                              ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                          } },
        FoundAtQuit { "OfAnotherStore",
            [](const QString &path, const QByteArray &, const QByteArray &other) {
                writeFile(path, other);
            } },
        FoundAtQuit { "WrittenAlready",
            [](const QString &path, const QByteArray &written, const QByteArray &) {
                writeFile(path, written);
            } }),
    [](const ::testing::TestParamInfo<FoundAtQuit> &info) { return std::string(info.param.name); });

// A file of the format before blocks the store never held had a list of
// their own keeps them among the others. One under an id the store has
// given to another block since takes a new id instead of that block's
// place; one the store holds takes its newer values.
TEST_F(KeptWritesTest, ABlockOfAnEarlierFormatNeverTakesAnotherBlocksPlace)
{
    FocusBlock first = FocusBlock::open(fired, 25);
    FocusBlock second = FocusBlock::open(fired.addSecs(3600), 25);
    {
        auto container = folder.open();
        ModelContext &context = container->mainContext();
        first.focusedSeconds = 100;
        context.insert(first);
        context.insert(second);
        ASSERT_TRUE(context.save());
    }
    const auto blockJson = [](qint64 id, const QDateTime &start, int focused) {
        return QStringLiteral(R"({"id":%1,"start":%2,"end":%3,"plannedMinutes":25,"focusedSeconds":%4,)"
                              R"("finished":true})")
            .arg(id)
            .arg(start.toMSecsSinceEpoch())
            .arg(start.addSecs(focused).toMSecsSinceEpoch())
            .arg(focused)
            .toUtf8();
    };
    // Another run's block, under the id the store gave `first`, and
    // `second` closed.
    writeFile(KeptWritesFile::pathFor(folder.storeFile()),
        R"({"format":"zorvik-kept-writes","version":1,"id":"earlier","events":[],"focusBlocks":[)"
            + blockJson(first.id, fired.addSecs(7200), 1500) + "," + blockJson(second.id, second.start, 1200)
            + "]}");

    auto container = folder.open();
    ASSERT_TRUE(container);
    EXPECT_EQ(container->keptWritesAtOpen().value(0).applied, KeptWritesFile::Applied::Written);
    const QByteArray rows = "SELECT group_concat(id || ' ' || ((start - "
        + QByteArray::number(fired.toMSecsSinceEpoch())
        + ") / 1000) || ' ' || focusedSeconds, '; ') FROM (SELECT * FROM focus_blocks ORDER BY id)";
    EXPECT_EQ(RawConnection(folder.storeFile()).text(rows.constData()),
        QStringLiteral("%1 0 100; %2 3600 1200; %3 7200 1500")
            .arg(first.id)
            .arg(second.id)
            .arg(second.id + 1));
}

// A file written now is marked so that an earlier version, which reads only
// plain JSON files of version 1, sets it aside instead of writing it
// wrongly; this version reads it.
TEST_F(KeptWritesTest, AFileWrittenNowIsNoneAnEarlierVersionReads)
{
    const QByteArray kept = keptAfterAHold();
    ASSERT_FALSE(kept.isEmpty());
    QJsonParseError error {};
    const QJsonObject asRead = QJsonDocument::fromJson(kept, &error).object();
    EXPECT_FALSE(
        error.error == QJsonParseError::NoError && asRead.value(QStringLiteral("version")).toInt() == 1)
        << kept.left(200).toStdString();
    const std::optional<KeptWritesFile::Content> content = KeptWritesFile::read(keptPath);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->events.size(), 1);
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

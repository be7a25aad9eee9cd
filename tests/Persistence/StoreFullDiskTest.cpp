#include "Persistence/KeptWritesFile.h"
#include "Persistence/ModelContext.h"
#include "Persistence/Persistence.h"
#include "Persistence/StoreReserve.h"
#include "Services/StoreResetNotice.h"
#include "Services/StoreWriteRetry.h"
#include "StoreTestSupport.h"
#include "Support/LogCapture.h"
#include "Support/ManualClock.h"
#include "Support/SmallDisk.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <iostream>

#include <gtest/gtest.h>

namespace {

const QDateTime fired = utc("2026-06-16T10:00:00Z");

ReminderEvent answer(Reminder &reminder, int minute)
{
    return ReminderEvent::make(
        reminder, fired.addSecs(60 * minute), ReminderEvent::Outcome::Done, fired.addSecs(60 * minute + 5));
}

} // namespace

TEST(StoreFullDisk, AnswersGivenWhileFullAreKeptInOrderAndStoredWhenRoomReturns)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    auto container = ModelContainer::open(disk.storeFolder(), nullptr, ModelContainerOptions { 0 });
    ASSERT_TRUE(container);
    ModelContext &context = container->mainContext();
    Reminder *reminder = context.insert(makeReminder(QStringLiteral("Stand up")));
    ASSERT_TRUE(context.save());
    QSignalSpy failing(&context, &ModelContext::writesFailingChanged);

    disk.fill();
    // The write-ahead log may still have room of its own for a few answers;
    // answer until the disk refuses, then a few more.
    int given = 0;
    int refusedAt = -1;
    for (; given < 4000 && (refusedAt < 0 || given < refusedAt + 5); ++given) {
        ReminderEvent event = answer(*reminder, given);
        if (!context.record(event) && refusedAt < 0)
            refusedAt = given;
    }
    ASSERT_GE(refusedAt, 0) << "the full disk never refused a write";
    EXPECT_TRUE(context.writesFailing());
    EXPECT_TRUE(context.unsavedForFullDisk());
    EXPECT_EQ(failing.count(), 1); // told once, not once per answer
    EXPECT_GT(context.unsavedCount(), 0);
    // Meanwhile every read sees the kept answers, as the day's cards do.
    EXPECT_EQ(context.fetchEvents().size(), given);
    EXPECT_EQ(context.fetchStatsRecords().size(), given);

    // Still full: trying again keeps them.
    EXPECT_FALSE(context.retryUnsaved());
    EXPECT_TRUE(context.writesFailing());

    disk.makeRoom();
    EXPECT_TRUE(context.retryUnsaved());
    EXPECT_FALSE(context.writesFailing());
    EXPECT_EQ(context.unsavedCount(), 0);
    EXPECT_EQ(failing.count(), 2);

    // A later process finds every answer, in the order given.
    RawConnection later(disk.storeFile());
    EXPECT_EQ(later.text("SELECT count(*) FROM reminder_events"), QString::number(given));
    EXPECT_EQ(later.text("SELECT count(DISTINCT id) FROM reminder_events"), QString::number(given));
    EXPECT_EQ(later.text("SELECT count(*) FROM reminder_events a JOIN reminder_events b ON b.id = a.id + 1 "
                         "WHERE b.fireDate <= a.fireDate"),
        QStringLiteral("0"));
    EXPECT_EQ(
        later.text("SELECT count(*) FROM reminder_events WHERE reminderId IS NULL"), QStringLiteral("0"));
}

TEST(StoreFullDisk, FocusBlockKeepsItsLatestValuesAcrossFailedSaves)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    auto container = ModelContainer::open(disk.storeFolder(), nullptr, ModelContainerOptions { 0 });
    ASSERT_TRUE(container);
    ModelContext &context = container->mainContext();
    Reminder *reminder = context.insert(makeReminder(QStringLiteral("Stand up")));
    ASSERT_TRUE(context.save());

    disk.fill();
    // Fill whatever room the log had left, so the block's writes fail.
    for (int minute = 0; minute < 4000 && !context.writesFailing(); ++minute) {
        ReminderEvent event = answer(*reminder, minute);
        context.record(event);
    }
    ASSERT_TRUE(context.writesFailing());

    FocusBlock block = FocusBlock::open(fired, 25);
    context.insert(block);
    EXPECT_FALSE(context.save());
    ASSERT_NE(block.id, 0);
    block.focusedSeconds = 600;
    context.update(block);
    EXPECT_FALSE(context.save());
    block.focusedSeconds = 1500;
    block.end = fired.addSecs(1500);
    block.finished = true;
    context.update(block);
    EXPECT_FALSE(context.save());

    FocusBlockQuery open;
    open.onlyOpen = true;
    EXPECT_TRUE(context.fetchFocusBlocks(open).isEmpty());
    ASSERT_EQ(context.fetchFocusBlocks().size(), 1);
    EXPECT_EQ(context.fetchFocusBlocks().first(), block);

    disk.makeRoom();
    EXPECT_TRUE(context.retryUnsaved());
    RawConnection later(disk.storeFile());
    EXPECT_EQ(later.text("SELECT count(*) FROM focus_blocks"), QStringLiteral("1"));
    EXPECT_EQ(later.text("SELECT focusedSeconds || ' ' || finished || ' ' || (\"end\" IS NOT NULL) FROM "
                         "focus_blocks"),
        QStringLiteral("1500 1 1"));
}

// Another process holding the write lock (busy, no wait): not even a
// transaction starts. The answer is kept and the failure told at once, not
// at some later save; every reader sees the answer meanwhile.
TEST(StoreWritesRefused, LockedStoreKeepsTheAnswerAndTellsAtOnce)
{
    StoreFolder folder;
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    Reminder *reminder = context.insert(makeReminder(QStringLiteral("Stand up")));
    ASSERT_TRUE(context.save());
    QSignalSpy failing(&context, &ModelContext::writesFailingChanged);

    RawConnection holder(folder.storeFile());
    ASSERT_TRUE(holder.exec("BEGIN IMMEDIATE"));
    ReminderEvent event = answer(*reminder, 0);
    // The alert writer inserts and saves only what it could insert.
    EXPECT_FALSE(context.insert(event));
    EXPECT_TRUE(context.writesFailing());
    EXPECT_FALSE(context.unsavedForFullDisk());
    EXPECT_EQ(failing.count(), 1);
    EXPECT_FALSE(context.hasChanges());
    EXPECT_EQ(context.fetchEvents().size(), 1);
    FocusBlock block = FocusBlock::open(fired, 25);
    EXPECT_FALSE(context.insert(block));
    EXPECT_EQ(context.fetchFocusBlocks().size(), 1);
    EXPECT_FALSE(context.retryUnsaved());

    ASSERT_TRUE(holder.exec("ROLLBACK"));
    EXPECT_TRUE(context.retryUnsaved());
    EXPECT_FALSE(context.writesFailing());
    EXPECT_EQ(failing.count(), 2);
    RawConnection later(folder.storeFile());
    EXPECT_EQ(later.text("SELECT count(*) FROM reminder_events"), QStringLiteral("1"));
    EXPECT_EQ(later.text("SELECT count(*) FROM focus_blocks"), QStringLiteral("1"));
}

// A write the store refuses for its own values (here an event without
// dates) can never succeed: it is dropped, not kept to block every later
// save, and nothing is told.
TEST(StoreWritesRefused, RefusedValueIsNotKept)
{
    StoreFolder folder;
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    Reminder *reminder = context.insert(makeReminder(QStringLiteral("Stand up")));
    ASSERT_TRUE(context.save());
    ReminderEvent bad;
    bad.outcomeRaw = QStringLiteral("done");
    EXPECT_FALSE(context.record(bad));
    EXPECT_FALSE(context.writesFailing());
    EXPECT_EQ(context.unsavedCount(), 0);
    ReminderEvent good = answer(*reminder, 1);
    EXPECT_TRUE(context.record(good));
    EXPECT_EQ(context.fetchEvents().size(), 1);
}

// A disk already full when Zorvik starts: the store opens all the same and
// everything in it can be read; the user is told the disk is full at once
// (not some I/O error); answers given meanwhile are kept and shown, and
// written when room returns.
TEST(StoreFullDisk, FullAtLaunchOpensReadsKeepsAnswersAndWritesWhenRoomReturns)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    {
        auto container = ModelContainer::open(disk.storeFolder(), nullptr, ModelContainerOptions { 0 });
        ASSERT_TRUE(container);
        ModelContext &context = container->mainContext();
        Reminder *reminder = context.insert(makeReminder(QStringLiteral("Stand up")));
        ASSERT_TRUE(context.save());
        for (int minute = 0; minute < 3; ++minute) {
            ReminderEvent event = answer(*reminder, minute);
            ASSERT_TRUE(context.record(event));
        }
    }
    disk.fill();

    Persistence::Opening opening = Persistence::start(disk.storeFolder(), fired, nullptr, { 0 });
    ASSERT_TRUE(opening.container) << opening.fatalMessage.toStdString();
    EXPECT_FALSE(opening.damagedStoreBackup);
    ModelContext &context = opening.container->mainContext();
    const QList<Reminder *> reminders = context.fetchReminders();
    ASSERT_EQ(reminders.size(), 1);
    EXPECT_EQ(context.fetchEvents().size(), 3);
    EXPECT_TRUE(context.writesFailing());
    EXPECT_TRUE(context.unsavedForFullDisk());
    EXPECT_TRUE(StoreWriteRetry::notice(context).contains(QStringLiteral("disk is full")));

    ManualClock clock(fired);
    StoreWriteRetry retry(context, clock);
    for (int minute = 3; minute < 5; ++minute) {
        ReminderEvent event = answer(*reminders.first(), minute);
        EXPECT_FALSE(context.record(event));
    }
    EXPECT_EQ(context.fetchEvents().size(), 5);
    clock.advance(StoreWriteRetry::interval);
    EXPECT_TRUE(context.writesFailing());

    disk.makeRoom();
    clock.advance(StoreWriteRetry::interval);
    EXPECT_FALSE(context.writesFailing());
    EXPECT_TRUE(StoreWriteRetry::notice(context).isEmpty());
    opening.container.reset();
    RawConnection later(disk.storeFile());
    EXPECT_EQ(later.text("SELECT count(*) FROM reminder_events"), QStringLiteral("5"));
}

// A full disk and no store yet: there is nothing to read and no room to
// start one, but nothing on the disk is wrong either. The run goes on with
// its data in memory and the user is told the disk is full; with room again
// the next launch starts its store on the disk.
TEST(StoreFullDisk, FullAtFirstLaunchRunsInMemoryAndSaysTheDiskIsFull)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    ASSERT_TRUE(QDir().mkpath(disk.storeFolder()));
    disk.fill();
    Persistence::Opening opening = Persistence::start(disk.storeFolder(), fired, nullptr, { 0 });
    ASSERT_TRUE(opening.container) << opening.fatalMessage.toStdString();
    EXPECT_TRUE(opening.container->isInMemory());
    ASSERT_TRUE(opening.inMemory);
    EXPECT_TRUE(opening.inMemory->why.contains(QStringLiteral("disk is full")))
        << opening.inMemory->why.toStdString();
    EXPECT_FALSE(opening.damagedStoreBackup);
    ModelContext &context = opening.container->mainContext();
    ASSERT_TRUE(context.insert(makeReminder(QStringLiteral("Stand up"))));
    EXPECT_TRUE(context.save()) << context.lastError().toStdString();
    opening.container.reset();

    disk.makeRoom();
    Persistence::Opening later = Persistence::start(disk.storeFolder(), fired, nullptr, { 0 });
    ASSERT_TRUE(later.container) << later.fatalMessage.toStdString();
    EXPECT_FALSE(later.container->isInMemory());
    EXPECT_FALSE(later.inMemory);
    EXPECT_FALSE(later.damagedStoreBackup);
}

namespace {

struct RefusalCase
{
    const char *name;
    const char *trigger;
};

class StoreRefusingAnswers : public testing::TestWithParam<RefusalCase>
{
};

} // namespace

// A rule the store file holds of its own refuses every answer (a trigger
// that aborts the insert, or one that quietly drops it): each refused answer
// is logged, the user is told as for a full disk, nothing is retried in vain,
// edits of reminders still save, and once an answer is taken again the
// notice goes.
TEST_P(StoreRefusingAnswers, IsLoggedAndToldUntilAnAnswerIsTaken)
{
    StoreFolder folder;
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    Reminder *reminder = context.insert(makeReminder(QStringLiteral("Stand up")));
    ASSERT_TRUE(context.save());
    ASSERT_TRUE(RawConnection(folder.storeFile()).exec(GetParam().trigger));
    ManualClock clock(fired);
    StoreWriteRetry retry(context, clock);
    QSignalSpy failing(&context, &ModelContext::writesFailingChanged);

    LogCapture log;
    for (int minute = 0; minute < 3; ++minute) {
        ReminderEvent event = answer(*reminder, minute);
        EXPECT_FALSE(context.record(event));
    }
    EXPECT_EQ(log.count(QStringLiteral("answer refused by the store")), 3)
        << log.lines.join('\n').toStdString();
    EXPECT_TRUE(context.writesFailing());
    EXPECT_TRUE(context.refusesAnswers());
    EXPECT_EQ(failing.count(), 1);
    EXPECT_TRUE(StoreWriteRetry::notice(context).contains(QStringLiteral("refuses your answers")));
    EXPECT_EQ(clock.pendingTimers(), 0);

    reminder->setTitle(QStringLiteral("Stand up and stretch"));
    EXPECT_TRUE(context.save());

    ASSERT_TRUE(RawConnection(folder.storeFile()).exec("DROP TRIGGER refuse"));
    ReminderEvent taken = answer(*reminder, 10);
    EXPECT_TRUE(context.record(taken));
    EXPECT_FALSE(context.writesFailing());
    EXPECT_FALSE(context.refusesAnswers());
    EXPECT_EQ(failing.count(), 2);
    EXPECT_TRUE(StoreWriteRetry::notice(context).isEmpty());
    RawConnection later(folder.storeFile());
    EXPECT_EQ(later.text("SELECT count(*) FROM reminder_events"), QStringLiteral("1"));
    EXPECT_EQ(later.text("SELECT title FROM reminders"), QStringLiteral("Stand up and stretch"));
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreRefusingAnswers,
    testing::Values(RefusalCase { "Aborts",
                        "CREATE TRIGGER refuse BEFORE INSERT ON reminder_events "
                        "BEGIN SELECT RAISE(ABORT, 'no answers here'); END;" },
        RefusalCase { "DropsQuietly",
            "CREATE TRIGGER refuse BEFORE INSERT ON reminder_events BEGIN SELECT RAISE(IGNORE); END;" }),
    [](const testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

// A value the store refuses for itself is wrong once, not a failing store:
// logged, not told.
TEST(StoreWritesRefused, RefusedValueIsLoggedNotTold)
{
    StoreFolder folder;
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    LogCapture log;
    ReminderEvent bad;
    bad.outcomeRaw = QStringLiteral("done");
    EXPECT_FALSE(context.record(bad));
    EXPECT_EQ(log.count(QStringLiteral("answer refused by the store")), 1);
    EXPECT_FALSE(context.writesFailing());
    EXPECT_FALSE(context.refusesAnswers());
}

namespace {

// Every entry in `folder` with its size ("Zorvik.store 4096, ..."); empty
// when there is none or no folder.
std::string entriesOf(const QString &folder)
{
    QStringList entries;
    for (const QFileInfo &info : QDir(folder).entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        entries.append(QStringLiteral("%1 %2").arg(info.fileName()).arg(info.size()));
    return entries.join(QStringLiteral(", ")).toStdString();
}

// The same, names only.
std::string namesOf(const QString &folder)
{
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)
        .join(QStringLiteral(", "))
        .toStdString();
}

struct FirstLaunchCase
{
    const char *name;
    bool folderThere;
    qint64 leftFree; // bytes of room after filling the disk
};

class StoreFullAtFirstLaunch : public testing::TestWithParam<FirstLaunchCase>
{
};

} // namespace

// A first launch without room for a store: what the failed start made (a
// store file, empty or of one page, its log and index, the folder itself)
// is taken away again, so the user's word that nothing there was changed
// holds and the last of the disk is given back.
TEST_P(StoreFullAtFirstLaunch, LeavesNothingBehind)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    // Where no folder is there yet, the store's is two levels down.
    const QString folder = disk.storeFolder() + (GetParam().folderThere ? "" : "/Zorvik");
    if (GetParam().folderThere) {
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    disk.fill();
    disk.leaveFree(GetParam().leftFree);

    Persistence::Opening opening = Persistence::start(folder, fired, nullptr, { 0 });

    ASSERT_TRUE(opening.container) << opening.fatalMessage.toStdString();
    ASSERT_TRUE(opening.inMemory);
    EXPECT_TRUE(opening.inMemory->why.contains(QStringLiteral("disk is full")))
        << opening.inMemory->why.toStdString();
    EXPECT_EQ(opening.inMemory->leftBehind.join(QStringLiteral(", ")).toStdString(), "");
    EXPECT_EQ(entriesOf(disk.storeFolder()), "");
    EXPECT_EQ(QFileInfo::exists(disk.storeFolder()), GetParam().folderThere);
    EXPECT_TRUE(StoreResetNotice::of(std::nullopt, std::nullopt, opening.inMemory)
                    ->informativeText.contains(QStringLiteral("Nothing there was changed.")));
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreFullAtFirstLaunch,
    testing::Values(FirstLaunchCase { "NoRoomAtAll", true, 0 }, FirstLaunchCase { "NoFolderYet", false, 0 },
        FirstLaunchCase { "RoomForAFewPages", true, 16 * 1024 },
        FirstLaunchCase { "RoomForStoreAndIndex", true, 64 * 1024 }),
    [](const testing::TestParamInfo<FirstLaunchCase> &info) { return std::string(info.param.name); });

// An existing store on a full disk opens alone, without the shared index:
// the index its first try made is taken away, while an index that was there
// before the launch (a process that ended without closing) is not this
// launch's to remove.
TEST(StoreFullDisk, OpeningAloneLeavesOnlyWhatWasThere)
{
    for (const bool indexThere : { false, true }) {
        SCOPED_TRACE(indexThere ? "an index was there" : "no index was there");
        SmallDisk disk;
        if (!disk.isMounted())
            GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
        {
            auto container = ModelContainer::open(disk.storeFolder(), nullptr, ModelContainerOptions { 0 });
            ASSERT_TRUE(container);
            container->mainContext().insert(makeReminder(QStringLiteral("Stand up")));
            ASSERT_TRUE(container->mainContext().save());
        }
        const QString index = disk.storeFile() + QStringLiteral("-shm");
        if (indexThere) {
            QFile left(index);
            ASSERT_TRUE(left.open(QIODevice::WriteOnly));
            ASSERT_EQ(left.write("abc", 3), 3);
        }
        const std::string before = namesOf(disk.storeFolder());
        const qint64 storeSize = QFileInfo(disk.storeFile()).size();
        disk.fill();

        Persistence::Opening opening = Persistence::start(disk.storeFolder(), fired, nullptr, { 0 });

        ASSERT_TRUE(opening.container) << opening.fatalMessage.toStdString();
        EXPECT_TRUE(opening.container->holdsStoreAlone());
        EXPECT_EQ(opening.container->mainContext().fetchReminders().size(), 1);
        EXPECT_EQ(QFileInfo::exists(index), indexThere);
        opening.container.reset();
        // SQLite may have grown the index that was there; it stays.
        EXPECT_EQ(namesOf(disk.storeFolder()), before);
        EXPECT_EQ(QFileInfo(disk.storeFile()).size(), storeSize);
    }
}

// Under 64 KiB free, another process holding the store is still a store in
// use, not a full disk: it stays where it is and the launch stops as it
// does with room to spare, rather than running in memory "for a full disk".
TEST(StoreFullDisk, LockedStoreWithLittleRoomIsNoFullDisk)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    {
        auto container = ModelContainer::open(disk.storeFolder(), nullptr, ModelContainerOptions { 0 });
        ASSERT_TRUE(container);
        container->mainContext().insert(makeReminder(QStringLiteral("Stand up")));
        ASSERT_TRUE(container->mainContext().save());
    }
    RawConnection other(disk.storeFile());
    ASSERT_TRUE(other.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE reminders SET title = title;"));
    disk.fill();
    disk.leaveFree(32 * 1024);

    Persistence::Opening opening = Persistence::start(disk.storeFolder(), fired, nullptr, { 0 });

    EXPECT_FALSE(opening.inMemory) << "in memory: " << opening.inMemory->why.toStdString();
    EXPECT_FALSE(opening.container);
    EXPECT_FALSE(opening.damagedStoreBackup);
    EXPECT_EQ(opening.fatalMessage.toStdString(),
        Persistence::leftInPlaceMessage(QStringLiteral("database is locked")).toStdString());
    ASSERT_TRUE(other.exec("ROLLBACK"));
    EXPECT_EQ(other.text("SELECT title FROM reminders"), QStringLiteral("Stand up"));
}

// A quit on a full disk whose answers the store refuses cannot keep them
// beside the store either: it says so, and the file an earlier quit kept
// (which this run's open could not write) stays as it was, for the next
// launch, instead of being replaced by an empty one.
TEST(StoreFullDisk, AQuitThatCannotKeepItsAnswersSaysSoAndLeavesTheFileBefore)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    qint64 reminderId = 0;
    {
        auto container = ModelContainer::open(disk.storeFolder(), nullptr, ModelContainerOptions { 0 });
        ASSERT_TRUE(container);
        ModelContext &context = container->mainContext();
        Reminder *reminder = context.insert(makeReminder(QStringLiteral("Stand up")));
        ASSERT_TRUE(context.save());
        reminderId = reminder->id();
        RawConnection holder(disk.storeFile());
        ASSERT_TRUE(holder.exec("BEGIN EXCLUSIVE"));
        for (int minute = 0; minute < 3; ++minute) {
            ReminderEvent event = answer(*reminder, minute);
            context.record(event);
        }
        EXPECT_FALSE(container->saveBeforeQuit(0));
        ASSERT_TRUE(holder.exec("ROLLBACK"));
    }
    const QString kept = KeptWritesFile::filesFor(disk.storeFile()).value(0);
    QFile earlierFile(kept);
    ASSERT_TRUE(earlierFile.open(QIODevice::ReadOnly));
    const QByteArray earlier = earlierFile.readAll();
    earlierFile.close();
    ASSERT_FALSE(earlier.isEmpty());

    ASSERT_TRUE(RawConnection(disk.storeFile())
                    .exec("CREATE TRIGGER jam AFTER INSERT ON reminder_events "
                          "BEGIN INSERT INTO missing VALUES (1); END;"));
    {
        auto container = ModelContainer::open(disk.storeFolder(), nullptr, ModelContainerOptions { 0 });
        ASSERT_TRUE(container);
        ModelContext &context = container->mainContext();
        Reminder *reminder = context.findReminder(reminderId);
        ASSERT_TRUE(reminder);
        for (int minute = 10; minute < 13; ++minute) {
            ReminderEvent event = answer(*reminder, minute);
            EXPECT_FALSE(context.record(event));
        }
        // Not even the room held in reserve is there.
        ASSERT_TRUE(container->reserve().release());
        disk.fill();
        LogCapture log;
        EXPECT_FALSE(container->saveBeforeQuit(0));
        EXPECT_EQ(log.count(QStringLiteral("nor keep them beside the store")), 1)
            << log.lines.join('\n').toStdString();
        EXPECT_EQ(log.count(QStringLiteral("they are kept in")), 0);
        EXPECT_EQ(context.unsavedCount(), 3) << "still kept in memory";
    }
    ASSERT_TRUE(earlierFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlierFile.readAll(), earlier);
    earlierFile.close();

    disk.makeRoom();
    ASSERT_TRUE(RawConnection(disk.storeFile()).exec("DROP TRIGGER jam"));
    ASSERT_TRUE(ModelContainer::open(disk.storeFolder(), nullptr, ModelContainerOptions { 0 }));
    EXPECT_EQ(KeptWritesFile::filesFor(disk.storeFile()), QStringList());
    EXPECT_EQ(
        RawConnection(disk.storeFile()).text("SELECT count(*) FROM reminder_events"), QStringLiteral("3"));
}

// A disk that fills to the last byte while Zorvik runs, or leaves a few
// pages that the failing commits take for the write-ahead log, still keeps
// every answer and focus block of the run: the quit gives up the room held
// in reserve for them, and the next open with room writes them all, once,
// and takes the room again.
class StoreFullToTheLastByte : public testing::TestWithParam<qint64>
{
};

TEST_P(StoreFullToTheLastByte, KeepsEveryAnswerAndBlockOfTheRun)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    constexpr int given = 40;
    {
        auto container = ModelContainer::open(disk.storeFolder(), nullptr, ModelContainerOptions { 0 });
        ASSERT_TRUE(container);
        EXPECT_TRUE(container->reserve().isHeld());
        ModelContext &context = container->mainContext();
        Reminder *reminder = context.insert(makeReminder(QStringLiteral("Stand up")));
        ASSERT_TRUE(context.save());

        disk.fill();
        if (GetParam() > 0)
            disk.leaveFree(GetParam());
        for (int minute = 0; minute < given; ++minute) {
            ReminderEvent event = answer(*reminder, minute);
            context.record(event);
        }
        FocusBlock block = FocusBlock::open(fired, 25);
        context.insert(block);
        block.end = fired.addSecs(25 * 60);
        block.focusedSeconds = 1500;
        block.finished = true;
        context.update(block);
        context.save();
        EXPECT_TRUE(context.writesFailing());
        LogCapture log;
        EXPECT_FALSE(container->saveBeforeQuit(0));
        EXPECT_EQ(log.count(QStringLiteral("they are lost")), 0) << log.lines.join('\n').toStdString();
    }

    disk.makeRoom();
    auto container = ModelContainer::open(disk.storeFolder(), nullptr, ModelContainerOptions { 0 });
    ASSERT_TRUE(container);
    EXPECT_EQ(KeptWritesFile::filesFor(disk.storeFile()), QStringList());
    EXPECT_TRUE(container->reserve().isHeld());
    for (const KeptWritesFile::Report &report : container->keptWritesAtOpen())
        EXPECT_FALSE(report.tellsUser());
    container.reset();
    RawConnection later(disk.storeFile());
    EXPECT_EQ(later.text("SELECT count(*) || ' ' || count(DISTINCT fireDate) FROM reminder_events"),
        QStringLiteral("%1 %1").arg(given));
    EXPECT_EQ(later.text("SELECT count(*) || ' ' || sum(focusedSeconds) FROM focus_blocks"),
        QStringLiteral("1 1500"));
}

INSTANTIATE_TEST_SUITE_P(FreeBytes, StoreFullToTheLastByte, testing::Values(0, 4096, 8192, 12288, 16384));

// How many answers a quit on a disk full to the last byte keeps: at least a
// day of twenty reminders due every twenty minutes. Past what fits, the
// earliest are kept, and the next open tells how many were lost and from
// when.
struct KeptBound
{
    const char *name;
    int answers;
    bool allFit;
};

class AnswersKeptOnAFullDisk : public testing::TestWithParam<KeptBound>
{
};

TEST_P(AnswersKeptOnAFullDisk, FitTheReserveOrAreToldAsLost)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    const int given = GetParam().answers;
    QList<ReminderEvent> answers;
    {
        // No waits for the lock: the store is held so that every answer
        // stays in memory at once, as it would on the full disk.
        auto container = ModelContainer::open(disk.storeFolder(), nullptr, ModelContainerOptions { 0, 0 });
        ASSERT_TRUE(container);
        ModelContext &context = container->mainContext();
        QList<Reminder *> reminders;
        for (const char *title : { "Look away", "Blink", "Stretch your back", "Drink water",
                 "Roll your shoulders", "Stand up", "Breathe slowly", "Walk around", "Relax your jaw",
                 "Rest your eyes", "Wrist circles", "Neck turns", "Straighten up", "Refill your glass",
                 "Look out the window", "Unclench your hands", "Shake out your arms", "Ankle circles",
                 "Check your posture", "Take a sip" })
            reminders.append(context.insert(makeReminder(QString::fromLatin1(title))));
        ASSERT_TRUE(context.save());
        RawConnection holder(disk.storeFile());
        ASSERT_TRUE(holder.exec("BEGIN EXCLUSIVE"));
        const ReminderEvent::Outcome outcomes[]
            = { ReminderEvent::Outcome::Done, ReminderEvent::Outcome::Done, ReminderEvent::Outcome::Snoozed,
                  ReminderEvent::Outcome::Skipped, ReminderEvent::Outcome::Expired };
        for (int i = 0; i < given; ++i) {
            const QDateTime due = fired.addSecs(60 * i);
            ReminderEvent event = ReminderEvent::make(
                *reminders[i % reminders.size()], due, outcomes[i % 5], due.addSecs(5 + (i * 37) % 300));
            EXPECT_FALSE(context.record(event));
            answers.append(event);
        }
        disk.fill();
        EXPECT_FALSE(container->saveBeforeQuit(0));
        ASSERT_TRUE(holder.exec("ROLLBACK"));
    }

    disk.makeRoom();
    auto container = ModelContainer::open(disk.storeFolder(), nullptr, ModelContainerOptions { 0 });
    ASSERT_TRUE(container);
    qsizetype lost = 0;
    QDateTime since;
    for (const KeptWritesFile::Report &report : container->keptWritesAtOpen()) {
        EXPECT_EQ(report.applied, KeptWritesFile::Applied::Written);
        lost += report.lost.answers;
        if (report.lost.answers > 0)
            since = report.lost.since;
    }
    const std::optional<StoreResetNotice> notice
        = StoreResetNotice::of(std::nullopt, std::nullopt, std::nullopt, container->keptWritesAtOpen());
    container.reset();
    const int stored = RawConnection(disk.storeFile()).text("SELECT count(*) FROM reminder_events").toInt();
    std::cout << "[          ] " << given << " answers: " << stored << " kept, " << lost << " lost\n";
    EXPECT_EQ(stored + lost, given);
    if (GetParam().allFit) {
        EXPECT_EQ(stored, given);
        EXPECT_FALSE(notice);
        return;
    }
    ASSERT_GT(lost, 0);
    ASSERT_GT(stored, 1440);
    // The earliest were kept; the loss is told from the first one lost.
    EXPECT_EQ(RawConnection(disk.storeFile()).text("SELECT max(fireDate) FROM reminder_events"),
        QString::number(answers[stored - 1].fireDate.toMSecsSinceEpoch()));
    EXPECT_EQ(since, answers[stored].respondedAt);
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->informativeText.contains(QStringLiteral("%1 answers given from").arg(lost)))
        << notice->informativeText.toStdString();
    EXPECT_EQ(notice->revealButton, QString());
}

INSTANTIATE_TEST_SUITE_P(Cases, AnswersKeptOnAFullDisk,
    testing::Values(
        KeptBound { "ADayOfAnswers", 1440, true }, KeptBound { "AFortnightOfAnswers", 20160, false }),
    [](const testing::TestParamInfo<KeptBound> &info) { return std::string(info.param.name); });

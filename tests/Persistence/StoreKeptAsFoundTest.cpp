#include "Persistence/LegacyReminderImport.h"
#include "Persistence/ModelContext.h"
#include "Persistence/Persistence.h"
#include "Persistence/StoreReserve.h"
#include "Services/StoreResetNotice.h"
#include "StoreTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDateTime launchTime = utc("2026-12-13T12:25:25Z");

// Every entry of the store (its file and companions) in `folder`, by name,
// with its bytes.
QMap<QString, QByteArray> storeFiles(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QStringList names = QDir(folder).entryList(
        { ModelContainer::storeFileName() + QLatin1Char('*') }, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

QString answerCount(const QString &storeFile)
{
    return RawConnection(storeFile).text("SELECT count(*) FROM reminder_events");
}

} // namespace

// A write-ahead log beside the store that another database wrote (a copy
// from elsewhere, a restore gone wrong): read with it, the store holds no
// schema, so it is damaged. It moves aside exactly as it was found, its log
// and index too, and the store file alone still holds every answer: the
// notice's word that the old data was kept holds.
TEST(StoreKeptAsFound, DamagedStoreMovesAsideByteForByteWithItsLogAndIndex)
{
    StoreFolder folder;
    {
        auto container = folder.open();
        ModelContext &context = container->mainContext();
        Reminder *reminder = context.insert(makeReminder(QStringLiteral("Drink water")));
        for (int i = 0; i < 500; ++i) {
            ReminderEvent event = ReminderEvent::make(
                *reminder, launchTime.addSecs(-600 * i), ReminderEvent::Outcome::Done, launchTime);
            ASSERT_TRUE(context.insert(event));
        }
        ASSERT_TRUE(context.save());
    }
    ASSERT_EQ(answerCount(folder.storeFile()), QStringLiteral("500"));
    // The room a run holds beside the store is no data of it, and stays.
    ASSERT_TRUE(QFile::remove(StoreReserve::pathFor(folder.storeFile())));
    {
        // The other database's log and index as they lie beside it while
        // it is open.
        QTemporaryDir elsewhere;
        const QString other = elsewhere.filePath(QStringLiteral("other.db"));
        RawConnection writer(other);
        ASSERT_TRUE(writer.exec("PRAGMA journal_mode = WAL; CREATE TABLE notes (id INTEGER PRIMARY KEY, t);"
                                "INSERT INTO notes (t) VALUES ('x');"));
        for (const char *suffix : { "-wal", "-shm" })
            ASSERT_TRUE(
                QFile::copy(other + QLatin1String(suffix), folder.storeFile() + QLatin1String(suffix)));
    }
    const QMap<QString, QByteArray> before = storeFiles(folder.path());
    ASSERT_EQ(before.keys(),
        (QStringList { QStringLiteral("Zorvik.store"), QStringLiteral("Zorvik.store-shm"),
            QStringLiteral("Zorvik.store-wal") }));

    Persistence::Opening opening = Persistence::openOrStartFresh(folder.path(), launchTime, { 0 });

    ASSERT_TRUE(opening.container) << opening.fatalMessage.toStdString();
    ASSERT_TRUE(opening.damagedStoreBackup);
    const QMap<QString, QByteArray> kept = storeFiles(*opening.damagedStoreBackup);
    EXPECT_EQ(kept.keys(), before.keys());
    for (auto file = before.cbegin(); file != before.cend(); ++file)
        EXPECT_TRUE(kept.value(file.key()) == file.value())
            << file.key().toStdString() << ": " << file.value().size() << " bytes before, "
            << kept.value(file.key()).size() << " kept";
    // The store file on its own, without the stranger's log, has every answer.
    QTemporaryDir alone;
    const QString copy = alone.filePath(ModelContainer::storeFileName());
    ASSERT_TRUE(
        QFile::copy(QDir(*opening.damagedStoreBackup).filePath(ModelContainer::storeFileName()), copy));
    EXPECT_EQ(answerCount(copy), QStringLiteral("500"));
}

// The store's own log, left by a process that ended without closing it,
// holds the last answers: judging the store before opening it neither
// drops nor spoils them.
TEST(StoreKeptAsFound, AnswersOnlyInTheStoresOwnLogAreOpenedWithIt)
{
    StoreFolder crashed;
    ASSERT_TRUE(QDir().mkpath(crashed.path()));
    {
        StoreFolder running;
        auto container = running.open();
        ModelContext &context = container->mainContext();
        Reminder *reminder = context.insert(makeReminder(QStringLiteral("Drink water")));
        ASSERT_TRUE(context.save());
        for (int i = 0; i < 50; ++i) {
            ReminderEvent event = ReminderEvent::make(
                *reminder, launchTime.addSecs(-600 * i), ReminderEvent::Outcome::Done, launchTime);
            ASSERT_TRUE(context.record(event));
        }
        // The files as the end of the process leaves them.
        for (const char *suffix : { "", "-wal", "-shm" })
            ASSERT_TRUE(QFile::copy(
                running.storeFile() + QLatin1String(suffix), crashed.storeFile() + QLatin1String(suffix)));
    }
    ASSERT_GT(QFileInfo(crashed.storeFile() + QStringLiteral("-wal")).size(), 0);

    Persistence::Opening opening = Persistence::openOrStartFresh(crashed.path(), launchTime, { 0 });

    ASSERT_TRUE(opening.container) << opening.fatalMessage.toStdString();
    EXPECT_FALSE(opening.damagedStoreBackup);
    EXPECT_EQ(opening.container->mainContext().fetchEvents().size(), 50);
    opening.container.reset();
    EXPECT_EQ(answerCount(crashed.storeFile()), QStringLiteral("50"));
}

struct PlaceCase
{
    const char *name;
    const char *entry; // the store's name plus this
    // Puts something that is no store file there.
    std::function<bool(const QString &)> make;
    const char *said; // part of what the user is told
};

class StorePlaceUnusable : public ::testing::TestWithParam<PlaceCase>
{
};

// Something other than a file where the store or a companion belongs (put
// there on purpose: nothing Zorvik writes looks like it) is left as it is,
// never opened (a FIFO would hold the launch), and the user is told what is
// wrong. The run goes on with its data in memory: the older reminder list
// from the settings is there, and stays in the settings for a later run.
TEST_P(StorePlaceUnusable, IsLeftAsItIsAndTheRunKeepsItsDataInMemory)
{
    StoreFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    const QString entry = folder.storeFile() + QLatin1String(GetParam().entry);
    ASSERT_TRUE(GetParam().make(entry));
    struct stat before
    {
    };
    ASSERT_EQ(::lstat(QFile::encodeName(entry).constData(), &before), 0);
    FakeDefaults defaults;
    const QByteArray list
        = R"([{"title": "Stretch", "description": "", "time": {}, "isOn": true, "repeatEveryNMinutes": 20}])";
    defaults.values.insert(LegacyReminderImport::key, list);

    Persistence::Opening opening = Persistence::start(folder.path(), launchTime, &defaults, { 0 });

    ASSERT_TRUE(opening.container) << opening.fatalMessage.toStdString();
    EXPECT_TRUE(opening.container->isInMemory());
    EXPECT_FALSE(opening.damagedStoreBackup);
    ASSERT_TRUE(opening.inMemory);
    EXPECT_TRUE(opening.inMemory->why.contains(QLatin1String(GetParam().said)))
        << opening.inMemory->why.toStdString();
    EXPECT_TRUE(opening.inMemory->why.contains(entry)) << opening.inMemory->why.toStdString();
    EXPECT_FALSE(opening.inMemory->why.contains(QLatin1String("not damaged")));
    // Left as it was, and nothing moved or made beside it.
    struct stat after
    {
    };
    ASSERT_EQ(::lstat(QFile::encodeName(entry).constData(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    for (const QString &name :
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        EXPECT_EQ(folder.path() + QLatin1Char('/') + name, entry);
    // The run has its reminders and takes answers.
    ModelContext &context = opening.container->mainContext();
    const QList<Reminder *> reminders = context.fetchReminders();
    ASSERT_EQ(reminders.size(), 1);
    EXPECT_EQ(reminders.first()->title(), QStringLiteral("Stretch"));
    ReminderEvent event
        = ReminderEvent::make(*reminders.first(), launchTime, ReminderEvent::Outcome::Done, launchTime);
    EXPECT_TRUE(context.record(event)) << context.lastError().toStdString();
    EXPECT_EQ(defaults.values.value(LegacyReminderImport::key), list);
    // The notice says what is wrong and shows the place.
    const std::optional<StoreResetNotice> notice
        = StoreResetNotice::of(std::nullopt, std::nullopt, opening.inMemory);
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->informativeText.contains(opening.inMemory->why))
        << notice->informativeText.toStdString();
    EXPECT_EQ(notice->backupFolder, folder.storeFile());
}

INSTANTIATE_TEST_SUITE_P(Cases, StorePlaceUnusable,
    ::testing::Values(
        PlaceCase { "Folder", "", [](const QString &path) { return QDir().mkdir(path); }, "is a folder" },
        PlaceCase { "Fifo", "",
            [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
            "is a named pipe" },
        PlaceCase { "LinkToDevZero", "",
            [](const QString &path) { return QFile::link(QStringLiteral("/dev/zero"), path); },
            "is a link to a device (/dev/zero)" },
        PlaceCase { "FifoAsTheLog", "-wal",
            [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
            "is a named pipe" },
        PlaceCase { "FolderAsTheIndex", "-shm", [](const QString &path) { return QDir().mkdir(path); },
            "is a folder" }),
    [](const ::testing::TestParamInfo<PlaceCase> &info) { return std::string(info.param.name); });

namespace {

struct LonelyLogCase
{
    const char *name;
    bool emptyStoreFile; // else no store file at all
};

class StoreFileWithoutItsLog : public ::testing::TestWithParam<LonelyLogCase>
{
};

} // namespace

// An empty store file (or none) beside a log that holds answers: SQLite
// would take the log for a stale one, delete it and start afresh without a
// word. It is damage: the files are set aside byte for byte as they were
// found, a fresh store is started and the notice names the folder.
TEST_P(StoreFileWithoutItsLog, IsSetAsideAsFoundAndTold)
{
    StoreFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    {
        StoreFolder running;
        auto container = running.open();
        ModelContext &context = container->mainContext();
        Reminder *reminder = context.insert(makeReminder(QStringLiteral("Drink water")));
        ASSERT_TRUE(context.save());
        for (int i = 0; i < 20; ++i) {
            ReminderEvent event = ReminderEvent::make(
                *reminder, launchTime.addSecs(-600 * i), ReminderEvent::Outcome::Done, launchTime);
            ASSERT_TRUE(context.record(event));
        }
        for (const char *suffix : { "-wal", "-shm" })
            ASSERT_TRUE(QFile::copy(
                running.storeFile() + QLatin1String(suffix), folder.storeFile() + QLatin1String(suffix)));
    }
    if (GetParam().emptyStoreFile) {
        QFile store(folder.storeFile());
        ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    }
    const QMap<QString, QByteArray> before = storeFiles(folder.path());
    ASSERT_GT(before.value(ModelContainer::storeFileName() + QStringLiteral("-wal")).size(), 0);

    Persistence::Opening opening = Persistence::openOrStartFresh(folder.path(), launchTime, { 0 });

    ASSERT_TRUE(opening.container) << opening.fatalMessage.toStdString();
    ASSERT_TRUE(opening.damagedStoreBackup);
    const QMap<QString, QByteArray> kept = storeFiles(*opening.damagedStoreBackup);
    EXPECT_EQ(kept.keys(), before.keys());
    for (auto file = before.cbegin(); file != before.cend(); ++file)
        EXPECT_TRUE(kept.value(file.key()) == file.value())
            << file.key().toStdString() << ": " << file.value().size() << " bytes before, "
            << kept.value(file.key()).size() << " kept";
    EXPECT_TRUE(opening.container->mainContext().fetchReminders().isEmpty());
    const std::optional<StoreResetNotice> notice = StoreResetNotice::of(opening.damagedStoreBackup);
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->informativeText.contains(QStringLiteral("Damaged Store 2026-12-13T12.25.25Z")))
        << notice->informativeText.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreFileWithoutItsLog,
    ::testing::Values(LonelyLogCase { "EmptyStoreFile", true }, LonelyLogCase { "NoStoreFile", false }),
    [](const ::testing::TestParamInfo<LonelyLogCase> &info) { return std::string(info.param.name); });

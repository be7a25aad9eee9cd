#include "Persistence/ModelContext.h"
#include "Persistence/Persistence.h"
#include "Services/StoreResetNotice.h"
#include "Platform/FolderRevealer.h"
#include "StoreTestSupport.h"
#include "Support/TestTime.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QDateTime resetTime = utc("2026-12-13T12:25:25Z");

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(ModelContainer, FreshStoreIsCreatedInAMissingFolderWithItsSchemaVersion)
{
    StoreFolder folder;
    ASSERT_FALSE(QDir(folder.path()).exists());
    Persistence::Opening opening = Persistence::openOrStartFresh(folder.path(), resetTime, { 0 });
    ASSERT_TRUE(opening.container);
    EXPECT_FALSE(opening.damagedStoreBackup);
    EXPECT_FALSE(StoreResetNotice::of(opening.damagedStoreBackup));
    EXPECT_EQ(opening.container->mainContext().reminderCount(), 0);
    opening.container.reset();
    EXPECT_EQ(RawConnection(folder.storeFile())
                  .text("SELECT value FROM store_metadata WHERE key = 'schemaVersion'"),
        QStringLiteral("1.0.0"));
    for (const QString &name : entries(folder.path()))
        EXPECT_FALSE(name.startsWith(QLatin1String("Damaged Store"))) << name.toStdString();
}

TEST(ModelContainer, CorruptStoreMovesAsideWithItsCompanionsOnly)
{
    StoreFolder folder;
    QDir().mkpath(folder.path());
    const QByteArray garbage = QByteArray("this is not a database, only some text ").repeated(200);
    writeFile(folder.storeFile(), garbage);
    writeFile(folder.storeFile() + QStringLiteral("-wal"), garbage);
    writeFile(folder.storeFile() + QStringLiteral("-shm"), garbage);
    writeFile(QDir(folder.path()).filePath(QStringLiteral("settings.json")), "{}");
    const QString older = QDir(folder.path()).filePath(QStringLiteral("Damaged Store 2025-01-02T03.04.05Z"));
    QDir().mkpath(older);
    writeFile(QDir(older).filePath(ModelContainer::storeFileName()), "old");

    Persistence::Opening opening = Persistence::openOrStartFresh(folder.path(), resetTime, { 0 });

    ASSERT_TRUE(opening.container) << opening.fatalMessage.toStdString();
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

    struct RecordingRevealer final : FolderRevealer
    {
        void reveal(const QString &path) override { revealed.append(path); }
        QStringList revealed;
    } revealer;
    notice->respond(StoreResetNotice::Button::Ok, revealer);
    EXPECT_TRUE(revealer.revealed.isEmpty());
    notice->respond(StoreResetNotice::Button::Reveal, revealer);
    EXPECT_EQ(revealer.revealed, QStringList { backup });
}

TEST(ModelContainer, DatabaseHeaderOverDamagedPagesCountsAsDamaged)
{
    StoreFolder folder;
    QDir().mkpath(folder.path());
    writeFile(folder.storeFile(), QByteArray("SQLite format 3\0", 16) + QByteArray(8192, '\x5a'));
    Persistence::Opening opening = Persistence::openOrStartFresh(folder.path(), resetTime, { 0 });
    ASSERT_TRUE(opening.container) << opening.fatalMessage.toStdString();
    EXPECT_TRUE(opening.damagedStoreBackup);
}

TEST(ModelContainer, UnknownSchemaVersionCountsAsDamaged)
{
    StoreFolder folder;
    folder.open().reset();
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
    const QStringList before = entries(folder.path());
    RawConnection other(folder.storeFile());
    ASSERT_TRUE(other.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE reminders SET title = title;"));

    Persistence::Opening opening = Persistence::openOrStartFresh(folder.path(), resetTime, { 0 });

    EXPECT_FALSE(opening.container);
    EXPECT_FALSE(opening.damagedStoreBackup);
    EXPECT_TRUE(opening.fatalMessage.startsWith(QLatin1String("Couldn't open the reminders store: ")))
        << opening.fatalMessage.toStdString();
    EXPECT_TRUE(opening.fatalMessage.contains(QLatin1String("; starting fresh failed too: ")));
    for (const QString &name : entries(folder.path()))
        EXPECT_FALSE(name.startsWith(QLatin1String("Damaged Store"))) << name.toStdString();
    EXPECT_TRUE(QFile::exists(folder.storeFile()));
    ASSERT_TRUE(other.exec("ROLLBACK; PRAGMA locking_mode = NORMAL;"));
    EXPECT_EQ(other.text("SELECT title FROM reminders"), QStringLiteral("Drink water"));
    (void)before;
}

TEST(ModelContainer, SecondProcessIsKeptAwayWithoutMovingTheStore)
{
    StoreFolder folder;
    auto first = folder.open();
    ASSERT_TRUE(first);
    StoreOpenError error;
    EXPECT_FALSE(folder.open(&error));
    EXPECT_EQ(error.kind, StoreOpenError::Kind::Unavailable);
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
    EXPECT_FALSE(Persistence::moveAside(folder.storeFile(), resetTime, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(entries(folder.path()), QStringList());
    EXPECT_EQ(Persistence::fatalMessage(QStringLiteral("file is not a database"), error),
        QStringLiteral(
            "Couldn't open the reminders store: file is not a database; starting fresh failed too: ")
            + error);
}

TEST(ModelContainer, DamagedFolderNameIsInUtcWhateverTheZone)
{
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
    qputenv("XDG_DATA_HOME", "/tmp/zorvik-data-test");
    const QString folder = ModelContainer::defaultFolder();
    qunsetenv("XDG_DATA_HOME");
    QCoreApplication::setApplicationName(application);
    QCoreApplication::setOrganizationName(organization);
    EXPECT_EQ(folder, QStringLiteral("/tmp/zorvik-data-test/Zorvik"));
}

} // namespace

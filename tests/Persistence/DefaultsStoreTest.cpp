#include "Persistence/DefaultsStore.h"

#include "Support/LogCapture.h"
#include "Support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class DefaultsStoreTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("Zorvik/defaults.json")); }

    void writeFile(const QByteArray &bytes) const
    {
        QDir().mkpath(dir.filePath(QStringLiteral("Zorvik")));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readFile(const QString &name) const
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList keptAside() const
    {
        return QDir(dir.filePath(QStringLiteral("Zorvik")))
            .entryList({ QStringLiteral("defaults.json.damaged-*") }, QDir::Files);
    }
};

TEST_F(DefaultsStoreTest, EveryTypeSurvivesTheFileAndReadsOnlyAsItself)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *key;
        DefaultsStore::Value value;
    };
    const Case cases[] = {
        { "bool", true },
        { "integer", qint64(-42) },
        { "hugeInteger", std::numeric_limits<qint64>::max() },
        { "real", 0.1 },
        { "wholeReal", 3.0 },
        { "nan", nan },
        { "inf", inf },
        { "minusInf", -inf },
        { "text", QStringLiteral("Grüße \"quoted\"") },
        { "data", QByteArray("\x00\xff{\"a\":1}", 10) },
    };
    {
        DefaultsStore store(path());
        for (const Case &c : cases)
            ASSERT_TRUE(store.set(QString::fromLatin1(c.key), c.value));
    }
    DefaultsStore reread(path());
    for (const Case &c : cases) {
        const QString key = QString::fromLatin1(c.key);
        SCOPED_TRACE(c.key);
        const auto stored = reread.value(key);
        ASSERT_TRUE(stored.has_value());
        ASSERT_EQ(stored->index(), c.value.index());
        if (const double *real = std::get_if<double>(&c.value)) {
            const double back = std::get<double>(*stored);
            EXPECT_TRUE(std::isnan(*real) ? std::isnan(back) : back == *real);
        } else {
            EXPECT_TRUE(*stored == c.value);
        }
        // A value read as another type is missing.
        const size_t index = c.value.index();
        EXPECT_EQ(reread.boolean(key).has_value(), index == 0);
        EXPECT_EQ(reread.integer(key).has_value(), index == 1);
        EXPECT_EQ(reread.real(key).has_value(), index == 2);
        EXPECT_EQ(reread.text(key).has_value(), index == 3);
        EXPECT_EQ(reread.data(key).has_value(), index == 4);
    }
    EXPECT_FALSE(reread.value(QStringLiteral("missing")).has_value());
}

TEST_F(DefaultsStoreTest, RemoveIsWrittenThrough)
{
    {
        DefaultsStore store(path());
        store.set(QStringLiteral("a"), qint64(1));
        store.set(QStringLiteral("b"), qint64(2));
        store.remove(QStringLiteral("a"));
    }
    DefaultsStore reread(path());
    EXPECT_FALSE(reread.contains(QStringLiteral("a")));
    EXPECT_EQ(reread.integer(QStringLiteral("b")), 2);
}

TEST_F(DefaultsStoreTest, PlainBooleanReading)
{
    DefaultsStore store(path());
    struct Case
    {
        const char *name;
        std::optional<DefaultsStore::Value> value;
        bool expected;
    };
    const Case cases[] = {
        { "missing", std::nullopt, false },
        { "true", true, true },
        { "false", false, false },
        { "integer 0", qint64(0), false },
        { "integer 2", qint64(2), true },
        { "real 0.5", 0.5, true },
        { "real 0", 0.0, false },
        { "real nan", std::numeric_limits<double>::quiet_NaN(), false },
        { "text YES", QStringLiteral("YES"), true },
        { "text true", QStringLiteral(" true "), true },
        { "text 1", QStringLiteral("1"), true },
        { "text no", QStringLiteral("no"), false },
        { "text 0", QStringLiteral("0"), false },
        { "data", QByteArray("1"), false },
    };
    for (const Case &c : cases) {
        const QString key = QString::fromLatin1(c.name);
        if (c.value)
            store.set(key, *c.value);
        EXPECT_EQ(store.plainBoolean(key), c.expected) << c.name;
    }
}

TEST_F(DefaultsStoreTest, FileThatIsNotJsonIsKeptAsideAndNeverOverwritten)
{
    const QByteArray broken("{\"snoozeMinutes\": {\"integer\": 10}, oops");
    for (const QByteArray &content : { broken, QByteArray("[1, 2]"), QByteArray("") }) {
        SCOPED_TRACE(content.toStdString());
        writeFile(content);
        DefaultsStore store(path(), [] { return QDateTime(QDate(2026, 3, 29), QTime(1, 2, 3), Qt::UTC); });
        EXPECT_FALSE(store.contains(QStringLiteral("snoozeMinutes")));
        EXPECT_FALSE(QFile::exists(path()));
        ASSERT_FALSE(store.keptAsidePath().isEmpty());
        EXPECT_TRUE(
            store.keptAsidePath().contains(QStringLiteral("defaults.json.damaged-2026-03-29T01.02.03Z")));
        EXPECT_EQ(readFile(store.keptAsidePath()), content);

        // The next write starts a fresh file beside the kept copy.
        ASSERT_TRUE(store.set(QStringLiteral("snoozeMinutes"), qint64(15)));
        EXPECT_EQ(DefaultsStore(path()).integer(QStringLiteral("snoozeMinutes")), 15);
        EXPECT_EQ(readFile(store.keptAsidePath()), content);
        QFile::remove(path());
    }
    // Three damaged files at the same second: three copies, none replaced.
    EXPECT_EQ(keptAside().size(), 3);
}

TEST_F(DefaultsStoreTest, EntriesThisVersionCannotReadAreKeptOnRewrite)
{
    writeFile(R"({"future": {"colour": "teal"}, "oddInteger": {"integer": 1.5}, "ok": {"bool": true}})");
    DefaultsStore store(path());
    EXPECT_TRUE(store.keptAsidePath().isEmpty());
    EXPECT_EQ(store.boolean(QStringLiteral("ok")), true);
    EXPECT_FALSE(store.contains(QStringLiteral("future")));
    EXPECT_FALSE(store.contains(QStringLiteral("oddInteger")));

    store.set(QStringLiteral("ok"), false);
    const QByteArray written = readFile(path());
    EXPECT_TRUE(written.contains("teal"));
    EXPECT_TRUE(written.contains("1.5"));

    // Setting such a key replaces the unreadable entry.
    store.set(QStringLiteral("future"), QStringLiteral("now"));
    EXPECT_FALSE(readFile(path()).contains("teal"));
    EXPECT_EQ(DefaultsStore(path()).text(QStringLiteral("future")), QStringLiteral("now"));
}

TEST_F(DefaultsStoreTest, MissingFolderIsCreatedOnFirstWrite)
{
    DefaultsStore store(path());
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_TRUE(store.set(QStringLiteral("k"), qint64(1)));
    EXPECT_TRUE(QFile::exists(path()));
}

TEST(DefaultsStorePath, LivesInTheUserConfigFolder)
{
    qputenv("XDG_CONFIG_HOME", "/tmp/zorvik-config-test");
    EXPECT_EQ(
        DefaultsStore::standardFilePath(), QStringLiteral("/tmp/zorvik-config-test/Zorvik/defaults.json"));
    qunsetenv("XDG_CONFIG_HOME");
}

struct SpecialFileCase
{
    const char *name;
    // Puts something that is not a readable regular defaults file at `path`.
    std::function<bool(const QString &path)> make;
};

class DefaultsSpecialFile : public ::testing::TestWithParam<SpecialFileCase>
{
protected:
    QTemporaryDir dir;
};

// Each would read forever, run the process out of memory or block start-up
// if read as a file; each is kept aside at once and the defaults are used.
TEST_P(DefaultsSpecialFile, IsKeptAsideAndTheDefaultsAreUsed)
{
    const QString path = dir.filePath(QStringLiteral("defaults.json"));
    ASSERT_TRUE(GetParam().make(path));
    DefaultsStore store(path, [] { return QDateTime(QDate(2026, 3, 29), QTime(1, 2, 3), Qt::UTC); });
    EXPECT_FALSE(store.contains(QStringLiteral("snoozeMinutes")));
    ASSERT_FALSE(store.keptAsidePath().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path) || QFileInfo(path).isSymLink());
    // Settings of this run are written to a fresh regular file.
    ASSERT_TRUE(store.set(QStringLiteral("snoozeMinutes"), qint64(10)));
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(DefaultsStore(path).integer(QStringLiteral("snoozeMinutes")), 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultsSpecialFile,
    ::testing::Values(
        SpecialFileCase { "LinkToDevZero",
            [](const QString &path) { return QFile::link(QStringLiteral("/dev/zero"), path); } },
        SpecialFileCase { "LinkToDevUrandom",
            [](const QString &path) { return QFile::link(QStringLiteral("/dev/urandom"), path); } },
        SpecialFileCase {
            "Fifo", [](const QString &path) { return ::mkfifo(QFile::encodeName(path), 0600) == 0; } },
        SpecialFileCase { "Folder", [](const QString &path) { return QDir().mkpath(path); } },
        SpecialFileCase { "OverTheSizeCap",
            [](const QString &path) {
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly))
                    return false;
                // A valid object, only too large to be a defaults file.
                QByteArray bytes("{\"pad\": {\"text\": \"");
                bytes.append(QByteArray(DefaultsStore::maximumFileSize, 'x'));
                bytes.append("\"}}");
                return file.write(bytes) == bytes.size();
            } }),
    [](const ::testing::TestParamInfo<SpecialFileCase> &info) { return std::string(info.param.name); });

TEST_F(DefaultsStoreTest, LinkToARegularFileIsRead)
{
    const QString target = dir.filePath(QStringLiteral("elsewhere.json"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"snoozeMinutes": {"integer": 10}})");
    }
    QDir().mkpath(dir.filePath(QStringLiteral("Zorvik")));
    ASSERT_TRUE(QFile::link(target, path()));
    DefaultsStore store(path());
    EXPECT_EQ(store.integer(QStringLiteral("snoozeMinutes")), 10);
    EXPECT_TRUE(store.keptAsidePath().isEmpty());
}

} // namespace

// Temporary files of saves that a kill interrupted are removed when the
// store opens; a fresh one (a save under way elsewhere) and every other
// file beside it stay.
TEST_F(DefaultsStoreTest, TempFilesLeftByKilledSavesAreRemoved)
{
    writeFile(R"({"snoozeMinutes": {"integer": 10}})");
    const QDateTime now(QDate(2026, 6, 16), QTime(10, 0), Qt::UTC);
    const auto make = [&](const QString &name, const QDateTime &modified) {
        QFile file(dir.filePath(QStringLiteral("Zorvik/") + name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"half\": ");
        file.flush();
        EXPECT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    };
    make(QStringLiteral("defaults.json.aB3xYz"), now.addDays(-2));
    make(QStringLiteral("defaults.json.Q1w2E3"), now.addSecs(-61));
    make(QStringLiteral("defaults.json.fresh1"), now.addSecs(-5));
    make(QStringLiteral("defaults.json.damaged-2026-03-29T01.02.03Z"), now.addDays(-2));
    make(QStringLiteral("defaults.json.bak12"), now.addDays(-2));
    make(QStringLiteral("other.json.aB3xYz"), now.addDays(-2));

    DefaultsStore store(path(), [&] { return now; });
    EXPECT_EQ(store.integer(QStringLiteral("snoozeMinutes")), 10);
    QStringList left = QDir(dir.filePath(QStringLiteral("Zorvik"))).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left,
        QStringList({ QStringLiteral("defaults.json"), QStringLiteral("defaults.json.bak12"),
            QStringLiteral("defaults.json.damaged-2026-03-29T01.02.03Z"),
            QStringLiteral("defaults.json.fresh1"), QStringLiteral("other.json.aB3xYz") }));
}

namespace {

// Runs `work` with file access checked as an ordinary user, so that a file
// the process may not read refuses it even to a test run as root.
template<typename Work> void asOrdinaryUser(Work work)
{
    const bool root = ::geteuid() == 0;
    if (root)
        ::setfsuid(65534);
    work();
    if (root)
        ::setfsuid(0);
}

} // namespace

// A settings file Zorvik may not read is not damaged: it stays where it is,
// untouched, whatever this run sets, and the reason is kept for the user.
TEST_F(DefaultsStoreTest, FileThatMayNotBeReadIsLeftInPlaceAndNeverOverwritten)
{
    const QByteArray content(R"({"snoozeMinutes": {"integer": 10}, "hasCompletedSetup": {"bool": true}})");
    writeFile(content);
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::Permissions {}));
    asOrdinaryUser([&] {
        DefaultsStore store(path());
        EXPECT_FALSE(store.contains(QStringLiteral("snoozeMinutes")));
        EXPECT_TRUE(store.keptAsidePath().isEmpty());
        ASSERT_TRUE(store.readProblem());
        EXPECT_EQ(store.readProblem()->kind, DefaultsStore::ReadProblem::Kind::LeftInPlace);
        EXPECT_EQ(store.readProblem()->path, path());
        EXPECT_FALSE(store.readProblem()->why.isEmpty());
        EXPECT_FALSE(store.set(QStringLiteral("snoozeMinutes"), qint64(15)));
        store.remove(QStringLiteral("hasCompletedSetup"));
        EXPECT_FALSE(store.hasUnsavedValues()) << "nothing waits for a save that is never made";
        EXPECT_TRUE(store.saveUnsaved());
    });
    EXPECT_TRUE(keptAside().isEmpty());
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(readFile(path()), content);
}

// A small file Zorvik accepted (4 KB holding two arrays 1,000 deep, which
// this version does not read) is written back no larger than it was and
// with those values as they were: the next launch reads it again.
TEST_F(DefaultsStoreTest, AcceptedFileIsNeverWrittenBackLarger)
{
    const QByteArray deep = QByteArray(1000, '[') + QByteArray(1000, ']');
    const QByteArray content = "{\n  \"future\": " + deep + ",\n  \"snoozeMinutes\": {\"integer\": 10},\n"
        + "  \"later\": {\"list\": " + deep + "}\n}";
    ASSERT_GT(content.size(), 4000);
    writeFile(content);
    DefaultsStore store(path());
    ASSERT_TRUE(store.keptAsidePath().isEmpty());
    EXPECT_EQ(store.integer(QStringLiteral("snoozeMinutes")), 10);

    ASSERT_TRUE(store.set(QStringLiteral("snoozeMinutes"), qint64(15)));
    const QByteArray written = readFile(path());
    EXPECT_LE(written.size(), content.size());
    EXPECT_TRUE(written.contains("\"future\":" + deep + ","));
    EXPECT_TRUE(written.contains("\"later\":{\"list\": " + deep + "}"));

    DefaultsStore next(path());
    EXPECT_TRUE(next.keptAsidePath().isEmpty());
    EXPECT_FALSE(next.readProblem());
    EXPECT_EQ(next.integer(QStringLiteral("snoozeMinutes")), 15);
    ASSERT_TRUE(next.set(QStringLiteral("idleMinutes"), qint64(3)));
    EXPECT_EQ(DefaultsStore(path()).integer(QStringLiteral("idleMinutes")), 3);
}

// Nothing is written that the next launch would refuse as too large: the
// set value holds for this run, the file stays as it was.
TEST_F(DefaultsStoreTest, NoFileOverTheReadCapIsWritten)
{
    DefaultsStore store(path());
    ASSERT_TRUE(store.set(QStringLiteral("snoozeMinutes"), qint64(10)));
    const QByteArray before = readFile(path());
    const QByteArray huge(DefaultsStore::maximumFileSize, 'x');
    EXPECT_FALSE(store.set(QStringLiteral("versionManifest"), huge));
    EXPECT_EQ(store.data(QStringLiteral("versionManifest")), huge);
    EXPECT_EQ(readFile(path()), before);
}

// A save the full disk refused fails and is logged, and the file keeps the
// bytes it had, so the next launch reads the settings saved before. The
// change is written with the next save that finds room.
TEST(DefaultsStoreFullDisk, SaveFailsAndTheFileKeepsItsBytes)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    const QString path = disk.storeFolder() + QStringLiteral("/defaults.json");
    DefaultsStore store(path);
    ASSERT_TRUE(store.set(QStringLiteral("snoozeMinutes"), qint64(10)));
    ASSERT_TRUE(store.set(QStringLiteral("hasCompletedSetup"), true));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    disk.fill();
    {
        LogCapture log;
        EXPECT_FALSE(store.set(QStringLiteral("snoozeMinutes"), qint64(15)));
        EXPECT_FALSE(store.remove(QStringLiteral("hasCompletedSetup")));
        EXPECT_EQ(log.count(QStringLiteral("cannot save")), 2) << log.lines.join(u'\n').toStdString();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    EXPECT_EQ(DefaultsStore(path).integer(QStringLiteral("snoozeMinutes")), 10);

    disk.makeRoom();
    ASSERT_TRUE(store.set(QStringLiteral("idleMinutes"), qint64(3)));
    DefaultsStore next(path);
    EXPECT_EQ(next.integer(QStringLiteral("snoozeMinutes")), 15);
    EXPECT_FALSE(next.contains(QStringLiteral("hasCompletedSetup")));
    EXPECT_EQ(next.integer(QStringLiteral("idleMinutes")), 3);
}

// What a refused save held waits, and is told, until a save succeeds;
// saveUnsaved() makes that save without a change, and writes nothing when
// nothing waits.
TEST(DefaultsStoreFullDisk, WhatARefusedSaveHeldWaitsForTheNextSave)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    const QString path = disk.storeFolder() + QStringLiteral("/defaults.json");
    DefaultsStore store(path);
    QSignalSpy told(&store, &DefaultsStore::unsavedChanged);
    EXPECT_TRUE(store.saveUnsaved());
    EXPECT_FALSE(QFile::exists(path)) << "nothing waited, nothing was written";
    ASSERT_TRUE(store.set(QStringLiteral("hasCompletedSetup"), true));

    disk.fill();
    EXPECT_FALSE(store.set(QStringLiteral("snoozeMinutes"), qint64(15)));
    EXPECT_FALSE(store.remove(QStringLiteral("hasCompletedSetup")));
    EXPECT_TRUE(store.hasUnsavedValues());
    EXPECT_EQ(store.unsavedReason().toStdString(), std::strerror(ENOSPC));
    EXPECT_FALSE(store.saveUnsaved());
    EXPECT_EQ(told.count(), 1);

    disk.makeRoom();
    EXPECT_TRUE(store.saveUnsaved());
    EXPECT_FALSE(store.hasUnsavedValues());
    EXPECT_EQ(store.unsavedReason().toStdString(), "");
    EXPECT_EQ(told.count(), 2);
    DefaultsStore next(path);
    EXPECT_EQ(next.integer(QStringLiteral("snoozeMinutes")), 15);
    EXPECT_FALSE(next.contains(QStringLiteral("hasCompletedSetup")));
}

// Keys written with escapes, and a key given twice, read as JSON reads them
// and are written back once.
TEST_F(DefaultsStoreTest, KeysReadAsJsonReadsThem)
{
    writeFile(
        R"({"snooze\u004dinutes": {"integer": 10}, "idleMinutes": {"integer": 3}, "idleMinutes": {"integer": 5}})");
    DefaultsStore store(path());
    EXPECT_EQ(store.integer(QStringLiteral("snoozeMinutes")), 10);
    EXPECT_EQ(store.integer(QStringLiteral("idleMinutes")), 5);
    ASSERT_TRUE(store.set(QStringLiteral("snoozeMinutes"), qint64(15)));
    const QByteArray written = readFile(path());
    EXPECT_EQ(written.count("idleMinutes"), 1);
    DefaultsStore next(path());
    EXPECT_EQ(next.integer(QStringLiteral("snoozeMinutes")), 15);
    EXPECT_EQ(next.integer(QStringLiteral("idleMinutes")), 5);
}

// What went wrong with the standard settings file is kept for the notice
// after launching, and given once; a second store over the same file (it
// is read twice at launch) does not hide what the first found.
TEST(DefaultsStoreStandardFile, ProblemIsToldOnce)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    const QString path = DefaultsStore::standardFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{ broken");
    }
    DefaultsStore first(path);
    DefaultsStore second(path);
    qunsetenv("XDG_CONFIG_HOME");
    ASSERT_FALSE(first.keptAsidePath().isEmpty());
    EXPECT_FALSE(second.readProblem());
    const std::optional<DefaultsStore::ReadProblem> problem = DefaultsStore::takeStandardFileProblem();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, DefaultsStore::ReadProblem::Kind::KeptAside);
    EXPECT_EQ(problem->path, first.keptAsidePath());
    EXPECT_FALSE(DefaultsStore::takeStandardFileProblem());

    // Any other file is no concern of the notice.
    QTemporaryDir elsewhere;
    const QString other = elsewhere.filePath(QStringLiteral("defaults.json"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ broken");
    file.close();
    DefaultsStore store(other);
    EXPECT_TRUE(store.readProblem());
    EXPECT_FALSE(DefaultsStore::takeStandardFileProblem());
}

#include "Services/LaunchAtLogin.h"

#include "GLibDesktopEntryFixture.h"
#include "Support/LogCapture.h"
#include "Support/SmallDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

class LaunchAtLoginTest : public ::testing::Test
{
protected:
    QString folder() const { return dir.filePath(QStringLiteral("autostart")); }
    QString entry() const { return folder() + QStringLiteral("/zorvik.desktop"); }
    QByteArray read() const
    {
        QFile file(entry());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void write(const QByteArray &text)
    {
        QDir().mkpath(folder());
        QFile file(entry());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir dir;
};

TEST_F(LaunchAtLoginTest, RegisteringWritesAnEntryThatMarksALoginLaunch)
{
    LaunchAtLogin item(folder(), QStringLiteral("/usr/bin/zorvik"));
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(QFile::exists(entry())) << "making an instance changes nothing";

    item.setEnabled(true);

    EXPECT_TRUE(item.isEnabled());
    EXPECT_EQ(item.errorMessage(), std::nullopt);
    EXPECT_TRUE(read().contains("\nExec=/usr/bin/zorvik --login\n"));
    EXPECT_TRUE(read().startsWith("[Desktop Entry]\n"));

    item.setEnabled(false);
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(QFile::exists(entry()));
}

TEST_F(LaunchAtLoginTest, StatusIsReadFromTheEntry)
{
    write("[Desktop Entry]\nType=Application\nExec=zorvik --login\nHidden=true\n");
    EXPECT_EQ(
        LaunchAtLogin(folder(), QStringLiteral("zorvik")).status(), LaunchAtLogin::Status::NotRegistered);
    write("[Desktop Entry]\nType=Application\nExec=zorvik --login\nHidden=false\n");
    EXPECT_EQ(LaunchAtLogin(folder(), QStringLiteral("zorvik")).status(), LaunchAtLogin::Status::Enabled);
    write("[Desktop Action x]\nHidden=true\n[Desktop Entry]\nExec=zorvik\n");
    EXPECT_EQ(LaunchAtLogin(folder(), QStringLiteral("zorvik")).status(), LaunchAtLogin::Status::Enabled);
}

TEST_F(LaunchAtLoginTest, AnOtherInstanceSeesAChangeOnlyAfterRefresh)
{
    LaunchAtLogin pane(folder(), QStringLiteral("zorvik"));
    LaunchAtLogin(folder(), QStringLiteral("zorvik")).setEnabled(true);
    EXPECT_FALSE(pane.isEnabled());
    pane.refresh();
    EXPECT_TRUE(pane.isEnabled());
}

TEST_F(LaunchAtLoginTest, AFailureShowsInTheErrorUntilASuccess)
{
    // A file where the folder should be.
    QFile blocker(folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LaunchAtLogin item(folder(), QStringLiteral("zorvik"));

    item.setEnabled(true);
    ASSERT_TRUE(item.errorMessage().has_value());
    EXPECT_FALSE(item.isEnabled());

    ASSERT_TRUE(QFile::remove(folder()));
    item.setEnabled(true);
    EXPECT_EQ(item.errorMessage(), std::nullopt);
    EXPECT_TRUE(item.isEnabled());
}

TEST_F(LaunchAtLoginTest, AFailedRemovalKeepsTheErrorAndReadsTheStatus)
{
    LaunchAtLogin item(folder(), QStringLiteral("zorvik"));
    item.setEnabled(true);
    // Something that cannot be removed as a file stands where the entry was.
    ASSERT_TRUE(QFile::remove(entry()));
    ASSERT_TRUE(QDir().mkpath(entry() + QStringLiteral("/inside")));

    item.setEnabled(false);

    EXPECT_TRUE(item.errorMessage().has_value());
    EXPECT_EQ(item.status(), LaunchAtLogin::statusOf(entry()));
}

struct FullDiskCase
{
    const char *name;
    QByteArray entryBefore; // empty: none
};

class LaunchAtLoginFullDisk : public ::testing::TestWithParam<FullDiskCase>
{
};

// Registering on a full disk is told and leaves the entry as it was: no
// empty entry that a session would take for a registration, no entry the
// user turned off turned on half written. With room again it registers.
TEST_P(LaunchAtLoginFullDisk, LeavesTheEntryAsItWasAndSaysWhy)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    const QString folder = QFileInfo(disk.storeFolder()).absolutePath() + QStringLiteral("/autostart");
    const QString entry = folder + QLatin1Char('/') + LaunchAtLogin::entryName;
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray before = GetParam().entryBefore;
    if (!before.isEmpty()) {
        QFile file(entry);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(before), before.size());
    }
    const auto read = [&] {
        QFile file(entry);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    LaunchAtLogin item(folder, QStringLiteral("/usr/bin/zorvik"));
    const LaunchAtLogin::Status status = item.status();

    disk.fill();
    {
        LogCapture log;
        item.setEnabled(true);
        EXPECT_EQ(log.count(entry), 1) << "the failure is logged: " << log.lines.join(u'\n').toStdString();
    }
    ASSERT_TRUE(item.errorMessage());
    EXPECT_TRUE(item.errorMessage()->contains(entry)) << item.errorMessage()->toStdString();
    EXPECT_TRUE(item.errorMessage()->contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << item.errorMessage()->toStdString();
    EXPECT_EQ(item.status(), status);
    EXPECT_EQ(QFile::exists(entry), !before.isEmpty());
    EXPECT_EQ(read(), before);

    disk.makeRoom();
    {
        LogCapture log;
        item.setEnabled(true);
        EXPECT_EQ(log.count(entry), 0) << log.lines.join(u'\n').toStdString();
    }
    EXPECT_EQ(item.errorMessage(), std::nullopt);
    EXPECT_TRUE(item.isEnabled());
    EXPECT_TRUE(read().contains("\nExec=/usr/bin/zorvik --login\n"));
}

INSTANTIATE_TEST_SUITE_P(Entries, LaunchAtLoginFullDisk,
    ::testing::Values(FullDiskCase { "NoEntryYet", {} },
        FullDiskCase { "EntryTurnedOff",
            "[Desktop Entry]\nType=Application\nName=Zorvik\nExec=/opt/zorvik/zorvik "
            "--login\nHidden=true\n" }),
    [](const auto &info) { return std::string(info.param.name); });

struct ExecCase
{
    const char *name;
    QString program;
    std::optional<QString> argument; // nothing: the path cannot be written
};

class ExecArgumentTest : public ::testing::TestWithParam<ExecCase>
{
};

TEST_P(ExecArgumentTest, ProgramIsOneSafeArgument)
{
    EXPECT_EQ(LaunchAtLogin::execArgument(GetParam().program), GetParam().argument);
}

INSTANTIATE_TEST_SUITE_P(Paths, ExecArgumentTest,
    ::testing::Values(ExecCase { "Plain", "/usr/bin/zorvik", "/usr/bin/zorvik" },
        ExecCase { "Space", "/opt/my apps/zorvik", "\"/opt/my apps/zorvik\"" },
        ExecCase { "ShellCharacters", "/tmp/a$b`c\"d", "\"/tmp/a\\\\$b\\\\`c\\\\\"d\"" },
        ExecCase { "Backslash", "/tmp/a\\b", "\"/tmp/a\\\\\\\\b\"" },
        ExecCase { "FieldCode", "/tmp/100%", std::nullopt },
        ExecCase { "LineBreak", "/tmp/a\nb", "\"/tmp/a\\nb\"" },
        ExecCase { "Tab", "/tmp/a\tb", "\"/tmp/a\\tb\"" },
        ExecCase { "Semicolon", "/tmp/a;rm", "\"/tmp/a;rm\"" }),
    [](const auto &info) { return std::string(info.param.name); });

// Every path the entry can name is read back and started by GLib as exactly
// that program, with the login flag: what a GLib-based session does with an
// autostart entry. Each program lives in a folder of the case's name.
struct ReadBackCase
{
    const char *name;
    QString folder;
};

class EntryReadBackTest : public ::testing::TestWithParam<ReadBackCase>
{
};

TEST_P(EntryReadBackTest, GLibStartsExactlyTheProgram)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(GetParam().folder);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/zorvik");
    ASSERT_TRUE(writeArgumentRecorder(QFile::encodeName(program).toStdString()));
    LaunchAtLogin item(dir.filePath(QStringLiteral("autostart")), program);
    item.setEnabled(true);
    ASSERT_EQ(item.errorMessage(), std::nullopt);

    const auto arguments = glibLaunchArguments(QFile::encodeName(item.entryPath()).toStdString());
    ASSERT_TRUE(arguments) << "GLib refused the entry:\n" << LaunchAtLogin::entryText(program).toStdString();
    EXPECT_EQ(*arguments, (std::vector<std::string> { QFile::encodeName(program).toStdString(), "--login" }));
}

INSTANTIATE_TEST_SUITE_P(Paths, EntryReadBackTest,
    ::testing::Values(ReadBackCase { "Plain", "bin" }, ReadBackCase { "Space", "my apps" },
        ReadBackCase { "LineBreak", "two\nlines" }, ReadBackCase { "CarriageReturnAndTab", "a\rb\tc" },
        ReadBackCase { "ShellCharacters", "a$b`c\"d\\e'f" }, ReadBackCase { "Semicolon", "a;b#c" },
        ReadBackCase { "LeadingSpace", " lead" }, ReadBackCase { "NonAscii", "Übung ✓" }),
    [](const auto &info) { return std::string(info.param.name); });

// A program whose folder's name is not UTF-8 text (Qt reads its stray bytes
// as U+FFFD) has no login entry that could name it: nothing is registered,
// and the error says what is wrong with the path, not that it holds a %.
// Nor does a program whose path could not be found at all.
TEST_F(LaunchAtLoginTest, PathThatIsNotTextIsRefusedWithItsOwnReason)
{
    const QString notText = QFile::decodeName(QByteArray("/opt/caf\xe9 apps/zorvik"));
    ASSERT_TRUE(notText.contains(QChar::ReplacementCharacter));
    for (const QString &program : { notText, QString() }) {
        LaunchAtLogin item(folder(), program);
        item.setEnabled(true);
        EXPECT_FALSE(item.isEnabled());
        EXPECT_FALSE(QFile::exists(entry()));
        ASSERT_TRUE(item.errorMessage());
        EXPECT_FALSE(item.errorMessage()->contains(QLatin1Char('%'))) << item.errorMessage()->toStdString();
        EXPECT_EQ(*item.errorMessage(), LaunchAtLogin::programProblem(program));
        EXPECT_EQ(LaunchAtLogin::execArgument(program), std::nullopt);
    }
    EXPECT_TRUE(LaunchAtLogin::programProblem(notText)->contains(QStringLiteral("valid text")));
    EXPECT_TRUE(LaunchAtLogin::programProblem(QString())->contains(QStringLiteral("can't tell where")));
    EXPECT_EQ(LaunchAtLogin::programProblem(QStringLiteral("/opt/Übung ✓/zorvik")), std::nullopt);
}

// This process's own program, as the default switch uses it.
TEST(LaunchAtLoginProgram, RunningProgramIsThisProcess)
{
    EXPECT_EQ(LaunchAtLogin::runningProgram(), QCoreApplication::applicationFilePath());
    EXPECT_FALSE(LaunchAtLogin::runningProgram().isEmpty());
}

// A path that holds a % has no Exec line that GLib takes back as that path
// (it looks the program up before it reads %% as %): nothing is registered,
// and the error says why.
TEST_F(LaunchAtLoginTest, PathThatNoExecLineCanCarryIsRefusedWithAReason)
{
    LaunchAtLogin item(folder(), QStringLiteral("/opt/my 100% apps/zorvik"));
    item.setEnabled(true);
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(QFile::exists(entry()));
    ASSERT_TRUE(item.errorMessage());
    EXPECT_TRUE(item.errorMessage()->contains(QStringLiteral("Move Zorvik to another folder")));
    EXPECT_EQ(LaunchAtLogin::execArgument(QStringLiteral("/opt/my 100% apps/zorvik")), std::nullopt);

    // The same written as %% (outside quotes, as the rules allow) is what
    // GLib refuses outright.
    QTemporaryDir home;
    const QString program = home.filePath(QStringLiteral("100%/zorvik"));
    QDir().mkpath(home.filePath(QStringLiteral("100%")));
    ASSERT_TRUE(writeArgumentRecorder(QFile::encodeName(program).toStdString()));
    const QString written = home.filePath(QStringLiteral("written.desktop"));
    QFile entryFile(written);
    ASSERT_TRUE(entryFile.open(QIODevice::WriteOnly));
    entryFile.write("[Desktop Entry]\nType=Application\nName=Zorvik\nExec="
        + QFile::encodeName(program).replace("%", "%%") + " --login\n");
    entryFile.close();
    EXPECT_EQ(glibLaunchArguments(QFile::encodeName(written).toStdString()), std::nullopt);
}

#include "Services/LaunchAtLogin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

struct ExecCase
{
    const char *name;
    QString program;
    QString argument;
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
        ExecCase { "FieldCode", "/tmp/100%", "\"/tmp/100%%\"" },
        ExecCase { "Semicolon", "/tmp/a;rm", "\"/tmp/a;rm\"" }),
    [](const auto &info) { return std::string(info.param.name); });

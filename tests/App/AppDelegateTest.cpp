/*
 * Tests two things about AppDelegate's launch: whether the arguments open the main window, and
 * that the launch-at-login item is registered once on a first launch, with a defaults key
 * recording that it succeeded. All delegates in one test share a temporary dir holding the
 * autostart folder and the defaults file, so a later delegate sees what an earlier one wrote. The
 * factory counts how often a delegate asks for a login item, which shows whether a launch tried to
 * register.
 */
#include "App/AppDelegate.h"
#include "Persistence/DefaultsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class AppDelegateTest : public ::testing::Test
{
protected:
    AppDelegate::LoginItemFactory factory()
    {
        // Each call counts one attempt, whether or not the registration that follows succeeds.
        return [this] {
            ++attempts;
            return std::make_unique<LaunchAtLogin>(folder, QStringLiteral("/usr/bin/zorvik"));
        };
    }
    bool keyWritten() const
    {
        // An absent key reads as false, the same as a launch that never registered.
        return defaults.boolean(AppDelegate::didApplyLaunchAtLoginDefaultKey).value_or(false);
    }

    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("autostart"));
    DefaultsStore defaults { dir.filePath(QStringLiteral("defaults.json")) };
    int attempts = 0;
};

TEST_F(AppDelegateTest, LoginLaunchOpensNoMainWindow)
{
    const struct
    {
        QStringList arguments;
        bool opensMain;
    } cases[] = {
        { { "zorvik" }, true }, { { "zorvik", "--login" }, false }, { { "zorvik", "--log" }, true },
        { { "--login" }, true }, // the program name is not an option
    };
    for (const auto &c : cases) {
        AppDelegate delegate(defaults, {});
        delegate.didFinishLaunching(c.arguments, {});
        EXPECT_EQ(delegate.launch().shouldOpenMainWindow(), c.opensMain)
            << c.arguments.join(' ').toStdString();
    }
}

TEST_F(AppDelegateTest, FirstLaunchRegistersOnceAndLaterLaunchesLeaveTheUsersChoice)
{
    QStringList steps;
    AppDelegate first(defaults, factory());
    // The reset callback returns true to let the launch go on. steps shows it ran exactly once on
    // this first launch.
    first.didFinishLaunching({ "zorvik" }, [&] {
        steps << "reset";
        return true;
    });
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(keyWritten());
    EXPECT_TRUE(LaunchAtLogin(folder, QStringLiteral("zorvik")).isEnabled());
    EXPECT_EQ(steps, QStringList { "reset" });

    // The user turns the item off between launches. The key already written keeps the later
    // delegate from calling the factory again, so attempts stays 1 and the item stays off.
    LaunchAtLogin(folder, QStringLiteral("zorvik")).setEnabled(false);
    AppDelegate later(defaults, factory());
    later.didFinishLaunching({ "zorvik" }, {});
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(LaunchAtLogin(folder, QStringLiteral("zorvik")).isEnabled());
}

// A failed registration is tried again at the next launch, and its error is
// kept for the General pane.
TEST_F(AppDelegateTest, FailedFirstRegistrationIsRetriedAndShown)
{
    // A plain file where the autostart folder should go makes creating the folder impossible, so
    // registration fails.
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    AppDelegate first(defaults, factory());
    first.didFinishLaunching({ "zorvik" }, {});
    EXPECT_FALSE(keyWritten());
    ASSERT_NE(first.failedLoginItem(), nullptr);
    EXPECT_TRUE(first.failedLoginItem()->errorMessage().has_value());

    // With the blocker gone, the second launch registers. attempts counts both tries, which is why
    // it reaches 2.
    ASSERT_TRUE(QFile::remove(folder));
    AppDelegate second(defaults, factory());
    second.didFinishLaunching({ "zorvik" }, {});
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(keyWritten());
    EXPECT_EQ(second.failedLoginItem(), nullptr);
}

// A quit while the reset notice shows ends the launch there: nothing is
// registered, and the next launch is still the first.
TEST_F(AppDelegateTest, QuitDuringTheResetNoticeRegistersNothing)
{
    AppDelegate delegate(defaults, factory());
    // A reset callback returning false stands for the quit. The factory is never called.
    delegate.didFinishLaunching({ "zorvik" }, [] { return false; });
    EXPECT_EQ(attempts, 0);
    EXPECT_FALSE(keyWritten());
}

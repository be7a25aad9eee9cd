#include "App/LaunchWindows.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Platform/LaunchContext.h"
#include "Services/AppNavigation.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

struct LaunchCase
{
    const char *name;
    bool loginLaunch;
    bool setupComplete;
    QStringList opened;
};

class LaunchWindowsTest : public ::testing::TestWithParam<LaunchCase>
{
protected:
    QTemporaryDir dir;
    DefaultsStore defaults { dir.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { defaults };
    LaunchContext launch;
    AppNavigation navigation;
    QStringList opened;
    LaunchWindows windows { settings, launch, navigation,
        { [this] { opened << "main"; }, [this] { opened << "welcome"; } } };
};

TEST_P(LaunchWindowsTest, WindowsAfterLaunch)
{
    settings.setHasCompletedSetup(GetParam().setupComplete);
    launch.finishLaunching(
        GetParam().loginLaunch ? QStringList { "zorvik", "--login" } : QStringList { "zorvik" });
    windows.start();

    EXPECT_EQ(opened, GetParam().opened);
    EXPECT_FALSE(launch.shouldOpenMainWindow());

    opened.clear();
    navigation.open(SidebarItem::Focus);
    EXPECT_EQ(opened, QStringList { "main" }) << "every request opens the main window";
}

INSTANTIATE_TEST_SUITE_P(Launches, LaunchWindowsTest,
    ::testing::Values(LaunchCase { "UserFirstRun", false, false, { "welcome" } },
        LaunchCase { "UserAfterSetup", false, true, { "main" } },
        LaunchCase { "LoginAfterSetup", true, true, {} },
        LaunchCase { "LoginFirstRun", true, false, { "welcome" } }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LaunchWindows, LaunchFinishingAfterTheFirstShowingOpensTheMainWindowOnce)
{
    QTemporaryDir dir;
    DefaultsStore defaults { dir.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { defaults };
    settings.setHasCompletedSetup(true);
    LaunchContext launch;
    AppNavigation navigation;
    int mains = 0;
    LaunchWindows windows { settings, launch, navigation, { [&] { ++mains; }, [] {} } };

    windows.start();
    EXPECT_EQ(mains, 0);
    launch.finishLaunching({ "zorvik" });
    EXPECT_EQ(mains, 1);
    EXPECT_FALSE(launch.shouldOpenMainWindow());
}

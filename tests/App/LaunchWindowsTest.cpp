#include "App/LaunchWindows.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Platform/LaunchContext.h"
#include "Services/AppNavigation.h"
#include "Support/FakeTrayItem.h"
#include "Support/ManualClock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Which tray the launch finds: one that shows the item, one that has not
// (yet) shown it, or none at all.
enum class Tray { Shown, NotShown, None };

struct LaunchCase
{
    const char *name;
    bool loginLaunch;
    bool setupComplete;
    Tray tray;
    // Opened at once, and once the tray's grace has passed.
    QStringList opened;
    QStringList openedAfterGrace;
};

class LaunchWindowsTest : public ::testing::Test
{
protected:
    LaunchWindows &make(Tray kind)
    {
        tray.shown = kind == Tray::Shown;
        windows = std::make_unique<LaunchWindows>(settings, launch, navigation,
            LaunchWindows::Openers { [this] { opened << "main"; }, [this] { opened << "welcome"; } },
            kind == Tray::None ? nullptr : &tray, clock);
        return *windows;
    }
    void launchAs(bool login)
    {
        launch.finishLaunching(login ? QStringList { "zorvik", "--login" } : QStringList { "zorvik" });
    }
    void passGrace() { clock.advance(LaunchWindows::trayGrace + std::chrono::milliseconds(1)); }

    QTemporaryDir dir;
    DefaultsStore defaults { dir.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { defaults };
    LaunchContext launch;
    AppNavigation navigation;
    ManualClock clock { QDateTime(QDate(2026, 6, 16), QTime(8, 0), Qt::UTC) };
    FakeTrayItem tray;
    QStringList opened;
    std::unique_ptr<LaunchWindows> windows;
};

class WindowsAfterLaunch : public LaunchWindowsTest, public ::testing::WithParamInterface<LaunchCase>
{
};

TEST_P(WindowsAfterLaunch, OpenTheWayIn)
{
    const LaunchCase &c = GetParam();
    settings.setHasCompletedSetup(c.setupComplete);
    launchAs(c.loginLaunch);
    make(c.tray).start();

    EXPECT_EQ(opened, c.opened);
    EXPECT_FALSE(launch.shouldOpenMainWindow());
    opened.clear();
    passGrace();
    EXPECT_EQ(opened, c.openedAfterGrace);

    opened.clear();
    navigation.open(SidebarItem::Focus);
    EXPECT_EQ(opened, QStringList { "main" }) << "every request opens the main window";
}

INSTANTIATE_TEST_SUITE_P(Launches, WindowsAfterLaunch,
    ::testing::Values(LaunchCase { "UserFirstRun", false, false, Tray::Shown, { "welcome" }, {} },
        LaunchCase { "UserAfterSetup", false, true, Tray::Shown, { "main" }, {} },
        LaunchCase { "LoginAfterSetup", true, true, Tray::Shown, {}, {} },
        LaunchCase { "LoginFirstRun", true, false, Tray::Shown, { "welcome" }, {} },
        // No tray at all: the window is the way in, also at login.
        LaunchCase { "LoginWithoutTray", true, true, Tray::None, { "main" }, {} },
        LaunchCase { "UserWithoutTray", false, true, Tray::None, { "main" }, {} },
        LaunchCase { "LoginFirstRunWithoutTray", true, false, Tray::None, { "welcome" }, {} },
        // A tray that never shows the item: the window once the grace passed.
        LaunchCase { "LoginTrayNeverShows", true, true, Tray::NotShown, {}, { "main" } },
        LaunchCase { "UserTrayNeverShows", false, true, Tray::NotShown, { "main" }, {} }),
    [](const auto &info) { return std::string(info.param.name); });

// At login the panel may start after Zorvik: a tray that shows the item
// within the grace keeps the launch windowless.
TEST_F(LaunchWindowsTest, ATrayComingWithinTheGraceOpensNothing)
{
    settings.setHasCompletedSetup(true);
    launchAs(true);
    make(Tray::NotShown).start();
    clock.advance(LaunchWindows::trayGrace - std::chrono::seconds(1));
    tray.setShown(true);
    passGrace();
    EXPECT_EQ(opened, QStringList {});
}

// The tray host goes away (a panel crash, a restart): a restart within the
// grace opens nothing; a host that stays away opens the main window once,
// and again after each later disappearance.
TEST_F(LaunchWindowsTest, ATrayGoingAwayOpensTheMainWindowUnlessItComesBack)
{
    settings.setHasCompletedSetup(true);
    launchAs(true);
    make(Tray::Shown).start();

    tray.setShown(false);
    clock.advance(std::chrono::seconds(2));
    tray.setShown(true);
    passGrace();
    EXPECT_EQ(opened, QStringList {}) << "a restarting panel";

    tray.setShown(false);
    passGrace();
    EXPECT_EQ(opened, QStringList { "main" });
    passGrace();
    EXPECT_EQ(opened, QStringList { "main" }) << "once per disappearance";

    tray.setShown(true);
    tray.setShown(false);
    passGrace();
    EXPECT_EQ(opened, (QStringList { "main", "main" }));
}

// Before set-up is complete the welcome window is the way in.
TEST_F(LaunchWindowsTest, ATrayGoingAwayDuringSetupOpensTheWelcomeWindow)
{
    launchAs(true);
    make(Tray::Shown).start();
    EXPECT_EQ(opened, QStringList { "welcome" });
    tray.setShown(false);
    passGrace();
    EXPECT_EQ(opened, (QStringList { "welcome", "welcome" }));
}

TEST_F(LaunchWindowsTest, LaunchFinishingAfterTheFirstShowingOpensTheMainWindowOnce)
{
    settings.setHasCompletedSetup(true);
    LaunchWindows &windows = make(Tray::Shown);
    windows.start();
    EXPECT_EQ(opened, QStringList {});
    launchAs(false);
    EXPECT_EQ(opened, QStringList { "main" });
    EXPECT_FALSE(launch.shouldOpenMainWindow());
}

TEST_F(LaunchWindowsTest, WithoutATrayTheLaunchFinishingOpensNoSecondWindow)
{
    settings.setHasCompletedSetup(true);
    make(Tray::None).start();
    launchAs(false);
    EXPECT_EQ(opened, QStringList { "main" });
}

} // namespace

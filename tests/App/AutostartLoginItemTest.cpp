#include "App/AutostartLoginItem.h"
#include "App/AppDelegate.h"
#include "Persistence/DefaultsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The first launch's registration failed: the General pane's switch says why
// until the user changes the item, and the user's change settles the first
// launch's default, so that a later launch never turns the item back on.
TEST(AutostartLoginItem, TheUsersChangeEndsTheEarlierFailureAndItsRetry)
{
    QTemporaryDir dir;
    DefaultsStore defaults(dir.filePath(QStringLiteral("defaults.json")));
    const QString folder = dir.filePath(QStringLiteral("autostart"));
    const QString failure = QStringLiteral("Couldn't create the folder autostart.");
    AutostartLoginItem item(folder, QStringLiteral("/usr/bin/zorvik"), &defaults, failure);
    EXPECT_EQ(item.earlierFailure(), failure);

    // Still blocked: the change fails and changes nothing.
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(item.setEnabled(true));
    EXPECT_EQ(item.earlierFailure(), failure);
    EXPECT_FALSE(defaults.boolean(AppDelegate::didApplyLaunchAtLoginDefaultKey).has_value());

    ASSERT_TRUE(QFile::remove(folder));
    EXPECT_TRUE(item.setEnabled(true));
    EXPECT_TRUE(item.isEnabled());
    EXPECT_TRUE(item.earlierFailure().isEmpty());
    EXPECT_TRUE(item.setEnabled(false));
    EXPECT_EQ(defaults.boolean(AppDelegate::didApplyLaunchAtLoginDefaultKey), std::optional<bool>(true));

    // The next launch leaves the user's choice alone.
    int attempts = 0;
    AppDelegate next(defaults, [&] {
        ++attempts;
        return std::make_unique<LaunchAtLogin>(folder, QStringLiteral("/usr/bin/zorvik"));
    });
    next.didFinishLaunching({ "zorvik" }, [] { return true; });
    EXPECT_EQ(attempts, 0);
    EXPECT_FALSE(item.isEnabled());
}

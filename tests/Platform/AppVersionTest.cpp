#include "Platform/AppVersion.h"

#include <gtest/gtest.h>

TEST(AppVersion, BuildNumberIsAWholeDecimalNumberOrZero)
{
    EXPECT_EQ(AppVersion::buildNumber(QStringLiteral("57")), 57);
    EXPECT_EQ(AppVersion::buildNumber(QStringLiteral("+57")), 57);
    EXPECT_EQ(AppVersion::buildNumber(QStringLiteral("-3")), -3);
    EXPECT_EQ(AppVersion::buildNumber(QStringLiteral("")), 0);
    EXPECT_EQ(AppVersion::buildNumber(QStringLiteral("?")), 0);
    EXPECT_EQ(AppVersion::buildNumber(QStringLiteral("1.2")), 0);
    EXPECT_EQ(AppVersion::buildNumber(QStringLiteral("-")), 0);
    EXPECT_EQ(AppVersion::buildNumber(QStringLiteral(" 5")), 0);
    EXPECT_EQ(AppVersion::buildNumber(QStringLiteral("9223372036854775807")), 9223372036854775807LL);
    EXPECT_EQ(AppVersion::buildNumber(QStringLiteral("9223372036854775808")), 0);
}

// The first read decides for the life of the process; an empty value counts.
TEST(AppVersion, TestRunFlagCountsAnEmptyValueAndIsReadOnce)
{
    qputenv(AppVersion::testRunVariable, "");
    EXPECT_TRUE(AppVersion::isRunningTests());
    qunsetenv(AppVersion::testRunVariable);
    EXPECT_TRUE(AppVersion::isRunningTests());
}

TEST(AppVersion, VersionTextsComeFromTheBuild)
{
    EXPECT_FALSE(AppVersion::shortVersion().isEmpty());
    EXPECT_NE(AppVersion::shortVersion(), QStringLiteral("?"));
    EXPECT_NE(AppVersion::build(), QStringLiteral("?"));
}

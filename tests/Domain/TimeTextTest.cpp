#include "Domain/TimeText.h"
#include "Support/TestTime.h"

#include <gtest/gtest.h>

namespace {

const QLocale us(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

TEST(TimeText, HourAndMinuteInTheLocalesStyle)
{
    EXPECT_EQ(TimeOfDay({ 9, 0 }).formatted(us), QStringLiteral("9:00 AM"));
    EXPECT_EQ(TimeOfDay({ 17, 30 }).formatted(us), QStringLiteral("5:30 PM"));
    EXPECT_EQ(TimeOfDay({ 0, 0 }).formatted(us), QStringLiteral("12:00 AM"));
    EXPECT_EQ(TimeOfDay({ 17, 30 }).formatted(german), QStringLiteral("17:30"));
}

TEST(TimeText, NarrowsFormatsWithSecondsAndZones)
{
    // The C locale's short time carries seconds; none of it may show.
    EXPECT_EQ(TimeOfDay({ 7, 5 }).formatted(QLocale::c()), QStringLiteral("07:05"));
    for (const QLocale &locale : { us, german, QLocale::c(), QLocale(QLocale::Japanese, QLocale::Japan),
             QLocale(QLocale::Korean, QLocale::SouthKorea), QLocale(QLocale::Arabic, QLocale::Egypt) }) {
        const QString format = TimeText::hourMinuteFormat(locale);
        EXPECT_FALSE(format.contains(QLatin1Char('s'))) << format.toStdString();
        EXPECT_FALSE(format.contains(QLatin1Char('t'))) << format.toStdString();
        EXPECT_TRUE(format.contains(QLatin1Char('m'))) << format.toStdString();
    }
}

TEST(TimeText, TimeSkippedByTodaysClockChangeReadsAsItself)
{
    // 2:30 does not exist on New York's spring-forward day; a time of day is
    // still 2:30, never the 3:30 placing it on that day would give.
    EXPECT_EQ(TimeOfDay({ 2, 30 }).formatted(us), QStringLiteral("2:30 AM"));
}

TEST(TimeText, ValuesOutsideADayWrap)
{
    EXPECT_EQ(TimeOfDay({ 25, 0 }).formatted(german), QStringLiteral("01:00"));
    EXPECT_EQ(TimeOfDay({ 0, -1 }).formatted(german), QStringLiteral("23:59"));
}

TEST(TimeText, InstantsReadInTheCalendarsZone)
{
    const Calendar newYork = Calendar::forZone(QStringLiteral("America/New_York"));
    const QDateTime instant = wall(newYork, 2026, 6, 15, 15, 30);
    EXPECT_EQ(TimeText::of(instant, newYork, us), QStringLiteral("3:30 PM"));
    EXPECT_EQ(TimeText::weekday(instant, newYork, us), QStringLiteral("Mon"));
    EXPECT_EQ(TimeText::weekday(wall(newYork, 2026, 6, 14, 23, 59), newYork, us), QStringLiteral("Sun"));
}

} // namespace

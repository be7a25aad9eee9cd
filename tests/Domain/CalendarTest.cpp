/*
 * Tests `Calendar`'s conversion between wall times in a named zone and UTC instants. It covers
 * placing a wall time, resolving skipped and repeated times, days of 23 and 25 hours, local
 * midnight, the fields and weekday of an instant, and whole-day ordinals. It also covers zones
 * with half-hour, quarter-hour and date-line shifts, dates far from the present, and the UTC
 * fallback for an unknown zone. Expected instants are written as ISO UTC strings and parsed by
 * `utc`.
 */
#include "Domain/Calendar.h"
#include "Support/TestTime.h"

#include <gtest/gtest.h>

namespace {

// Built once at namespace scope and shared by every test, so a calendar must give the same answer
// whatever was asked of it before.
const Calendar berlin = Calendar::forZone(QStringLiteral("Europe/Berlin"));
const Calendar newYork = Calendar::forZone(QStringLiteral("America/New_York"));

QDateTime utc(const char *iso)
{
    // The result is converted to UTC so that the expected values are plain instants.
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

TEST(Calendar, PlacesWallTimesInTheZone)
{
    // Berlin is +2 in summer and +1 in winter, so 09:00 becomes 07:00Z and 08:00Z. New York is −4
    // in summer, so 09:00 becomes 13:00Z.
    EXPECT_EQ(wall(berlin, 2026, 6, 16, 9, 0), utc("2026-06-16T07:00:00Z"));
    EXPECT_EQ(wall(berlin, 2026, 12, 16, 9, 0), utc("2026-12-16T08:00:00Z"));
    EXPECT_EQ(wall(newYork, 2026, 6, 16, 9, 0), utc("2026-06-16T13:00:00Z"));
}

TEST(Calendar, SkippedWallTimeMovesToTheNextValidTime)
{
    // 2026-03-29 02:00 -> 03:00 in Berlin; 2026-03-08 02:00 -> 03:00 in New York.
    EXPECT_EQ(wall(berlin, 2026, 3, 29, 2, 30), utc("2026-03-29T01:00:00Z"));
    // A skipped 02:30 moves to the first valid time, 03:00. It is not shifted by the gap's length,
    // which would give 03:30.
    EXPECT_EQ(berlin.hour(wall(berlin, 2026, 3, 29, 2, 30)), 3);
    EXPECT_EQ(berlin.minute(wall(berlin, 2026, 3, 29, 2, 30)), 0);
    // New York's 02:15 likewise becomes 03:00 at −4, which is 07:00Z.
    EXPECT_EQ(wall(newYork, 2026, 3, 8, 2, 15), utc("2026-03-08T07:00:00Z"));
}

TEST(Calendar, RepeatedWallTimeTakesTheFirstOccurrence)
{
    // 2026-10-25 03:00 -> 02:00 in Berlin: 02:30 happens at 00:30Z and 01:30Z.
    EXPECT_EQ(wall(berlin, 2026, 10, 25, 2, 30), utc("2026-10-25T00:30:00Z"));
    // New York's repeated 01:30 takes the earlier, −4 reading: 05:30Z, not 06:30Z.
    EXPECT_EQ(wall(newYork, 2026, 11, 1, 1, 30), utc("2026-11-01T05:30:00Z"));
}

TEST(Calendar, DaysOfTwentyThreeAndTwentyFiveHours)
{
    // Day length is measured from one local midnight to the next. `addingDays` by one must land on
    // the same next midnight, so it adds a calendar day, not 86400 seconds.
    const QDateTime spring = berlin.startOfDay(wall(berlin, 2026, 3, 29, 12));
    EXPECT_EQ(spring.secsTo(berlin.nextDayStart(spring)), 23 * 3600);
    const QDateTime autumn = berlin.startOfDay(wall(berlin, 2026, 10, 25, 12));
    EXPECT_EQ(autumn.secsTo(berlin.nextDayStart(autumn)), 25 * 3600);
    EXPECT_EQ(berlin.addingDays(spring, 1), berlin.nextDayStart(spring));
}

TEST(Calendar, StartOfDayIsLocalMidnight)
{
    // Berlin's summer midnight is 22:00Z on the previous UTC day. One second before it still
    // belongs to the day before that, while 22:00Z itself opens a new day. New York's 03:00Z is
    // 23:00 local, so its day started at 04:00Z.
    EXPECT_EQ(berlin.startOfDay(utc("2026-06-16T21:59:59Z")), utc("2026-06-15T22:00:00Z"));
    EXPECT_EQ(berlin.startOfDay(utc("2026-06-16T22:00:00Z")), utc("2026-06-16T22:00:00Z"));
    EXPECT_EQ(newYork.startOfDay(utc("2026-06-16T03:00:00Z")), utc("2026-06-15T04:00:00Z"));
}

TEST(Calendar, FieldsOfAnInstant)
{
    const QDateTime tuesdayEvening = utc("2026-06-16T21:45:30Z"); // 23:45:30 in Berlin
    EXPECT_EQ(berlin.hour(tuesdayEvening), 23);
    EXPECT_EQ(berlin.minute(tuesdayEvening), 45);
    EXPECT_EQ(berlin.second(tuesdayEvening), 30);
    // Weekdays run from 1 for Sunday to 7 for Saturday.
    EXPECT_EQ(berlin.weekday(tuesdayEvening), 3); // Tuesday; 1 = Sunday
    EXPECT_EQ(newYork.weekday(tuesdayEvening), 3);
    EXPECT_EQ(berlin.weekday(utc("2026-06-16T22:30:00Z")), 4); // already Wednesday in Berlin
    EXPECT_EQ(berlin.weekday(wall(berlin, 2026, 6, 14, 12)), 1); // Sunday
    EXPECT_EQ(berlin.weekday(wall(berlin, 2026, 6, 20, 12)), 7); // Saturday
}

TEST(Calendar, DayOrdinalCountsWholeDays)
{
    // The two ordinals differ by 20620 whole days.
    EXPECT_EQ(berlin.dayOrdinalInEra(wall(berlin, 2026, 6, 16, 12)), 739785);
    EXPECT_EQ(berlin.dayOrdinalInEra(wall(berlin, 1970, 1, 1, 12)), 719165);
    // The ordinal changes exactly at local midnight: 23:59 and the next 00:00 differ by one, and
    // the next 23:59 still gives the same value as 00:00.
    const qint64 monday = berlin.dayOrdinalInEra(wall(berlin, 2026, 6, 15, 23, 59));
    EXPECT_EQ(berlin.dayOrdinalInEra(wall(berlin, 2026, 6, 16, 0, 0)), monday + 1);
    EXPECT_EQ(berlin.dayOrdinalInEra(wall(berlin, 2026, 6, 16, 23, 59)), monday + 1);
}

TEST(Calendar, ZonesWithUnusualOffsetsAndEras)
{
    // The rows share calendars and hop between eras and zones, so an answer
    // left over from the previous question would show.
    const Calendar apia = Calendar::forZone(QStringLiteral("Pacific/Apia"));
    const Calendar lordHowe = Calendar::forZone(QStringLiteral("Australia/Lord_Howe"));
    const Calendar saoPaulo = Calendar::forZone(QStringLiteral("America/Sao_Paulo"));
    const Calendar kathmandu = Calendar::forZone(QStringLiteral("Asia/Kathmandu"));
    const Calendar kiritimati = Calendar::forZone(QStringLiteral("Pacific/Kiritimati"));
    struct Case
    {
        const char *name;
        const Calendar &calendar;
        QDate date;
        int hour;
        int minute;
        const char *instant;
        int dayLength; // seconds, of the day the instant falls on
    };
    // Day lengths show each shift. Lord Howe's half hour gives 86400 ∓ 1800, which is 84600 or
    // 88200. Kathmandu's quarter-hour move gives 85500. Berlin's 1582 row expects an offset of 53
    // min 28 s. Kiritimati's +14 puts local midnight at 10:00Z on the previous UTC day.
    const Case cases[] = {
        { "Apia skipped 30 December 2011", apia, { 2011, 12, 30 }, 12, 0, "2011-12-30T10:00:00Z", 86400 },
        { "Apia the day before", apia, { 2011, 12, 29 }, 12, 0, "2011-12-29T22:00:00Z", 86400 },
        { "Lord Howe half-hour gap", lordHowe, { 2026, 10, 4 }, 2, 15, "2026-10-03T15:30:00Z", 84600 },
        { "Lord Howe half-hour repeat", lordHowe, { 2026, 4, 5 }, 1, 45, "2026-04-04T14:45:00Z", 88200 },
        { "Berlin far future", berlin, { 2400, 3, 26 }, 2, 30, "2400-03-26T01:00:00Z", 82800 },
        { "Sao Paulo midnight gap", saoPaulo, { 2018, 11, 4 }, 0, 30, "2018-11-04T03:00:00Z", 82800 },
        { "Sao Paulo repeat before midnight", saoPaulo, { 2018, 2, 17 }, 23, 30, "2018-02-18T01:30:00Z",
            90000 },
        { "New York before 1970", newYork, { 1960, 4, 24 }, 2, 30, "1960-04-24T07:00:00Z", 82800 },
        { "Kathmandu", kathmandu, { 2026, 6, 16 }, 9, 0, "2026-06-16T03:15:00Z", 86400 },
        { "Kathmandu moves to +05:45", kathmandu, { 1986, 1, 1 }, 0, 5, "1985-12-31T18:30:00Z", 85500 },
        { "Berlin 1582", berlin, { 1582, 10, 10 }, 12, 0, "1582-10-10T11:06:32Z", 86400 },
        { "Kiritimati +14", kiritimati, { 2026, 6, 16 }, 0, 0, "2026-06-15T10:00:00Z", 86400 },
        { "Kiritimati skipped 31 December 1994", kiritimati, { 1994, 12, 31 }, 12, 0, "1994-12-31T10:00:00Z",
            86400 },
        { "New York far future", newYork, { 2400, 11, 5 }, 1, 30, "2400-11-05T05:30:00Z", 90000 },
    };
    for (const Case &c : cases) {
        // `instantOf` is given the date and time directly. Each row then checks that the day's
        // start is not after the instant and that the day has the stated length.
        const QDateTime instant = c.calendar.instantOf(c.date, c.hour, c.minute);
        EXPECT_EQ(instant, utc(c.instant)) << c.name;
        const QDateTime dayStart = c.calendar.startOfDay(instant);
        EXPECT_LE(dayStart, instant) << c.name;
        EXPECT_EQ(dayStart.secsTo(c.calendar.nextDayStart(dayStart)), c.dayLength) << c.name;
    }
    // 10:00Z is already the day after the skipped one, and one second earlier is still the day
    // before it, so the skipped date never appears as a local date.
    EXPECT_EQ(apia.localDate(utc("2011-12-30T10:00:00Z")), QDate(2011, 12, 31));
    EXPECT_EQ(apia.localDate(utc("2011-12-30T09:59:59Z")), QDate(2011, 12, 29));
    EXPECT_EQ(kiritimati.weekday(utc("2026-06-15T10:00:00Z")), 3); // Tuesday there, Monday in UTC
}

TEST(Calendar, UnknownZoneFallsBackToUtc)
{
    const Calendar unknown = Calendar::forZone(QStringLiteral("Nowhere/Atlantis"));
    // An unknown zone name acts as UTC, so 09:00 wall time is 09:00Z.
    EXPECT_EQ(wall(unknown, 2026, 6, 16, 9), utc("2026-06-16T09:00:00Z"));
}

} // namespace

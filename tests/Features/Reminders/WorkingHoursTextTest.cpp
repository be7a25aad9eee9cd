/*
 * Checks WorkingHoursText's two strings: the list of workdays, with runs of three or more joined
 * by a dash in the order of a week that starts on the given day, and the summary of when a
 * reminder kind fires.
 */
#include "Features/Reminders/WorkingHoursText.h"

#include "Support/CaseName.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Short names in Sunday-first order; in the cases 1 is Sunday and 7 is Saturday.
const QStringList english { QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
    QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat") };

struct DaysCase
{
    const char *name;
    QSet<int> workdays;
    int firstWeekday;
    QString expected;
};

class WorkingHoursDays : public testing::TestWithParam<DaysCase>
{
};

TEST_P(WorkingHoursDays, NamesRunsInWeekOrder)
{
    EXPECT_EQ(
        WorkingHoursText::days(GetParam().workdays, GetParam().firstWeekday, english), GetParam().expected);
}

// The week's first day sets both order and runs: {1, 2, 3} is "Sun–Tue" from Sunday but "Mon, Tue,
// Sun" from Monday, where Sunday ends the week; runs of two keep commas.
INSTANTIATE_TEST_SUITE_P(Cases, WorkingHoursDays,
    testing::Values(DaysCase { "WeekdaysFromMonday", { 2, 3, 4, 5, 6 }, 2, QStringLiteral("Mon–Fri") },
        DaysCase { "WeekdaysFromSunday", { 2, 3, 4, 5, 6 }, 1, QStringLiteral("Mon–Fri") },
        DaysCase { "RunsOfTwoStayApart", { 2, 3, 5, 6 }, 2, QStringLiteral("Mon, Tue, Thu, Fri") },
        DaysCase { "SundayWeekRun", { 1, 2, 3 }, 1, QStringLiteral("Sun–Tue") },
        DaysCase { "NoWrapAround", { 1, 2, 3 }, 2, QStringLiteral("Mon, Tue, Sun") },
        DaysCase { "Alternate", { 2, 4, 6 }, 2, QStringLiteral("Mon, Wed, Fri") },
        DaysCase { "WeekendFromMonday", { 1, 7 }, 2, QStringLiteral("Sat, Sun") },
        DaysCase { "WeekendFromSunday", { 1, 7 }, 1, QStringLiteral("Sun, Sat") },
        DaysCase { "AllSeven", { 1, 2, 3, 4, 5, 6, 7 }, 3, QStringLiteral("Every day") },
        DaysCase { "None", {}, 2, QStringLiteral("No workdays") },
        // Seven numbers are not every day when some lie outside the week.
        DaysCase { "SevenWithStrays", { 0, 2, 3, 4, 5, 6, 8 }, 2, QStringLiteral("Mon–Fri") }),
    CaseName());

// Work reminders fire during the hours and private ones outside them; default hours are Mon–Fri, 9
// to 5, and the US locale gives 12-hour times.
TEST(WorkingHoursSummary, SaysWhenEachKindFires)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    WorkingHours hours;
    EXPECT_EQ(WorkingHoursText::summary(ReminderKind::Work, hours, us),
        QStringLiteral("Fires during working hours: Mon–Fri, 9:00 AM–5:00 PM"));
    EXPECT_EQ(WorkingHoursText::summary(ReminderKind::Private, hours, us),
        QStringLiteral("Fires outside working hours (Mon–Fri, 9:00 AM–5:00 PM)"));
    hours.workdays.clear();
    EXPECT_EQ(WorkingHoursText::summary(ReminderKind::Work, hours, us),
        QStringLiteral("Fires during working hours: No workdays, 9:00 AM–5:00 PM"));
}

} // namespace

#include "Features/Editor/DayPreviewPresentation.h"
#include "Features/Editor/ReminderDraft.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);

// Times as this locale writes them: "_" stands for the space before AM/PM,
// which differs between locale data versions.
QString times(const char *text)
{
    const QString space = TimeOfDay { 9, 0 }.formatted(english).mid(4, 1);
    return QString::fromUtf8(text).replace(QLatin1Char('_'), space);
}

QDateTime at(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// 2026-12-12 is a Saturday, 2026-12-16 a Wednesday.
struct PlanCase
{
    const char *name;
    ReminderKind kind;
    const char *now;
    TimeOfDay start;
    int interval;
    const char *count;
    const char *range;
    int alerts;
};

class DayPreviewPlanTest : public testing::TestWithParam<PlanCase>
{
};

TEST_P(DayPreviewPlanTest, ShowsEveryAlertOfTheReferenceDayAsComing)
{
    const PlanCase &c = GetParam();
    ReminderDraft draft(c.kind, WorkingHours());
    draft.setStart(c.start);
    draft.setIntervalMinutes(c.interval);
    DayPreviewPresentation preview(&draft);
    preview.setCalendar(Calendar::forZone(QStringLiteral("UTC")));
    preview.setLocale(english);
    preview.setNow(at(c.now));

    EXPECT_FALSE(preview.neverFires());
    EXPECT_EQ(preview.countText(), QString::fromUtf8(c.count));
    EXPECT_EQ(preview.rangeText(), times(c.range));
    EXPECT_EQ(preview.alertTimes().size(), c.alerts);
    for (const TodayAlerts::Dot &dot : preview.day().dots)
        EXPECT_EQ(dot.state(), TodayAlerts::State::Coming);
}

INSTANTIATE_TEST_SUITE_P(Cases, DayPreviewPlanTest,
    testing::Values(PlanCase { "WorkOnSaturdayPreviewsMonday", ReminderKind::Work, "2026-12-12T11:00:00Z",
                        { 9, 0 }, 60, "8 alerts on Monday", "9:00_AM \u2192 4:00_PM", 8 },
        PlanCase { "WorkOnWednesdayKeepsThePastMorning", ReminderKind::Work, "2026-12-16T15:30:00Z", { 9, 0 },
            60, "8 alerts today", "9:00_AM \u2192 4:00_PM", 8 },
        PlanCase { "MidnightSlotIsIncluded", ReminderKind::Private, "2026-12-12T11:00:00Z", { 0, 0 }, 120,
            "12 alerts today", "12:00_AM \u2192 10:00_PM", 12 },
        PlanCase { "PrivateWithNoneTodayShowsNoRange", ReminderKind::Private, "2026-12-16T08:00:00Z",
            { 10, 0 }, 1440, "0 alerts today", "", 0 },
        PlanCase { "OneAlertShowsTheSameTimeTwice", ReminderKind::Work, "2026-12-16T08:00:00Z", { 16, 30 },
            60, "1 alert today", "4:30_PM \u2192 4:30_PM", 1 },
        PlanCase { "IntervalBelowOneIsOneMinute", ReminderKind::Private, "2026-12-12T11:00:00Z", { 0, 0 }, 0,
            "1440 alerts today", "12:00_AM \u2192 11:59_PM", 1440 }),
    [](const testing::TestParamInfo<PlanCase> &info) { return std::string(info.param.name); });

class DayPreviewTest : public testing::Test
{
protected:
    ReminderDraft draft { ReminderKind::Work, WorkingHours() };
    DayPreviewPresentation preview { &draft };

    void SetUp() override
    {
        preview.setCalendar(Calendar::forZone(QStringLiteral("UTC")));
        preview.setLocale(english);
        preview.setNow(at("2026-12-16T08:00:00Z"));
    }
};

TEST_F(DayPreviewTest, WorkDraftWithoutWorkdaysWarnsUntilMovedToPrivate)
{
    WorkingHours noWorkdays;
    noWorkdays.workdays.clear();
    preview.setWorkingHours(noWorkdays);
    ASSERT_TRUE(preview.neverFires());
    EXPECT_EQ(preview.warningTitle(), QStringLiteral("Never fires on workdays"));
    EXPECT_EQ(
        preview.warningDetail(), times("None of its times are within working hours (9:00_AM\u20135:00_PM)"));
    EXPECT_EQ(preview.startFixText(), times("Start at 9:00_AM"));
    EXPECT_EQ(preview.moveFixText(), QStringLiteral("Move to Private"));

    preview.applyStartFix();
    EXPECT_TRUE(preview.neverFires());
    preview.applyMoveFix();
    EXPECT_FALSE(preview.neverFires());
    EXPECT_TRUE(draft.isPrivate());
    EXPECT_TRUE(draft.isDirty()) << "a fix edits the draft like any control";
}

TEST_F(DayPreviewTest, StartFixMovesLateTimesIntoTheWorkingHours)
{
    QSignalSpy changed(&preview, &DayPreviewPresentation::changed);
    draft.setStart({ 18, 0 });
    draft.setIntervalMinutes(60);
    ASSERT_TRUE(preview.neverFires());
    preview.applyStartFix();
    EXPECT_EQ(draft.start(), (TimeOfDay { 9, 0 }));
    EXPECT_FALSE(preview.neverFires());
    const int seen = int(changed.count());
    draft.setDetails(QStringLiteral("a note changes nothing here"));
    EXPECT_EQ(changed.count(), seen);
}

TEST_F(DayPreviewTest, PrivateWarningNamesNoHours)
{
    draft.setKind(ReminderKind::Private);
    WorkingHours allDayEveryDay { { 0, 0 }, { 23, 59 }, { 1, 2, 3, 4, 5, 6, 7 } };
    draft.setStart({ 10, 0 });
    preview.setWorkingHours(allDayEveryDay);
    ASSERT_TRUE(preview.neverFires());
    EXPECT_EQ(preview.warningTitle(), QStringLiteral("Never fires outside working hours"));
    EXPECT_EQ(preview.warningDetail(), QStringLiteral("None of its times are outside working hours"));
    EXPECT_EQ(preview.startFixText(), times("Start at 11:59_PM"));
    EXPECT_EQ(preview.moveFixText(), QStringLiteral("Move to Work"));
}

} // namespace

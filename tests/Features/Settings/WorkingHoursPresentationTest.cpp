/*
 * Tests WorkingHoursPresentation, the pane over the working-hours settings. pane() builds it
 * lazily from the fixture's settings and test clock, with a now-function that reads that clock, so
 * a test can set hours or the locale first. Resetting the pane and calling reread shows what was
 * written to storage. Cases cover dragged and stepped handles, exact stepper times, locale time
 * text, the summary and its warning, and a now-marker timer that runs only while the pane is
 * active.
 */
#include "Features/Settings/WorkingHoursPresentation.h"
#include "SettingsFixture.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

class WorkingHoursPresentationTest : public SettingsFixture
{
protected:
    // The pane is built on first use; after presentation.reset() the next call builds a fresh one.
    WorkingHoursPresentation &pane()
    {
        if (!presentation)
            presentation = std::make_unique<WorkingHoursPresentation>(
                *settings, clock, [this] { return clock.now(); });
        return *presentation;
    }

    // Writes straight to the settings, keeping the workdays, to reach states the pane's own
    // setters would not, such as a backwards span.
    void setHours(TimeOfDay start, TimeOfDay end)
    {
        WorkingHours hours = settings->workingHours();
        hours.start = start;
        hours.end = end;
        settings->setWorkingHours(hours);
    }

    std::unique_ptr<WorkingHoursPresentation> presentation;
};

// From 9:00 to 17:00, 0.9 of the day is 21:36, held at 16:45, 15 minutes before the end. With the
// start at 00:00, an end dragged to 0.0 stops at 00:15.
TEST_F(WorkingHoursPresentationTest, DraggedHandlesStopAtEachOtherAndAtTheEdges)
{
    pane().dragStart(0.9);
    EXPECT_EQ(pane().startText(), "16:45");
    pane().dragStart(-0.3);
    EXPECT_EQ(pane().startText(), "00:00");
    pane().dragEnd(0.0);
    EXPECT_EQ(pane().endText(), "00:15");
    pane().dragEnd(1.4);
    EXPECT_EQ(pane().endText(), "23:45");

    // Written through at once: a fresh launch reads the dragged hours.
    presentation.reset();
    reread();
    EXPECT_EQ(settings->workingHours().start, (TimeOfDay { 0, 0 }));
    EXPECT_EQ(settings->workingHours().end, (TimeOfDay { 23, 45 }));
}

// At the edges a step changes nothing and emits no hoursChanged; a step inward changes the hours
// and emits once.
TEST_F(WorkingHoursPresentationTest, KeysAtTheEndsOfTheDayLeaveTheHoursAlone)
{
    setHours({ 0, 0 }, { 23, 45 });
    QSignalSpy changed(&pane(), &WorkingHoursPresentation::hoursChanged);
    pane().stepStart(-15);
    pane().stepEnd(15);
    EXPECT_EQ(pane().startText(), "00:00");
    EXPECT_EQ(pane().endText(), "23:45");
    EXPECT_EQ(changed.count(), 0);

    pane().stepEnd(-15);
    EXPECT_EQ(pane().endText(), "23:30");
    EXPECT_EQ(changed.count(), 1);
}

// The setters return false for an hour or minute outside the day and then neither write nor emit.
// While the span is invalid the pane hides the work span.
TEST_F(WorkingHoursPresentationTest, StepperTimesAreStoredAsTheyAreAndThenWarned)
{
    // An end before the start, off the quarter-hour grid: kept exactly.
    EXPECT_TRUE(pane().setEnd(7, 10));
    EXPECT_EQ(settings->workingHours().end, (TimeOfDay { 7, 10 }));
    EXPECT_EQ(settings->workingHours().start, (TimeOfDay { 9, 0 }));
    EXPECT_TRUE(pane().summaryWarns());
    EXPECT_EQ(pane().summaryText(), "End must be after start, or work reminders won't fire.");
    EXPECT_FALSE(pane().showsWork()) << "no span and no handles to drag";

    // A start at the very end of the day, as a stepper wrapping past
    // midnight leaves it: no clamp to 23:45, no swap with the end.
    EXPECT_TRUE(pane().setStart(23, 55));
    EXPECT_EQ(settings->workingHours().start, (TimeOfDay { 23, 55 }));
    // 0:05 falls before the 7:10 end, so the span is valid again and the warning clears.
    EXPECT_TRUE(pane().setStart(0, 5));
    EXPECT_EQ(settings->workingHours().start, (TimeOfDay { 0, 5 }));
    EXPECT_FALSE(pane().summaryWarns());

    // Times outside a day are no times: nothing is written.
    QSignalSpy changed(&pane(), &WorkingHoursPresentation::hoursChanged);
    EXPECT_FALSE(pane().setStart(24, 0));
    EXPECT_FALSE(pane().setEnd(10, 60));
    EXPECT_FALSE(pane().setEnd(-1, 0));
    EXPECT_EQ(changed.count(), 0);

    presentation.reset();
    reread();
    EXPECT_EQ(settings->workingHours().start, (TimeOfDay { 0, 5 }));
    EXPECT_EQ(settings->workingHours().end, (TimeOfDay { 7, 10 }));
}

// Default locale changes are global, so the old one is saved and restored at the end. The checks
// use EXPECT, not ASSERT, so the restore runs even when they fail. German formats the same end as
// 17:30.
TEST_F(WorkingHoursPresentationTest, TimesReadInTheLocaleTimeFormat)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setHours({ 9, 0 }, { 17, 30 });
    EXPECT_EQ(pane().startText(), TimeOfDay({ 9, 0 }).formatted());
    EXPECT_TRUE(pane().startText().contains(u"9:00"_s) && pane().startText().contains(u"AM"_s))
        << pane().startText().toStdString();
    EXPECT_TRUE(pane().endText().contains(u"5:30"_s) && pane().endText().contains(u"PM"_s))
        << pane().endText().toStdString();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(pane().endText(), u"17:30"_s);
    QLocale::setDefault(before);
}

// setWorkdays takes variants: {2} keeps one day, while 0, 9 and "x" are all dropped, which leaves
// no workdays and turns the summary into a warning.
TEST_F(WorkingHoursPresentationTest, SummaryFollowsTheHoursAndWorkdays)
{
    EXPECT_EQ(pane().summaryText(), "<b>8 h a day</b>, 5 days a week");
    EXPECT_FALSE(pane().summaryWarns());

    pane().setWorkdays({ 2 });
    EXPECT_EQ(pane().summaryText(), "<b>8 h a day</b>, 1 day a week");
    EXPECT_EQ(pane().workdays(), QVariantList { 2 });

    pane().setWorkdays({ 0, 9, QStringLiteral("x") });
    EXPECT_TRUE(pane().summaryWarns());
    EXPECT_FALSE(pane().showsWork());
    EXPECT_EQ(pane().summaryText(), "<b>No workdays</b>: only Private reminders fire");

    // Hours stored invalid elsewhere: the warning, and no span to drag.
    setHours({ 17, 0 }, { 9, 0 });
    EXPECT_EQ(pane().summaryText(), "End must be after start, or work reminders won't fire.");
}

// No timer runs until the pane is active. The first deadline, 30 s away, is the next minute
// boundary; after it the marker reads 10:42 and the next deadline is a whole minute. Deactivating
// cancels the timer.
TEST_F(WorkingHoursPresentationTest, NowMarkerFollowsTheMinuteOnlyWhileShown)
{
    EXPECT_DOUBLE_EQ(pane().nowFraction(), (10 * 60 + 41) / 1440.0);
    EXPECT_EQ(clock.pendingTimers(), 0);

    pane().setActive(true);
    ASSERT_EQ(clock.nextDeadline(), std::chrono::milliseconds(30'000));
    QSignalSpy moved(&pane(), &WorkingHoursPresentation::nowFractionChanged);
    clock.advance(std::chrono::seconds(30));
    EXPECT_EQ(moved.count(), 1);
    EXPECT_DOUBLE_EQ(pane().nowFraction(), (10 * 60 + 42) / 1440.0);
    EXPECT_EQ(clock.nextDeadline(), std::chrono::milliseconds(60'000));

    pane().setActive(false);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

} // namespace

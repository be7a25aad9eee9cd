#include "Features/Reminders/RemindersScreenPresentation.h"
#include "Features/Main/EditorGuard.h"
#include "Features/Reminders/RemindersGridPresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "ReminderCardsFixture.h"
#include "Support/FakeUserAccount.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace {

class RemindersScreenTest : public ReminderCardsFixture
{
protected:
    QTemporaryDir dir;
    DefaultsStore defaults { dir.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { defaults };
    FakeUserAccount account { QStringLiteral("  Ada   Lovelace") };
    EditorGuard guard;

    std::unique_ptr<RemindersScreenPresentation> screen(ReminderKind kind = ReminderKind::Work)
    {
        RemindersScreenPresentation::Dependencies dependencies { &context, &settings, &clock, &clock, &guard,
            &account, [this] { return calendar; } };
        return std::make_unique<RemindersScreenPresentation>(kind, dependencies);
    }

    void answered(Reminder *reminder, const QDateTime &fireDate, ReminderEvent::Outcome outcome)
    {
        ReminderEvent event = ReminderEvent::make(*reminder, fireDate, outcome, fireDate.addSecs(30));
        ASSERT_TRUE(context.insert(event));
        ASSERT_TRUE(context.save());
    }
};

// --- Header texts -----------------------------------------------------------

TEST_F(RemindersScreenTest, EmptyKindHasNoSummaryAndGreetsByFirstName)
{
    auto work = screen();
    EXPECT_FALSE(work->hasReminders());
    EXPECT_EQ(work->greeting(), QStringLiteral("Good morning, Ada"));
    EXPECT_EQ(work->caption(), QStringLiteral("Work reminders"));

    account.name = QStringLiteral("   ");
    work->refresh();
    EXPECT_EQ(work->greeting(), QStringLiteral("Good morning"));
}

TEST_F(RemindersScreenTest, SummaryBeforeTheFirstAlertIsCapitalisedWithoutCount)
{
    clock.jumpWallClock(at(15, 8, 30));
    stored(QStringLiteral("Drink water"), ReminderKind::Work, { 9, 0 }, 60);
    auto work = screen();
    EXPECT_EQ(work->summary(), QStringLiteral("Next Drink water at 9:00 AM"));
    EXPECT_TRUE(work->summaryCount().isEmpty());
}

TEST_F(RemindersScreenTest, SummaryCountsAnsweredAndNamesEveryMemberOfTheNextDot)
{
    clock.jumpWallClock(at(15, 10, 40));
    Reminder *stretch = stored(QStringLiteral("Stretch"), ReminderKind::Work, { 9, 0 }, 60);
    stored(QStringLiteral("Drink water"), ReminderKind::Work, { 11, 0 }, 60);
    answered(stretch, at(15, 9), ReminderEvent::Outcome::Done);
    answered(stretch, at(15, 10), ReminderEvent::Outcome::Expired);
    auto work = screen();
    EXPECT_EQ(work->summary(), QStringLiteral("1 of 2 done today · next Stretch, Drink water at 11:00 AM"));
}

TEST_F(RemindersScreenTest, AllOffWinsOverAnswersOfToday)
{
    Reminder *stretch = stored(QStringLiteral("Stretch"), ReminderKind::Work, { 9, 0 }, 30);
    answered(stretch, at(15, 9), ReminderEvent::Outcome::Done);
    stretch->setIsOn(false);
    ASSERT_TRUE(context.save());
    auto work = screen();
    EXPECT_EQ(work->summary(), QStringLiteral("All reminders are off"));
}

TEST_F(RemindersScreenTest, DayOffHasNoSpanAndNothingMoreToday)
{
    clock.jumpWallClock(at(20, 10)); // Saturday
    stored(QStringLiteral("Stretch"));
    auto work = screen();
    EXPECT_TRUE(work->hasReminders());
    EXPECT_FALSE(work->hasSpan());
    EXPECT_EQ(work->summary(), QStringLiteral("Nothing more today"));
}

// A reminder moved to the other kind today keeps its answers: they belong to
// the reminder, not to the kind copied into each event.
TEST_F(RemindersScreenTest, MovedReminderKeepsTodaysAnswersOnItsNewScreen)
{
    clock.jumpWallClock(at(20, 10, 10)); // Saturday: private reminders fire all day
    Reminder *stretch = stored(QStringLiteral("Stretch"), ReminderKind::Work, { 9, 0 }, 30);
    answered(stretch, at(20, 9), ReminderEvent::Outcome::Done);
    answered(stretch, at(20, 9, 30), ReminderEvent::Outcome::Done);
    answered(stretch, at(20, 10), ReminderEvent::Outcome::Done);
    stretch->setKindRaw(QStringLiteral("private"));
    ASSERT_TRUE(context.save());

    auto personal = screen(ReminderKind::Private);
    EXPECT_EQ(personal->summaryCount(), QStringLiteral("3 of 3 done today"));
    auto work = screen(ReminderKind::Work);
    EXPECT_FALSE(work->hasReminders());
}

// The events read reach back to the start of the previous calendar day, also
// when that day was 25 hours long, and move on with the day.
TEST_F(RemindersScreenTest, EventCutoffIsThePreviousCalendarDayAndFollowsTheDay)
{
    const Calendar berlin = Calendar::forZone(QStringLiteral("Europe/Berlin"));
    clock.jumpWallClock(berlin.instantOf(QDate(2026, 10, 26), 0, 30));
    RemindersScreenPresentation::Dependencies dependencies { &context, &settings, &clock, &clock, &guard,
        &account, [berlin] { return berlin; } };
    RemindersScreenPresentation work(ReminderKind::Work, dependencies);
    EXPECT_EQ(work.eventCutoff(), berlin.instantOf(QDate(2026, 10, 25), 0, 0));

    work.setActive(true);
    clock.advanceTo(berlin.instantOf(QDate(2026, 10, 27), 0, 0));
    EXPECT_EQ(work.eventCutoff(), berlin.instantOf(QDate(2026, 10, 26), 0, 0));
}

// --- Minute timeline --------------------------------------------------------

TEST_F(RemindersScreenTest, RebuildsAtEachMinuteBoundaryOnlyWhileShown)
{
    clock.jumpWallClock(at(15, 8, 59).addSecs(20));
    stored(QStringLiteral("Drink water"), ReminderKind::Work, { 9, 0 }, 60);
    auto work = screen();
    work->setActive(true);
    QSignalSpy changed(work.get(), &RemindersScreenPresentation::changed);
    clock.advance(39s);
    EXPECT_EQ(changed.count(), 0);
    clock.advance(1s);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(work->now(), at(15, 9));

    work->setActive(false);
    clock.advance(10min);
    EXPECT_EQ(changed.count(), 1) << "a hidden screen does not wake";
}

// --- Goal line --------------------------------------------------------------

TEST_F(RemindersScreenTest, GoalIsSetTickedEditedAndCleared)
{
    auto work = screen();
    EXPECT_FALSE(work->hasGoal());
    EXPECT_FALSE(work->quoteText().isEmpty());

    work->saveGoal(QStringLiteral("  Ship the release \n"));
    EXPECT_TRUE(work->hasGoal());
    EXPECT_EQ(work->goalText(), QStringLiteral("Ship the release"));

    work->toggleGoal();
    EXPECT_TRUE(work->goalDone());
    work->saveGoal(work->goalText());
    EXPECT_FALSE(work->goalDone()) << "saving an edited goal makes it not done";

    work->saveGoal(QString(130, u'x'));
    EXPECT_EQ(work->goalText().size(), 120);

    work->saveGoal(QStringLiteral(" \t"));
    EXPECT_FALSE(work->hasGoal());
    EXPECT_FALSE(settings.dailyGoal().has_value());

    work->saveGoal(QStringLiteral("Walk"));
    work->clearGoal();
    EXPECT_FALSE(settings.dailyGoal().has_value());
}

TEST_F(RemindersScreenTest, GoalOfYesterdayShowsTheQuote)
{
    auto work = screen();
    work->saveGoal(QStringLiteral("Walk"));
    clock.jumpWallClock(at(16, 9));
    work->refresh();
    EXPECT_FALSE(work->hasGoal());
    EXPECT_TRUE(settings.dailyGoal().has_value()) << "kept until the next goal replaces it";
}

// --- Chip -------------------------------------------------------------------

TEST_F(RemindersScreenTest, ChipNamesTheWorkingHoursForBothKinds)
{
    auto work = screen();
    auto personal = screen(ReminderKind::Private);
    EXPECT_EQ(work->chipLabel(), QStringLiteral("Working hours"));
    EXPECT_EQ(personal->chipLabel(), QStringLiteral("Outside working hours"));
    EXPECT_EQ(work->chipValue(), QStringLiteral("Mon–Fri · 9:00 AM–5:00 PM"));
    EXPECT_EQ(personal->chipValue(), work->chipValue());
    EXPECT_EQ(personal->chipAccessibleText(),
        QStringLiteral("Fires outside working hours (Mon–Fri, 9:00 AM–5:00 PM)"));

    QSignalSpy settingsRequested(work.get(), &RemindersScreenPresentation::settingsRequested);
    work->changeWorkingHours();
    EXPECT_EQ(settings.settingsPane(), SettingsPane::WorkingHours);
    EXPECT_EQ(settingsRequested.count(), 1);
}

// --- Editor overlay ---------------------------------------------------------

TEST_F(RemindersScreenTest, OpeningHidesTheCardAndNewOpensOnlyWithoutAnEditor)
{
    Reminder *stretch = stored(QStringLiteral("Stretch"));
    auto work = screen();
    work->grid()->reportCardFrame(stretch->id(), QRectF(28, 300, 250, 152));
    work->grid()->open(stretch->id());
    EXPECT_TRUE(work->editorOpen());
    EXPECT_EQ(work->editingId(), stretch->id());
    EXPECT_EQ(work->source(), QRectF(28, 300, 250, 152));
    EXPECT_TRUE(work->grid()->card(stretch->id())->hidden());

    work->openNew();
    EXPECT_EQ(work->editingId(), stretch->id()) << "Ctrl+N while the editor is open does nothing";

    work->discardChanges();
    EXPECT_FALSE(work->grid()->card(stretch->id())->hidden());
}

TEST_F(RemindersScreenTest, CancelAsksOnlyForUnsavedChangesAndKeepsTheGuard)
{
    auto work = screen();
    work->openNew();
    work->setEditorDirty(true);
    EXPECT_TRUE(guard.isDirty());

    work->cancelEditing();
    EXPECT_TRUE(work->isConfirmingDiscard());
    EXPECT_TRUE(work->editorOpen());
    work->keepEditing();
    EXPECT_FALSE(work->isConfirmingDiscard());
    EXPECT_TRUE(guard.isDirty());

    work->cancelEditing();
    work->discardChanges();
    EXPECT_FALSE(work->editorOpen());
    EXPECT_FALSE(guard.isDirty());

    work->openNew();
    work->cancelEditing();
    EXPECT_FALSE(work->editorOpen()) << "a clean draft closes without a question";
}

TEST_F(RemindersScreenTest, ScreenGoingAwayClearsTheGuardAndTheEditor)
{
    auto work = screen();
    work->setActive(true);
    work->openNew();
    work->setEditorDirty(true);
    work->setActive(false);
    EXPECT_FALSE(work->editorOpen());
    EXPECT_FALSE(guard.isDirty());
}

TEST_F(RemindersScreenTest, FailedSaveKeepsTheEditorAndSaysWhy)
{
    auto work = screen();
    work->openNew();
    work->setEditorDirty(true);
    work->editorSaveFailed(QStringLiteral("disk full"));
    EXPECT_TRUE(work->editorOpen());
    EXPECT_TRUE(guard.isDirty());
    EXPECT_TRUE(work->errorText().contains(QStringLiteral("disk full")));

    work->editorSaved();
    EXPECT_FALSE(work->editorOpen());
    EXPECT_FALSE(guard.isDirty());
}

TEST_F(RemindersScreenTest, DeleteAfterConfirmationRemovesFromTheStore)
{
    Reminder *stretch = stored(QStringLiteral("Stretch"));
    stored(QStringLiteral("Drink water"));
    const qint64 id = stretch->id();
    auto work = screen();
    work->open(id);
    work->requestDelete(id);
    EXPECT_TRUE(work->isConfirmingDelete());
    EXPECT_EQ(work->pendingDeletionTitle(), QStringLiteral("Stretch"));

    work->cancelDelete();
    EXPECT_EQ(raw("SELECT COUNT(*) FROM reminders"), QStringLiteral("2"));

    work->requestDelete(id);
    EXPECT_TRUE(work->confirmDelete());
    EXPECT_FALSE(work->editorOpen());
    EXPECT_EQ(raw("SELECT COUNT(*) FROM reminders"), QStringLiteral("1")) << "read on a second connection";
    EXPECT_EQ(work->grid()->cards().size(), 1);
}

TEST_F(RemindersScreenTest, RefusedDeleteKeepsTheCardAndTheEditor)
{
    Reminder *stretch = stored(QStringLiteral("Stretch"));
    const qint64 id = stretch->id();
    {
        RawConnection connection(folder.storeFile());
        ASSERT_TRUE(connection.exec("CREATE TRIGGER keep BEFORE DELETE ON reminders "
                                    "BEGIN SELECT RAISE(ABORT, 'kept'); END;"));
    }
    auto work = screen();
    work->open(id);
    work->requestDelete(id);
    EXPECT_FALSE(work->confirmDelete());
    EXPECT_TRUE(work->editorOpen());
    EXPECT_FALSE(work->errorText().isEmpty());
    EXPECT_EQ(work->grid()->cards().size(), 1);
    EXPECT_EQ(raw("SELECT COUNT(*) FROM reminders"), QStringLiteral("1"));
}

} // namespace

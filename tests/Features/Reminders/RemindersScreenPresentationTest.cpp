/*
 * Tests the screen for one kind of reminders. It covers the header texts (greeting, caption and
 * today's summary), the day timeline that is rebuilt at minute boundaries only while the screen is
 * active, how a store save reaches only the cards and parts it touches, the daily goal and the
 * working-hours chip. It also covers the editor overlay, which opens a copy of a reminder, follows
 * unsaved changes through the editor guard, saves, asks before deleting, and frees the editors
 * that closed. Each screen is built from a Dependencies bundle over the fixture's store and clock
 * plus the settings, guard and fake account here.
 */
#include "Features/Reminders/RemindersScreenPresentation.h"
#include "Features/Editor/DayPreviewPresentation.h"
#include "Features/Editor/ReminderDraft.h"
#include "Features/Editor/ReminderEditorPresentation.h"
#include "Features/Main/EditorGuard.h"
#include "Features/Reminders/DayTimelinePresentation.h"
#include "Features/Reminders/ReminderCardPresentation.h"
#include "Features/Reminders/RemindersGridPresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "ReminderCardsFixture.h"
#include "Support/FakeUserAccount.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace {

class RemindersScreenTest : public ReminderCardsFixture
{
protected:
    QTemporaryDir dir;
    // The defaults file lives in a temporary folder, so settings written by a test go away with
    // it.
    DefaultsStore defaults { dir.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { defaults };
    // The name has leading and doubled spaces, so the greeting must pick the first name out of
    // them.
    FakeUserAccount account { QStringLiteral("  Ada   Lovelace") };
    EditorGuard guard;

    std::unique_ptr<RemindersScreenPresentation> screen(ReminderKind kind = ReminderKind::Work)
    {
        // The calendar is handed over as a function returning the fixture's UTC calendar.
        RemindersScreenPresentation::Dependencies dependencies { &context, &settings, &clock, &clock, &guard,
            &account, [this] { return calendar; }, nullptr, {} };
        return std::make_unique<RemindersScreenPresentation>(kind, dependencies);
    }

    void answered(Reminder *reminder, const QDateTime &fireDate, ReminderEvent::Outcome outcome)
    {
        // Records an answer 30 seconds after the alert fired and saves it at once, as an answered
        // alert would be.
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
    // At 10:00 it is morning, and only the first word of the trimmed account name is used.
    EXPECT_EQ(work->greeting(), QStringLiteral("Good morning, Ada"));
    EXPECT_EQ(work->caption(), QStringLiteral("Work reminders"));

    // A name of only spaces drops the name and the comma. refresh() is needed for the screen to
    // read the account again.
    account.name = QStringLiteral("   ");
    work->refresh();
    EXPECT_EQ(work->greeting(), QStringLiteral("Good morning"));
}

TEST_F(RemindersScreenTest, SummaryBeforeTheFirstAlertIsCapitalisedWithoutCount)
{
    // At 8:30 nothing has fired yet today, so the summary has no count and begins with a capital
    // Next.
    clock.jumpWallClock(at(15, 8, 30));
    stored(QStringLiteral("Drink water"), ReminderKind::Work, { 9, 0 }, 60);
    auto work = screen();
    EXPECT_EQ(work->summary(), QStringLiteral("Next Drink water at 9:00 AM"));
    EXPECT_TRUE(work->summaryCount().isEmpty());
}

TEST_F(RemindersScreenTest, SummaryCountsAnsweredAndNamesEveryMemberOfTheNextDot)
{
    // At 10:40, Stretch (9:00 hourly) has fired at 9:00 and 10:00, one done and one expired, which
    // makes 1 of 2. Its next alert at 11:00 is also Drink water's first, so both are named.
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
    // The only reminder switched off gives the all-off text, even though it was answered today.
    stretch->setIsOn(false);
    ASSERT_TRUE(context.save());
    auto work = screen();
    EXPECT_EQ(work->summary(), QStringLiteral("All reminders are off"));
}

TEST_F(RemindersScreenTest, DayOffHasNoSpanAndNothingMoreToday)
{
    // No work reminder fires on a Saturday with the default Mon–Fri hours, so there is no span and
    // nothing left.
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
    // The kind is changed through its raw string after the three answers were saved as work
    // events.
    stretch->setKindRaw(QStringLiteral("private"));
    ASSERT_TRUE(context.save());

    auto personal = screen(ReminderKind::Private);
    // Every 30 minutes from 9:00, by 10:10 it has fired at 9:00, 9:30 and 10:00, all three
    // answered done.
    EXPECT_EQ(personal->summaryCount(), QStringLiteral("3 of 3 done today"));
    auto work = screen(ReminderKind::Work);
    EXPECT_FALSE(work->hasReminders());
}

// The events read reach back to the start of the previous calendar day, also
// when that day was 25 hours long, and move on with the day.
TEST_F(RemindersScreenTest, EventCutoffIsThePreviousCalendarDayAndFollowsTheDay)
{
    const Calendar berlin = Calendar::forZone(QStringLiteral("Europe/Berlin"));
    // It is 00:30 on 26 October in Berlin. Midnight of the 25-hour day before lies 25.5 hours
    // back, so taking away a fixed 24 hours would miss it.
    clock.jumpWallClock(berlin.instantOf(QDate(2026, 10, 26), 0, 30));
    RemindersScreenPresentation::Dependencies dependencies { &context, &settings, &clock, &clock, &guard,
        &account, [berlin] { return berlin; }, nullptr, {} };
    RemindersScreenPresentation work(ReminderKind::Work, dependencies);
    EXPECT_EQ(work.eventCutoff(), berlin.instantOf(QDate(2026, 10, 25), 0, 0));

    // Only an active screen follows the clock, so it must be active for the cutoff to move with
    // midnight.
    work.setActive(true);
    clock.advanceTo(berlin.instantOf(QDate(2026, 10, 27), 0, 0));
    EXPECT_EQ(work.eventCutoff(), berlin.instantOf(QDate(2026, 10, 26), 0, 0));
}

// --- Minute timeline --------------------------------------------------------

TEST_F(RemindersScreenTest, RebuildsAtEachMinuteBoundaryOnlyWhileShown)
{
    // The clock starts at 8:59:20. Adding 39 s reaches 8:59:59 with no signal; one more second
    // crosses 9:00 and rebuilds once.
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

    // Once inactive, the screen does not wake even for ten minute boundaries.
    work->setActive(false);
    clock.advance(10min);
    EXPECT_EQ(changed.count(), 1) << "a hidden screen does not wake";
}

// Switching back to a screen within the minute its day was built for keeps
// that day: a dense day has hundreds of alerts. A new minute, a save or a
// change of working hours while it was hidden has it built again.
TEST_F(RemindersScreenTest, DayIsBuiltOncePerMinuteNotAtEachShow)
{
    clock.jumpWallClock(at(15, 10, 0).addSecs(5));
    Reminder *water = stored(QStringLiteral("Drink water"), ReminderKind::Work, { 9, 0 }, 30);
    auto work = screen();
    QSignalSpy built(work->timeline(), &DayTimelinePresentation::changed);
    QSignalSpy changed(work.get(), &RemindersScreenPresentation::changed);
    const auto shown = [&] {
        work->setActive(false);
        work->setActive(true);
    };

    // Made active at 10:00:05, the minute its day was built for, so showing it again signals
    // nothing.
    work->setActive(true);
    shown();
    clock.advance(30s);
    shown();
    EXPECT_EQ(changed.count(), 0) << "shown three times within the minute it was built";
    EXPECT_EQ(built.count(), 0);

    clock.advance(25s); // 10:01:00, shown: the screen's own minute
    // While active, the screen rebuilds by itself at the boundary, and showing it again in that
    // minute changes nothing.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(work->now(), at(15, 10, 1));
    shown();
    EXPECT_EQ(changed.count(), 1);

    // Hidden at 10:01:00, it sleeps through 10:02:00 and catches up only when shown again.
    work->setActive(false);
    clock.advance(60s);
    EXPECT_EQ(changed.count(), 1) << "hidden, it does not wake";
    work->setActive(true);
    EXPECT_EQ(changed.count(), 2) << "a minute went by while hidden";
    EXPECT_EQ(work->now(), at(15, 10, 2));

    work->setActive(false);
    answered(water, at(15, 10), ReminderEvent::Outcome::Done);
    QCoreApplication::sendPostedEvents(); // the store tells of its save
    EXPECT_EQ(changed.count(), 2);
    // The save happened while the screen was hidden; it is picked up when the screen is shown, and
    // the new day holds the done answer.
    work->setActive(true);
    EXPECT_EQ(changed.count(), 3) << "an answer was saved while hidden";
    EXPECT_EQ(work->day().done(), 1);

    work->setActive(false);
    // The new hours start at 8:00, which the rebuilt span shows.
    settings.setWorkingHours(WorkingHours { TimeOfDay { 8, 0 }, TimeOfDay { 18, 0 }, { 2, 3, 4, 5, 6 } });
    work->setActive(true);
    EXPECT_EQ(changed.count(), 4) << "the working hours changed while hidden";
    EXPECT_EQ(work->day().span->start, at(15, 8));
    shown();
    EXPECT_EQ(changed.count(), 4);
}

// --- Following the store -----------------------------------------------------

// A save tells the screen nothing of what changed: it reads what can have,
// and passes on only that. A thousand cards are not worked out again for one
// answer.
TEST_F(RemindersScreenTest, ASaveReworksOnlyWhatItChanged)
{
    // At 10:40 both work reminders have fired already today, and the spies below start from a
    // settled screen.
    clock.jumpWallClock(at(15, 10, 40));
    Reminder *stretch = stored(QStringLiteral("Stretch"), ReminderKind::Work, { 9, 0 }, 60);
    Reminder *water = stored(QStringLiteral("Drink water"), ReminderKind::Work, { 9, 30 }, 60);
    auto work = screen();
    work->setActive(true);
    ReminderCardPresentation *stretchCard = work->grid()->card(stretch->id());
    ReminderCardPresentation *waterCard = work->grid()->card(water->id());
    QSignalSpy header(work.get(), &RemindersScreenPresentation::changed);
    QSignalSpy timeline(work->timeline(), &DayTimelinePresentation::changed);
    QSignalSpy stretchChanged(stretchCard, &ReminderCardPresentation::changed);
    QSignalSpy waterChanged(waterCard, &ReminderCardPresentation::changed);

    // Nothing of this kind: a reminder of the other kind and its answer.
    Reminder *home = stored(QStringLiteral("Water plants"), ReminderKind::Private);
    // A private reminder and its answer are saved while the work screen listens. Once the posted
    // events are handled, none of its spies has fired.
    answered(home, at(15, 9), ReminderEvent::Outcome::Done);
    QCoreApplication::processEvents();
    EXPECT_EQ(header.count(), 0);
    EXPECT_EQ(timeline.count(), 0);
    EXPECT_EQ(stretchChanged.count(), 0);
    EXPECT_EQ(waterChanged.count(), 0);

    // An answer moves its own card, the summary and the timeline.
    answered(stretch, at(15, 10), ReminderEvent::Outcome::Done);
    // The answer to Stretch reaches its card, the header and the timeline once each.
    QCoreApplication::processEvents();
    EXPECT_EQ(stretchChanged.count(), 1);
    EXPECT_EQ(stretchCard->countText(), QStringLiteral("1 of 1"));
    // Drink water has no new answer, so its card is not signalled.
    EXPECT_EQ(waterChanged.count(), 0);
    EXPECT_EQ(header.count(), 1);
    EXPECT_EQ(work->summaryCount(), QStringLiteral("1 of 1 done today"));
    EXPECT_EQ(timeline.count(), 1);

    // A new reminder of the kind brings its card; the others stay as they are.
    stored(QStringLiteral("Walk"), ReminderKind::Work, { 11, 0 }, 60);
    // A new work reminder adds a third card; the existing cards are not signalled.
    QCoreApplication::processEvents();
    EXPECT_EQ(work->grid()->count(), 3);
    EXPECT_EQ(stretchChanged.count(), 1);
    EXPECT_EQ(waterChanged.count(), 0);
}

// At a new minute every card's ring moves on, but only the cards something
// shows are worked out; the rest wait until they are read.
TEST_F(RemindersScreenTest, AMinuteReworksOnlyTheCardsShown)
{
    clock.jumpWallClock(at(15, 10, 40).addSecs(30));
    stored(QStringLiteral("Stretch"), ReminderKind::Work, { 9, 0 }, 60);
    stored(QStringLiteral("Drink water"), ReminderKind::Work, { 9, 30 }, 60);
    auto work = screen();
    work->setActive(true);
    // Nothing but the spy below tells the two cards apart: one listens to the first card's changed
    // signal and none to the second.
    ReminderCardPresentation *shown = work->grid()->cardAt(0);
    ReminderCardPresentation *away = work->grid()->cardAt(1);
    const double before = shown->progress();
    QSignalSpy shownChanged(shown, &ReminderCardPresentation::changed);
    // Reading the second card brings it up to date now, so its staleness afterwards comes only
    // from the minute.
    away->progress();
    EXPECT_FALSE(away->isStale());

    // 30 s from 10:40:30 reaches 10:41:00.
    clock.advance(30s);
    EXPECT_EQ(work->now(), at(15, 10, 41));
    EXPECT_EQ(shownChanged.count(), 1);
    EXPECT_GT(shown->progress(), before);
    EXPECT_TRUE(away->isStale());
    // Reading a stale card works it out for the current minute.
    EXPECT_EQ(away->now(), at(15, 10, 41)) << "read, it shows the minute it is";
}

// --- Goal line --------------------------------------------------------------

TEST_F(RemindersScreenTest, GoalIsSetTickedEditedAndCleared)
{
    auto work = screen();
    EXPECT_FALSE(work->hasGoal());
    // With no goal set, a quote is shown in its place.
    EXPECT_FALSE(work->quoteText().isEmpty());

    // Spaces and the newline around the text are trimmed before it is kept.
    work->saveGoal(QStringLiteral("  Ship the release \n"));
    EXPECT_TRUE(work->hasGoal());
    EXPECT_EQ(work->goalText(), QStringLiteral("Ship the release"));

    work->toggleGoal();
    EXPECT_TRUE(work->goalDone());
    // Saving the same text again still clears the tick.
    work->saveGoal(work->goalText());
    EXPECT_FALSE(work->goalDone()) << "saving an edited goal makes it not done";

    // 130 characters are cut to 120.
    work->saveGoal(QString(130, u'x'));
    EXPECT_EQ(work->goalText().size(), 120);

    // Whitespace only counts as no goal and removes it from settings as well.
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
    // At 9:00 the next day the saved goal belongs to yesterday, so the screen shows none.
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
    // Both kinds show the same hours; only the label and the accessible text differ.
    EXPECT_EQ(personal->chipValue(), work->chipValue());
    EXPECT_EQ(personal->chipAccessibleText(),
        QStringLiteral("Fires outside working hours (Mon–Fri, 9:00 AM–5:00 PM)"));

    QSignalSpy settingsRequested(work.get(), &RemindersScreenPresentation::settingsRequested);
    // Changing the hours both selects the working-hours pane in settings and asks for the settings
    // screen.
    work->changeWorkingHours();
    EXPECT_EQ(settings.settingsPane(), SettingsPane::WorkingHours);
    EXPECT_EQ(settingsRequested.count(), 1);
}

// --- Editor overlay ---------------------------------------------------------

class RemindersOverlayTest : public RemindersScreenTest
{
protected:
    QList<AlertPreview> previews;

    std::unique_ptr<RemindersScreenPresentation> overlayScreen(ReminderKind kind = ReminderKind::Work)
    {
        RemindersScreenPresentation::Dependencies dependencies { &context, &settings, &clock, &clock, &guard,
            &account, [this] { return calendar; }, nullptr, {} };
        // Previews are caught in the list instead of being shown in a window.
        dependencies.previewAlert = [this](const AlertPreview &preview) { previews << preview; };
        return std::make_unique<RemindersScreenPresentation>(kind, dependencies);
    }

    // Adds a trigger to the store file that aborts the named operation on reminders with the
    // message kept, so a save fails with a reason the test can find.
    void refuse(const char *operation)
    {
        RawConnection connection(folder.storeFile());
        ASSERT_TRUE(connection.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON reminders "
                                                   "BEGIN SELECT RAISE(ABORT, 'kept'); END;")
                                        .arg(QString::fromLatin1(operation))
                                        .toUtf8()
                                        .constData()));
    }
};

TEST_F(RemindersOverlayTest, CardOpensACopyOfItsReminderAndHidesTheCard)
{
    Reminder *stretch = stored(QStringLiteral("Stretch"));
    auto work = overlayScreen();
    // The frame is reported before opening; it becomes the source the editor grows from.
    work->grid()->reportCardFrame(stretch->id(), QRectF(28, 300, 250, 152));
    work->grid()->open(stretch->id());
    ASSERT_TRUE(work->editor());
    EXPECT_EQ(work->draft()->title(), QStringLiteral("Stretch"));
    // The draft is a copy whose original is the stored reminder itself.
    EXPECT_EQ(work->draft()->original(), stretch);
    EXPECT_FALSE(work->editor()->isNew());
    EXPECT_EQ(work->source(), QRectF(28, 300, 250, 152));
    EXPECT_TRUE(work->grid()->card(stretch->id())->hidden());

    ReminderEditorPresentation *first = work->editor();
    // Opening a new editor while one is open keeps the first.
    work->openNew();
    EXPECT_EQ(work->editor(), first) << "Ctrl+N while the editor is open does nothing";

    first->cancel();
    EXPECT_FALSE(work->editorOpen());
    // After cancel the closed editor is still the one shown, so it can shrink back into the same
    // frame, and its card is shown again.
    EXPECT_EQ(work->shownEditor(), first) << "it still shrinks back into its card";
    EXPECT_EQ(work->source(), QRectF(28, 300, 250, 152));
    EXPECT_FALSE(work->grid()->card(stretch->id())->hidden());
}

TEST_F(RemindersOverlayTest, NewReminderIsOfTheScreensKindFromTheTile)
{
    WorkingHours hours;
    hours.start = { 8, 30 };
    // Only the start is changed, to 8:30; a new draft begins at that time.
    settings.setWorkingHours(hours);
    auto personal = overlayScreen(ReminderKind::Private);
    personal->openNew();
    ASSERT_TRUE(personal->editor());
    EXPECT_EQ(personal->draft()->kind(), ReminderKind::Private);
    EXPECT_EQ(personal->draft()->start(), (TimeOfDay { 8, 30 }));
    EXPECT_TRUE(personal->editor()->isNew());
    // No tile frame has been reported, so the source rectangle is null.
    EXPECT_TRUE(personal->source().isNull()) << "no tile reported yet: the editor scales in";
    personal->close();

    personal->grid()->reportNewTileFrame(QRectF(40, 500, 250, 152));
    // Emitting createRequested on the empty presentation opens an editor too, now growing from the
    // reported tile.
    personal->empty()->createRequested();
    ASSERT_TRUE(personal->editor());
    EXPECT_EQ(personal->source(), QRectF(40, 500, 250, 152));
}

TEST_F(RemindersOverlayTest, GuardFollowsTheDraftAndClearsOnClose)
{
    stored(QStringLiteral("Stretch"));
    auto work = overlayScreen();
    // The reminder is opened through the id its card carries.
    work->open(work->grid()->cards().first()->reminderId());
    EXPECT_FALSE(guard.isDirty());

    work->draft()->setTitle(QStringLiteral("Stretch more"));
    EXPECT_TRUE(guard.isDirty());
    EXPECT_TRUE(work->editorDirty());
    work->draft()->setTitle(QStringLiteral("Stretch"));
    // Dirtiness compares the draft with its original, not whether a setter ran.
    EXPECT_FALSE(guard.isDirty()) << "changed back is clean";

    work->draft()->setIntervalMinutes(45);
    EXPECT_TRUE(guard.isDirty());
    work->close();
    EXPECT_FALSE(guard.isDirty());
}

TEST_F(RemindersOverlayTest, OnlyTheDimLayerAsksBeforeChangesGo)
{
    Reminder *stretch = stored(QStringLiteral("Stretch"));
    auto work = overlayScreen();
    work->open(stretch->id());
    // A clean draft closes without asking.
    work->requestClose();
    EXPECT_FALSE(work->editorOpen()) << "a clean draft closes without a question";

    work->open(stretch->id());
    work->draft()->setTitle(QStringLiteral("Stretch more"));
    // A changed draft is not closed: the screen asks first.
    work->requestClose();
    EXPECT_TRUE(work->isConfirmingDiscard());
    work->keepEditing();
    ASSERT_TRUE(work->editorOpen());
    EXPECT_EQ(work->draft()->title(), QStringLiteral("Stretch more"));
    EXPECT_TRUE(guard.isDirty());

    // Asking again and discarding closes the editor and clears the guard.
    work->requestClose();
    work->discardChanges();
    EXPECT_FALSE(work->editorOpen());
    EXPECT_FALSE(guard.isDirty());

    // Cancel and Escape drop the changes at once.
    work->open(stretch->id());
    // Cancel drops the changes without asking, and the stored title stays.
    work->draft()->setTitle(QStringLiteral("Something else"));
    work->editor()->cancel();
    EXPECT_FALSE(work->editorOpen());
    EXPECT_FALSE(work->isConfirmingDiscard());
    EXPECT_FALSE(guard.isDirty());
    EXPECT_EQ(raw("SELECT title FROM reminders"), QStringLiteral("Stretch"));
}

TEST_F(RemindersOverlayTest, SaveStoresTheDraftAndAimsAtItsCard)
{
    Reminder *stretch = stored(QStringLiteral("Stretch"));
    auto work = overlayScreen();
    work->grid()->reportCardFrame(stretch->id(), QRectF(28, 300, 250, 152));
    work->grid()->reportNewTileFrame(QRectF(300, 300, 250, 152));
    work->open(stretch->id());
    // The title is saved trimmed.
    work->draft()->setTitle(QStringLiteral("  Stretch slowly "));
    work->editor()->save();
    EXPECT_FALSE(work->editorOpen());
    EXPECT_FALSE(guard.isDirty());
    EXPECT_EQ(raw("SELECT title FROM reminders"), QStringLiteral("Stretch slowly"));

    work->openNew();
    // A new draft with an empty title stays open.
    work->editor()->save();
    EXPECT_TRUE(work->editorOpen()) << "a draft without a name is not saved";
    work->draft()->setTitle(QStringLiteral("Drink water"));
    work->editor()->save();
    EXPECT_FALSE(work->editorOpen());
    EXPECT_EQ(raw("SELECT COUNT(*) FROM reminders WHERE isOn = 1"), QStringLiteral("2"));
    EXPECT_EQ(work->grid()->cards().size(), 2);
    // The new card has reported no frame yet, so the closing editor aims at the new tile's frame.
    EXPECT_EQ(work->source(), QRectF(300, 300, 250, 152)) << "the new card reported no frame yet";
}

TEST_F(RemindersOverlayTest, RefusedSaveKeepsTheEditorWithTheReason)
{
    Reminder *stretch = stored(QStringLiteral("Stretch"));
    // From here every update of a reminder aborts.
    refuse("UPDATE");
    auto work = overlayScreen();
    work->open(stretch->id());
    work->draft()->setTitle(QStringLiteral("Stretch slowly"));
    work->editor()->save();
    ASSERT_TRUE(work->editorOpen());
    // The editor's error carries the trigger's message.
    EXPECT_TRUE(work->editor()->errorText().contains(QStringLiteral("kept")));
    EXPECT_EQ(work->draft()->title(), QStringLiteral("Stretch slowly")) << "the user's values stay";
    EXPECT_TRUE(guard.isDirty());
    EXPECT_EQ(raw("SELECT title FROM reminders"), QStringLiteral("Stretch"));
    // The card keeps showing what the store holds, not what the draft says.
    EXPECT_EQ(work->grid()->cards().first()->title(), QStringLiteral("Stretch"));

    // Inserts abort too; the update trigger is still there.
    refuse("INSERT");
    work->close();
    work->openNew();
    work->draft()->setTitle(QStringLiteral("Drink water"));
    work->editor()->save();
    ASSERT_TRUE(work->editorOpen());
    EXPECT_FALSE(work->editor()->errorText().isEmpty());
    EXPECT_EQ(raw("SELECT COUNT(*) FROM reminders"), QStringLiteral("1"));
    EXPECT_EQ(work->grid()->cards().size(), 1);
}

TEST_F(RemindersOverlayTest, DeleteFromTheEditorAsksThenFadesOut)
{
    Reminder *stretch = stored(QStringLiteral("Stretch"));
    stored(QStringLiteral("Drink water"));
    const qint64 id = stretch->id();
    auto work = overlayScreen();
    work->grid()->reportCardFrame(id, QRectF(28, 300, 250, 152));
    work->open(id);
    // The draft is changed before deleting; after the deletion the guard is still clean.
    work->draft()->setDetails(QStringLiteral("Slowly."));
    work->editor()->remove();
    EXPECT_TRUE(work->isConfirmingDelete());
    // The question names the stored title, not one from the draft.
    EXPECT_EQ(work->pendingDeletionTitle(), QStringLiteral("Stretch"));
    work->cancelDelete();
    EXPECT_TRUE(work->editorOpen()) << "dismissing the question keeps the editor";
    EXPECT_EQ(raw("SELECT COUNT(*) FROM reminders"), QStringLiteral("2"));

    work->editor()->remove();
    // confirmDelete() returns true when the row is gone.
    EXPECT_TRUE(work->confirmDelete());
    EXPECT_FALSE(work->editorOpen());
    EXPECT_TRUE(work->closedByDeletion());
    EXPECT_TRUE(work->source().isNull()) << "nothing to shrink into";
    EXPECT_FALSE(guard.isDirty());
    EXPECT_EQ(raw("SELECT COUNT(*) FROM reminders"), QStringLiteral("1")) << "read on a second connection";
    EXPECT_EQ(work->grid()->cards().size(), 1);

    work->openNew();
    // A new reminder has no row, so remove raises no question.
    work->editor()->remove();
    EXPECT_FALSE(work->isConfirmingDelete()) << "a new reminder has nothing to delete";
    EXPECT_FALSE(work->closedByDeletion());
}

TEST_F(RemindersOverlayTest, RefusedDeleteKeepsTheEditorOrTheCard)
{
    Reminder *stretch = stored(QStringLiteral("Stretch"));
    const qint64 id = stretch->id();
    refuse("DELETE");
    auto work = overlayScreen();
    work->open(id);
    // Deleting through the screen while its editor is open puts the refusal into the editor.
    work->requestDelete(id);
    EXPECT_FALSE(work->confirmDelete());
    ASSERT_TRUE(work->editorOpen());
    EXPECT_FALSE(work->editor()->errorText().isEmpty());
    EXPECT_EQ(work->grid()->cards().size(), 1);

    work->close();
    // Deleting from a card with no editor open puts the error on the screen.
    work->grid()->requestDelete(id);
    EXPECT_FALSE(work->confirmDelete());
    EXPECT_FALSE(work->errorText().isEmpty()) << "no editor: the screen tells";
    EXPECT_EQ(work->grid()->cards().size(), 1);
    EXPECT_EQ(raw("SELECT COUNT(*) FROM reminders"), QStringLiteral("1"));
}

TEST_F(RemindersOverlayTest, EditorFollowsTheScreensDayAndPreviewsThroughTheWindow)
{
    auto personal = overlayScreen(ReminderKind::Private);
    // The screen is active so its minute updates reach the editor.
    personal->setActive(true);
    personal->openNew();
    personal->draft()->setTitle(QStringLiteral("Drink water"));
    personal->editor()->previewAlert();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews.first().title, QStringLiteral("Drink water"));

    // The reference day is midnight of the screen's day, 15 June.
    EXPECT_EQ(personal->editor()->dayPreview()->referenceDay(), at(15, 0));
    // 14 hours from 10:00 reach midnight of the 16th.
    clock.advance(std::chrono::hours(14));
    EXPECT_EQ(personal->editor()->dayPreview()->referenceDay(), at(16, 0))
        << "the screen's minute reaches it";
}

TEST_F(RemindersOverlayTest, EditorsThatClosedAreFreedAsTheNextOneOpens)
{
    Reminder *stretch = stored(QStringLiteral("Stretch"));
    auto work = overlayScreen();
    work->openNew();
    // QPointer becomes null once its object is deleted, which shows whether the editor was freed.
    const QPointer<ReminderEditorPresentation> first = work->editor();
    const QPointer<ReminderDraft> firstDraft = work->draft();
    work->close();

    // Each opening and closing leaves nothing behind but the one editor
    // still shrinking away.
    for (int round = 0; round < 3; ++round) {
        work->open(stretch->id());
        work->close();
        work->openNew();
        work->editor()->cancel();
    }
    // Closed editors are freed through deferred deletion, so posted deletes are run before
    // counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(firstDraft.isNull());
    // Only the editor still shrinking away and its draft remain as children.
    EXPECT_EQ(work->findChildren<ReminderEditorPresentation *>().size(), 1);
    EXPECT_EQ(work->findChildren<ReminderDraft *>().size(), 1);

    const QPointer<ReminderEditorPresentation> last = work->shownEditor();
    // Destroying the screen also frees the editor it still shows.
    work.reset();
    EXPECT_TRUE(last.isNull()) << "the screen owns the editor it still shows";
}

TEST_F(RemindersOverlayTest, ScreenGoingAwayClearsTheGuardAndTheEditor)
{
    auto work = overlayScreen();
    work->setActive(true);
    work->openNew();
    work->draft()->setTitle(QStringLiteral("Drink water"));
    EXPECT_TRUE(guard.isDirty());
    // Deactivating the screen closes the editor without saving and clears the guard.
    work->setActive(false);
    EXPECT_FALSE(work->editorOpen());
    EXPECT_FALSE(guard.isDirty());
    EXPECT_EQ(raw("SELECT COUNT(*) FROM reminders"), QStringLiteral("0")) << "the draft is not saved";
}

} // namespace

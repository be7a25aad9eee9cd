/*
 * Tests how LibraryAdd::insert turns planned reminders, taken from library templates or written by
 * hand, into stored reminders. Each test opens a fresh store through the fixture and calls insert
 * with working hours, the reminders already there and a fixed time. It then checks the returned
 * reminders and what a separate raw connection reads back. Start times are compared with
 * LibraryPlacement::start on the same inputs rather than with fixed times. A save failure is
 * forced by holding an exclusive lock from another connection, after which the context must hold
 * no pending changes.
 */
#include "Services/LibraryAdd.h"
#include "Domain/ExerciseAnimation.h"
#include "Domain/LibraryPlacement.h"
#include "Persistence/ModelContext.h"
#include "Persistence/StoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A fixed instant, so createdAt values and placements are the same on every run.
const QDateTime now = utc("2026-06-15T10:00:00Z");

// Returns the library template with this id, or a default-constructed one whose empty id callers
// check. The static keeps the returned reference valid after the call.
const ReminderTemplate &templateWithId(const QString &id)
{
    for (const ReminderTemplate &t : ReminderTemplate::library()) {
        if (t.id == id)
            return t;
    }
    static const ReminderTemplate none;
    return none;
}

// Members are initialized in declaration order, so the folder must come before the container it
// opens, and the container before the context taken from it.
class LibraryAddTest : public testing::Test
{
protected:
    StoreFolder folder;
    std::unique_ptr<ModelContainer> container = folder.open();
    ModelContext &context = container->mainContext();
    WorkingHours hours;

    // Counts rows through its own connection, so it sees only committed rows and not unsaved
    // changes in the context.
    int storedCount()
    {
        RawConnection raw(folder.storeFile());
        return raw.text("SELECT count(*) FROM reminders").toInt();
    }
};

TEST_F(LibraryAddTest, TemplateBecomesAStoredReminderAnotherConnectionReads)
{
    const ReminderTemplate &lookAway = templateWithId(QStringLiteral("look-away"));
    ASSERT_FALSE(lookAway.id.isEmpty());
    // An empty existing list means the template is placed as if no reminder were stored yet.
    const auto result
        = LibraryAdd::insert({ LibraryAdd::item(lookAway, ReminderKind::Private) }, hours, {}, context, now);
    ASSERT_TRUE(result.saved);
    ASSERT_EQ(result.reminders.size(), 1);
    const Reminder &added = *result.reminders.first();
    EXPECT_EQ(added.kind(), ReminderKind::Private);
    EXPECT_EQ(added.title(), lookAway.title);
    EXPECT_EQ(added.details(), lookAway.details);
    EXPECT_EQ(added.intervalMinutes(), lookAway.intervalMinutes);
    EXPECT_EQ(added.durationSeconds(), lookAway.durationSeconds);
    EXPECT_EQ(added.symbolName(), lookAway.systemImage);
    EXPECT_EQ(added.isBreakSuggestion(), lookAway.isBreak);
    EXPECT_EQ(added.skipsWhenAwayChoice(), std::nullopt);
    EXPECT_TRUE(added.isOn());
    EXPECT_EQ(added.createdAt(), now);
    EXPECT_EQ(added.start(),
        LibraryPlacement::start(
            lookAway.intervalMinutes, lookAway.startOffsetMinutes, ReminderKind::Private, hours, {}));

    // Reading through a second connection proves the row was committed; the kind is stored as the
    // text "private" and isOn as 1.
    RawConnection raw(folder.storeFile());
    EXPECT_EQ(raw.text("SELECT title || '|' || kindRaw || '|' || isOn FROM reminders"),
        lookAway.title + QStringLiteral("|private|1"));
}

TEST_F(LibraryAddTest, ItemsOfOneKindAvoidEachOtherAndKeepTheirOrder)
{
    PlannedReminder first { std::nullopt, QStringLiteral("Roll shoulders"), 30, std::nullopt,
        ReminderKind::Work, QString() };
    PlannedReminder second = first;
    second.title = QStringLiteral("Sip water");
    PlannedReminder privateOne = first;
    privateOne.kind = ReminderKind::Private;
    const auto result = LibraryAdd::insert({ first, second, privateOne }, hours, {}, context, now);
    ASSERT_TRUE(result.saved);
    ASSERT_EQ(result.reminders.size(), 3);
    const Reminder &a = *result.reminders[0];
    const Reminder &b = *result.reminders[1];
    const Reminder &c = *result.reminders[2];
    // Each later item is created one second after the one before it: now, now+1s, now+2s.
    EXPECT_EQ(b.createdAt(), now.addSecs(1));
    EXPECT_EQ(c.createdAt(), now.addSecs(2));
    EXPECT_NE(a.start(), b.start());
    // The second work item is placed with the first one's start and 30-minute interval as an
    // occupied slot.
    EXPECT_EQ(b.start(), LibraryPlacement::start(30, 0, ReminderKind::Work, hours, { { a.start(), 30 } }));
    // The private item is placed as if no work reminder existed.
    EXPECT_EQ(c.start(), LibraryPlacement::start(30, 0, ReminderKind::Private, hours, {}));
    // A custom item carries none of a template's values.
    EXPECT_EQ(a.details(), QString());
    EXPECT_EQ(a.symbolName(), std::nullopt);
    EXPECT_EQ(a.animationChoice(), std::nullopt);
    EXPECT_EQ(a.isBreakSuggestion(), std::nullopt);
    EXPECT_EQ(storedCount(), 3);
}

TEST_F(LibraryAddTest, SwitchedOffReminderBlocksNoSlot)
{
    PlannedReminder item { std::nullopt, QStringLiteral("Blink"), 30, std::nullopt, ReminderKind::Work,
        QString() };
    const auto off = LibraryAdd::insert({ item }, hours, {}, context, now);
    ASSERT_TRUE(off.saved);
    // The switched-off reminder is passed as existing, yet the new one gets the same start, so
    // reminders that are off are left out of the slots to avoid.
    off.reminders.first()->setIsOn(false);
    const auto again = LibraryAdd::insert({ item }, hours, off.reminders, context, now);
    ASSERT_TRUE(again.saved);
    EXPECT_EQ(again.reminders.first()->start(), off.reminders.first()->start());
}

TEST_F(LibraryAddTest, AnimationChoiceOnlyForExerciseTemplatesAndPlannedLengthWins)
{
    for (const ReminderTemplate &t : ReminderTemplate::library()) {
        PlannedReminder item = LibraryAdd::item(t, ReminderKind::Work);
        // Overriding the template's length checks that the planned 45 seconds is what gets stored.
        item.durationSeconds = 45;
        const auto result = LibraryAdd::insert({ item }, hours, {}, context, now);
        ASSERT_TRUE(result.saved);
        const Reminder &added = *result.reminders.first();
        // Only a template id that parses as an exercise animation is carried over as the animation
        // choice.
        const std::optional<QString> expected
            = ExerciseAnimations::fromRaw(t.id) ? std::optional<QString>(t.id) : std::nullopt;
        EXPECT_EQ(added.animationChoice(), expected) << t.id.toStdString();
        EXPECT_EQ(added.durationSeconds(), 45);
    }
}

TEST_F(LibraryAddTest, IntervalBelowOneIsStoredAndPlacedAsOne)
{
    // Both 0 and -30 minutes are stored as 1, and the second item is placed against the first
    // using LibraryPlacement::existing.
    PlannedReminder zero { std::nullopt, QString(), 0, std::nullopt, ReminderKind::Work, QString() };
    PlannedReminder negative = zero;
    negative.title = QStringLiteral("Negative");
    negative.intervalMinutes = -30;
    const auto result = LibraryAdd::insert({ zero, negative }, hours, {}, context, now);
    ASSERT_TRUE(result.saved);
    ASSERT_EQ(result.reminders.size(), 2);
    EXPECT_EQ(result.reminders[0]->intervalMinutes(), 1);
    EXPECT_EQ(result.reminders[0]->title(), QString()); // stored as given
    EXPECT_EQ(result.reminders[0]->start(), LibraryPlacement::start(1, 0, ReminderKind::Work, hours, {}));
    EXPECT_EQ(result.reminders[1]->intervalMinutes(), 1);
    EXPECT_EQ(result.reminders[1]->start(),
        LibraryPlacement::start(1, 0, ReminderKind::Work, hours,
            LibraryPlacement::existing({ result.reminders[0] }, ReminderKind::Work)));
}

TEST_F(LibraryAddTest, EmptyListSavesNothingAndSucceeds)
{
    const auto result = LibraryAdd::insert({}, hours, {}, context, now);
    EXPECT_TRUE(result.saved);
    EXPECT_TRUE(result.reminders.isEmpty());
    EXPECT_EQ(storedCount(), 0);
}

TEST_F(LibraryAddTest, FailedSaveIsReportedAndLeavesNothingHalfSaved)
{
    context.insert(makeReminder(QStringLiteral("Kept")));
    ASSERT_TRUE(context.save());
    const QList<PlannedReminder> items { LibraryAdd::item(
                                             templateWithId(QStringLiteral("look-away")), ReminderKind::Work),
        LibraryAdd::item(templateWithId(QStringLiteral("drink-water")), ReminderKind::Work) };
    {
        // Another process holds the store's write lock for the whole call.
        RawConnection blocker(folder.storeFile());
        // Another connection holds the write lock, so insert's save must fail while this block
        // runs.
        ASSERT_TRUE(blocker.exec("BEGIN EXCLUSIVE"));
        const auto result = LibraryAdd::insert(items, hours, {}, context, now);
        EXPECT_FALSE(result.saved);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_TRUE(result.reminders.isEmpty());
        blocker.exec("ROLLBACK");
    }
    // Nothing half saved: the context has no pending changes and keeps only "Kept".
    EXPECT_FALSE(context.hasChanges());
    EXPECT_EQ(context.reminderCount(), 1);
    EXPECT_EQ(storedCount(), 1);
    // The store works again once the lock is gone.
    EXPECT_TRUE(LibraryAdd::insert(items, hours, {}, context, now).saved);
    // One kept reminder plus the two new ones gives 3.
    EXPECT_EQ(storedCount(), 3);
}

TEST(LibraryAddKinds, ExactTitlesInWorkThenPrivateOrder)
{
    ReminderTemplate t;
    t.title = QStringLiteral("Drink water");
    EXPECT_TRUE(LibraryAdd::addedKinds(t, {}).isEmpty());
    const QSet<StarterPlanKey> both { { t.title, ReminderKind::Private }, { t.title, ReminderKind::Work } };
    // The result is Work then Private, whatever the order in the set.
    EXPECT_EQ(
        LibraryAdd::addedKinds(t, both), (QList<ReminderKind> { ReminderKind::Work, ReminderKind::Private }));
    // Titles must match exactly: a title that differs only in case counts as not added.
    EXPECT_TRUE(
        LibraryAdd::addedKinds(t, { { QStringLiteral("drink water"), ReminderKind::Work } }).isEmpty());
}

} // namespace

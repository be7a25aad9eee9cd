/*
 * Tests the grid of reminder cards. It covers how many columns fit a width and how wide each is,
 * one card per reminder kept across updates, hiding the card being edited, today's rows reaching
 * the cards, quick edits (duplicate, on and off) that save at once and leave only what the store
 * holds when refused, and the signals a card's actions send.
 */
#include "Features/Reminders/RemindersGridPresentation.h"
#include "Features/Reminders/ReminderCardsFixture.h"

#include <QSignalSpy>

namespace {

class RemindersGrid : public ReminderCardsFixture
{
protected:
    // The same manual clock fills both clock parameters, so a single advance moves both.
    RemindersGridPresentation grid { &context, clock, clock };

    // The grid works out days in the fixture's UTC calendar, the same one at() builds times with.
    RemindersGrid() { grid.setCalendar(calendar); }
};

TEST(RemindersGridLayout, AdaptiveColumns)
{
    struct Case
    {
        double width;
        int columns;
        double columnWidth;
    };
    // The spacing between columns is 12: two columns need 512 = 2 × 250 + 12. At 800 there are 3
    // columns with two gaps, so (800 − 24) / 3 ≈ 258.67 each. At 2000 there are 7 columns with six
    // gaps, so (2000 − 72) / 7.
    const Case cases[] = {
        { 200, 1, 200 }, // narrower than a column: one column of the width there is
        { 450, 1, 360 }, // one column never grows past 360
        { 511, 1, 360 },
        { 512, 2, 250 }, // two columns of 250 and the spacing
        { 800, 3, (800 - 24) / 3.0 },
        { 2000, 7, (2000 - 72) / 7.0 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RemindersGridPresentation::columnsFor(c.width), c.columns) << c.width;
        EXPECT_DOUBLE_EQ(RemindersGridPresentation::columnWidthFor(c.width), c.columnWidth) << c.width;
    }
    // A negative or infinite width still gives one column, never zero or a runaway count.
    EXPECT_EQ(RemindersGridPresentation::columnsFor(-1), 1);
    EXPECT_EQ(RemindersGridPresentation::columnsFor(qInf()), 1);
}

TEST_F(RemindersGrid, OneCardPerReminderKeptAcrossUpdatesAndTheEditedOneHidden)
{
    Reminder *a = stored(QStringLiteral("A"));
    Reminder *b = stored(QStringLiteral("B"));
    grid.setReminders({ a, b });
    ASSERT_EQ(grid.cards().size(), 2);
    ReminderCardPresentation *first = grid.cards().first();
    grid.setHiddenId(b->id());
    EXPECT_FALSE(grid.card(a->id())->hidden());
    EXPECT_TRUE(grid.card(b->id())->hidden());
    // Passing only a keeps the very same card object for a; b's card is dropped.
    grid.setReminders({ a });
    EXPECT_EQ(grid.cards(), QList<ReminderCardPresentation *> { first });
    // Id 0 hides no card.
    grid.setHiddenId(0);
    EXPECT_FALSE(first->hidden());
}

TEST_F(RemindersGrid, CardsGetTheirRowOfToday)
{
    Reminder *a = stored(QStringLiteral("A"));
    grid.setReminders({ a });
    TodayAlerts::Day day;
    // One done alert in a's row of the day makes its count 1 of 1.
    day.rows.insert(a->id(), TodayAlerts::Row { { TodayAlerts::State::Done } });
    grid.setDay(day);
    EXPECT_EQ(grid.card(a->id())->countText(), QStringLiteral("1 of 1"));
}

TEST_F(RemindersGrid, DuplicateOfASwitchedOffReminderIsSavedSwitchedOff)
{
    Reminder *a = stored(QStringLiteral("Stretch"), ReminderKind::Work, { 9, 0 }, 30, false);
    grid.setReminders({ a });
    // The copy is made five minutes after the original was stored.
    clock.advance(std::chrono::minutes(5));
    grid.duplicate(a->id());
    // Both rows named Stretch are off: the copy keeps the switched-off state of its original.
    EXPECT_EQ(
        raw("SELECT count(*) FROM reminders WHERE title = 'Stretch' AND isOn = 0"), QStringLiteral("2"));
    const QList<Reminder *> all = context.fetchReminders();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(grid.saveError(), QString());
}

TEST_F(RemindersGrid, TurnOnAndOffSavesAtOnce)
{
    Reminder *a = stored(QStringLiteral("Stretch"));
    grid.setReminders({ a });
    grid.toggle(a->id());
    EXPECT_EQ(raw("SELECT isOn FROM reminders"), QStringLiteral("0"));
    grid.toggle(a->id());
    EXPECT_EQ(raw("SELECT isOn FROM reminders"), QStringLiteral("1"));
}

TEST_F(RemindersGrid, RefusedQuickEditsLeaveNothingTheStoreDoesNotHold)
{
    Reminder *a = stored(QStringLiteral("Stretch"));
    grid.setReminders({ a });
    QSignalSpy error(&grid, &RemindersGridPresentation::saveErrorChanged);
    {
        RawConnection blocker(folder.storeFile());
        // Both the duplicate and the toggle are tried while this lock is held, so both saves fail.
        ASSERT_TRUE(blocker.exec("BEGIN EXCLUSIVE"));
        grid.duplicate(a->id());
        grid.toggle(a->id());
        blocker.exec("ROLLBACK");
    }
    EXPECT_GE(error.count(), 1);
    EXPECT_FALSE(grid.saveError().isEmpty());
    // Neither edit is left behind: one reminder in the context, its card still on, and one row,
    // on, in the file.
    EXPECT_EQ(context.reminderCount(), 1);
    EXPECT_TRUE(grid.card(a->id())->isOn());
    EXPECT_EQ(raw("SELECT count(*) || '|' || isOn FROM reminders"), QStringLiteral("1|1"));
    // The error stays until it is cleared on purpose.
    grid.clearSaveError();
    EXPECT_EQ(grid.saveError(), QString());
}

TEST_F(RemindersGrid, CallbacksCarryTheReminderAndDeleteDeletesNothing)
{
    Reminder *a = stored(QStringLiteral("Stretch"));
    grid.setReminders({ a });
    QSignalSpy hovered(&grid, &RemindersGridPresentation::hovered);
    QSignalSpy opened(&grid, &RemindersGridPresentation::openRequested);
    QSignalSpy deleting(&grid, &RemindersGridPresentation::deleteRequested);
    QSignalSpy frames(&grid, &RemindersGridPresentation::frameReported);
    grid.hover(a->id(), true);
    grid.hover(a->id(), false);
    // Hover carries the id while the pointer is in and 0 once it leaves.
    EXPECT_EQ(hovered.at(0).first().toLongLong(), a->id());
    EXPECT_EQ(hovered.at(1).first().toLongLong(), 0);
    grid.open(a->id());
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.first().first().value<Reminder *>(), a);
    // Asking to delete only sends deleteRequested; the reminder stays in the context.
    grid.requestDelete(a->id());
    EXPECT_EQ(deleting.count(), 1);
    EXPECT_EQ(context.reminderCount(), 1);
    grid.reportCardFrame(a->id(), QRectF(1, 2, 3, 4));
    grid.reportNewTileFrame(QRectF(5, 6, 7, 8));
    ASSERT_EQ(frames.count(), 2);
    // A card's frame is keyed by its reminder id, and the new tile has a key of its own. The
    // rectangle travels as the second argument.
    EXPECT_EQ(frames.at(0).first().value<CardFrameKey>(), CardFrameKey::reminder(a->id()));
    EXPECT_EQ(frames.at(1).first().value<CardFrameKey>(), CardFrameKey::newTile());
    EXPECT_EQ(frames.at(1).at(1).toRectF(), QRectF(5, 6, 7, 8));
}

} // namespace

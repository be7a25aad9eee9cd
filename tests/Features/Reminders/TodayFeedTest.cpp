/*
 * Checks how a work-kind TodayFeed follows the store: each read() takes the working hours and a
 * cutoff, and returns Moved flags saying whether it read everything again, whether the day's
 * items, the reminder list or the answers changed. The tests store reminders and answers through
 * the fixture's context, then read repeatedly and check the flags along with events(), added() and
 * reminders(). Answers are only taken in once, answers before the cutoff are dropped, and a failed
 * read keeps what was held and forces a full read next time.
 */
#include "Features/Reminders/TodayFeed.h"
#include "ReminderCardsFixture.h"

#include "Domain/Reminder.h"
#include "Support/UnreadableStoreTable.h"

#include <functional>

namespace {

class TodayFeedTest : public ReminderCardsFixture
{
protected:
    // Default working hours, passed as the window of every read unless a test builds another.
    const WorkingHours hours;
    TodayFeed work { ReminderKind::Work };

    // 14:00 on the fixture's day; answers fired before it are not held.
    QDateTime cutoff() const { return at(14, 0); }

    // Makes an answer stamped with the fixture clock's now, then inserts and saves it so the next
    // read can see it; a failing ASSERT here returns from this helper only.
    void answer(Reminder *reminder, const QDateTime &fireDate,
        ReminderEvent::Outcome outcome = ReminderEvent::Outcome::Done)
    {
        ReminderEvent event = ReminderEvent::make(*reminder, fireDate, outcome, clock.now());
        ASSERT_TRUE(context.insert(event));
        ASSERT_TRUE(context.save());
    }
};

TEST_F(TodayFeedTest, ASaveReadsOnlyTheAnswersWrittenSince)
{
    Reminder *stretch = stored(QStringLiteral("Stretch"));
    answer(stretch, at(15, 9));
    answer(stretch, at(15, 9, 30));
    // A feed's first read is a full one, so it reports reread and items and takes in both answers.
    const TodayFeed::Moved first = work.read(&context, hours, cutoff());
    EXPECT_TRUE(first.reread);
    EXPECT_TRUE(first.items);
    EXPECT_EQ(work.events().size(), 2);

    answer(stretch, at(15, 10), ReminderEvent::Outcome::Skipped);
    // Only the answer saved since the last read is taken in; the reminder itself is unchanged, so
    // items does not move.
    const TodayFeed::Moved second = work.read(&context, hours, cutoff());
    EXPECT_FALSE(second.reread);
    EXPECT_FALSE(second.items);
    EXPECT_TRUE(second.answers);
    ASSERT_EQ(work.added().size(), 1) << "the two answers read before are not read again";
    EXPECT_EQ(work.added().first().fireDate, at(15, 10));
    EXPECT_EQ(work.events().size(), 3);

    // With nothing saved between reads, no flag is set and added() is emptied, so it only ever
    // holds the latest read's new answers.
    const TodayFeed::Moved quiet = work.read(&context, hours, cutoff());
    EXPECT_FALSE(quiet.any());
    EXPECT_TRUE(work.added().isEmpty());
}

// What moves a reminder's part of the day, and what does not.
TEST_F(TodayFeedTest, ItemsMoveWithWhatTheDayShowsOfAReminder)
{
    Reminder *stretch = stored(QStringLiteral("Stretch"));
    work.read(&context, hours, cutoff());
    struct Case
    {
        const char *change;
        std::function<void()> apply;
        bool moves;
    };
    // Each change is applied to the same reminder in turn, saved and read; only changes to what
    // the day shows move the items, and none adds or removes a reminder.
    const Case cases[] = {
        { "a note", [&] { stretch->setDetails(QStringLiteral("Slowly.")); }, false },
        { "the title", [&] { stretch->setTitle(QStringLiteral("Stretch more")); }, true },
        { "the switch", [&] { stretch->setIsOn(false); }, true },
        { "the interval", [&] { stretch->setIntervalMinutes(45); }, true },
        { "the start", [&] { stretch->setStartMinute(15); }, true },
    };
    for (const Case &c : cases) {
        c.apply();
        ASSERT_TRUE(context.save());
        const TodayFeed::Moved moved = work.read(&context, hours, cutoff());
        EXPECT_EQ(moved.items, c.moves) << c.change;
        EXPECT_FALSE(moved.reminders) << c.change;
    }

    // Moving the start of the working hours to 10:00 moves the items with nothing saved.
    WorkingHours later = hours;
    later.start = { 10, 0 };
    EXPECT_TRUE(work.read(&context, later, cutoff()).items) << "the working hours are its window";

    // A new reminder of this kind sets both reminders and items, and is listed after the earlier
    // one.
    Reminder *walk = stored(QStringLiteral("Walk"));
    TodayFeed::Moved added = work.read(&context, later, cutoff());
    EXPECT_TRUE(added.reminders);
    EXPECT_TRUE(added.items);
    EXPECT_EQ(work.reminders(), (QList<Reminder *> { stretch, walk }));

    stored(QStringLiteral("Water"), ReminderKind::Private);
    EXPECT_FALSE(work.read(&context, later, cutoff()).any()) << "a reminder of the other kind";
}

// Answers of the other kind's reminders move nothing here but are kept: a
// reminder moved to this kind today brings its answers along.
TEST_F(TodayFeedTest, AnswersOfOtherRemindersAreKeptWithoutMovingAnything)
{
    stored(QStringLiteral("Stretch"));
    Reminder *water = stored(QStringLiteral("Water"), ReminderKind::Private);
    // Only the work reminder is in the feed, so the private reminder's answer sets no answers
    // flag, yet events() still keeps it.
    work.read(&context, hours, cutoff());
    answer(water, at(15, 9));
    const TodayFeed::Moved moved = work.read(&context, hours, cutoff());
    EXPECT_FALSE(moved.answers);
    EXPECT_EQ(work.events().size(), 1);

    // Turning the reminder into a work one moves the items, and its answer, held already, is not
    // added again.
    water->setKindRaw(QStringLiteral("work"));
    ASSERT_TRUE(context.save());
    EXPECT_TRUE(work.read(&context, hours, cutoff()).items);
    EXPECT_TRUE(work.contains(water->id()));
    EXPECT_EQ(work.events().size(), 1);
}

TEST_F(TodayFeedTest, AnswersBeforeTheCutoffGoAndACutoffSetBackReadsEverythingAgain)
{
    Reminder *stretch = stored(QStringLiteral("Stretch"));
    // The 14:09 answer is after the 14:00 cutoff, so both answers are held at first.
    answer(stretch, at(14, 9));
    answer(stretch, at(15, 9));
    work.read(&context, hours, cutoff());
    EXPECT_EQ(work.events().size(), 2);

    // Moving the cutoff to 15:00 drops the 14:09 answer without a full read.
    const TodayFeed::Moved next = work.read(&context, hours, at(15, 0));
    EXPECT_FALSE(next.reread);
    EXPECT_EQ(work.events().size(), 1) << "the day moved on";

    // A clock set back before the answers held.
    const TodayFeed::Moved back = work.read(&context, hours, cutoff());
    EXPECT_TRUE(back.reread);
    EXPECT_EQ(work.events().size(), 2);
}

// A read that fails keeps what was held: the cards do not vanish for a
// moment's trouble with the store, and the next read is made in full.
TEST_F(TodayFeedTest, AFailedReadKeepsWhatWasHeldAndIsMadeAgainInFull)
{
    // The 15:09 answer is read before the failures, and the 15:09:30 one is saved but not yet
    // read.
    Reminder *stretch = stored(QStringLiteral("Stretch"));
    answer(stretch, at(15, 9));
    work.read(&context, hours, cutoff());
    answer(stretch, at(15, 9, 30));
    for (const char *table : { "reminders", "reminder_events" }) {
        {
            // While this guard lives, the named table cannot be read, so the read fails; it is
            // rebuilt each time round so each table fails alone.
            UnreadableStoreTable unreadable(folder.storeFile(), table);
            ASSERT_TRUE(unreadable.isHidden());
            const TodayFeed::Moved failed = work.read(&context, hours, cutoff());
            EXPECT_FALSE(failed.reminders) << table;
            EXPECT_FALSE(failed.items) << table;
            EXPECT_EQ(work.reminders(), QList<Reminder *> { stretch }) << table;
            EXPECT_FALSE(work.isRead()) << table;
        }
        // Once the guard is gone, the read is a full one and brings back both answers, the one
        // saved before the failure as well.
        const TodayFeed::Moved again = work.read(&context, hours, cutoff());
        EXPECT_TRUE(again.reread) << table;
        EXPECT_EQ(work.events().size(), 2) << table;
    }
}

} // namespace

/*
 * Tests the screen a kind shows when it has no reminders. It covers the symbol and the three
 * popular starters, the one-line summary of a template, adding a starter as a stored reminder of
 * the screen's kind, an add refused while the store is locked, and the two signals that ask the
 * screen to browse the library or create a reminder.
 */
#include "Features/Reminders/RemindersEmptyPresentation.h"
#include "Domain/LibraryPlacement.h"
#include "Features/Reminders/ReminderCardsFixture.h"

#include <QSignalSpy>

namespace {

class RemindersEmpty : public ReminderCardsFixture
{
};

// Keeps the order popularTemplates() gives, so comparing these lists checks the order as well as
// the names.
QStringList titles(const RemindersEmptyPresentation &empty)
{
    QStringList result;
    for (const ReminderTemplate &t : empty.popularTemplates())
        result << t.title;
    return result;
}

TEST_F(RemindersEmpty, EachKindHasItsOwnSymbolAndTheSamePopularStarters)
{
    RemindersEmptyPresentation work(ReminderKind::Work, &context, clock);
    RemindersEmptyPresentation home(ReminderKind::Private, &context, clock);
    EXPECT_EQ(work.symbol(), QStringLiteral("briefcase"));
    EXPECT_EQ(home.symbol(), QStringLiteral("house"));
    EXPECT_FALSE(work.isPrivate());
    EXPECT_TRUE(home.isPrivate());
    EXPECT_EQ(titles(work), (QStringList { "Look away", "Stand up and stretch", "Drink water" }));
    EXPECT_EQ(titles(home), titles(work));
}

TEST_F(RemindersEmpty, SummaryJoinsIntervalAndBreakLength)
{
    ReminderTemplate t;
    t.intervalMinutes = 20;
    t.durationSeconds = 20;
    EXPECT_EQ(RemindersEmptyPresentation::summary(t), QStringLiteral("Every 20 min \u00B7 20s break"));
    t.intervalMinutes = 90;
    t.durationSeconds = 90;
    // 90 minutes reads as 1 h 30 min and 90 seconds as 1m 30s: the interval and the break length
    // use different unit styles.
    EXPECT_EQ(RemindersEmptyPresentation::summary(t), QStringLiteral("Every 1 h 30 min \u00B7 1m 30s break"));
    t.durationSeconds.reset();
    // Without a break length only the interval part is left, with no separator.
    EXPECT_EQ(RemindersEmptyPresentation::summary(t), QStringLiteral("Every 1 h 30 min"));
}

TEST_F(RemindersEmpty, AddingAPopularStarterStoresOneReminderOfTheScreensKind)
{
    // A work reminder already fires at 9:00 every 20 minutes. The private starter must be placed
    // as if it were not there.
    stored(QStringLiteral("Work one"), ReminderKind::Work, { 9, 0 }, 20);
    RemindersEmptyPresentation home(ReminderKind::Private, &context, clock);
    const ReminderTemplate lookAway = home.popularTemplates().first();
    ASSERT_TRUE(home.addPopular(lookAway.id));
    // The count is read on a second connection, so it checks the file and not only the context in
    // memory.
    EXPECT_EQ(
        raw("SELECT count(*) FROM reminders WHERE kindRaw = 'private' AND isOn = 1"), QStringLiteral("1"));
    const QList<Reminder *> all = context.fetchReminders();
    const auto added = std::find_if(all.begin(), all.end(), [](Reminder *r) { return r->isPrivate(); });
    ASSERT_NE(added, all.end());
    EXPECT_EQ((*added)->title(), lookAway.title);
    EXPECT_EQ((*added)->intervalMinutes(), lookAway.intervalMinutes);
    EXPECT_EQ((*added)->durationSeconds(), lookAway.durationSeconds);
    // Placed with nothing to avoid: the work reminder takes no part.
    EXPECT_EQ((*added)->start(),
        LibraryPlacement::start(lookAway.intervalMinutes, lookAway.startOffsetMinutes, ReminderKind::Private,
            WorkingHours(), {}));
    // An id that is not among the templates stores nothing and returns false.
    EXPECT_FALSE(home.addPopular(QStringLiteral("no-such-template")));
}

TEST_F(RemindersEmpty, RefusedAddIsReportedAndStoresNothing)
{
    RemindersEmptyPresentation work(ReminderKind::Work, &context, clock);
    {
        RawConnection blocker(folder.storeFile());
        // An exclusive transaction held on another connection makes the presentation's save fail
        // until it is rolled back.
        ASSERT_TRUE(blocker.exec("BEGIN EXCLUSIVE"));
        EXPECT_FALSE(work.addPopular(work.popularTemplates().first().id));
        blocker.exec("ROLLBACK");
    }
    // The error text is still there after the lock is gone. The context holds no reminder either,
    // so the refused insert did not stay in memory.
    EXPECT_FALSE(work.saveError().isEmpty());
    EXPECT_EQ(context.reminderCount(), 0);
    EXPECT_EQ(raw("SELECT count(*) FROM reminders"), QStringLiteral("0"));
}

TEST_F(RemindersEmpty, BrowseAndCreateAskTheScreen)
{
    RemindersEmptyPresentation work(ReminderKind::Work, &context, clock);
    QSignalSpy library(&work, &RemindersEmptyPresentation::libraryRequested);
    QSignalSpy create(&work, &RemindersEmptyPresentation::createRequested);
    work.browseLibrary();
    work.createOwn();
    EXPECT_EQ(library.count(), 1);
    EXPECT_EQ(create.count(), 1);
}

} // namespace

#include "Features/Statistics/StatsHistory.h"

#include "Domain/Reminder.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Support/TestTime.h"
#include "Support/UnreadableStoreTable.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using Outcome = ReminderEvent::Outcome;

namespace {

const Calendar berlin = Calendar::forZone(u"Europe/Berlin"_s);

class StatsHistoryTest : public testing::Test
{
protected:
    StatsHistoryTest() { container = ModelContainer::open(dir.filePath(u"Zorvik"_s), nullptr); }

    ModelContext &context() { return container->mainContext(); }

    Reminder *addReminder(const QString &title)
    {
        return context().insert(std::make_unique<Reminder>(ReminderKind::Work, title, QString(),
            TimeOfDay { 9, 0 }, 30, std::nullopt, true, wall(berlin, 2026, 6, 1)));
    }

    void answer(Reminder *reminder, int hour, int minute, Outcome outcome = Outcome::Done)
    {
        const QDateTime due = wall(berlin, 2026, 6, 16, hour, minute);
        ReminderEvent event = ReminderEvent::make(*reminder, due, outcome, due.addSecs(10));
        ASSERT_TRUE(context().insert(event));
    }

    // Writes to the store behind the context's back, as a change no read
    // since an id can see.
    void rewriteStored(const char *sql)
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(container->storeFilePath().toUtf8().constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    StatsHistory history;
};

// After each save the history holds what a read of everything gives: new
// answers in their place by due time, renamed and moved reminders' answers
// under their new title and kind, a deleted reminder's under its copies.
TEST_F(StatsHistoryTest, EachReadAfterASaveHoldsWhatAFullReadGives)
{
    Reminder *water = addReminder(u"Drink water"_s);
    Reminder *stretch = addReminder(u"Stretch"_s);
    answer(water, 9, 0);
    answer(stretch, 9, 30, Outcome::Skipped);
    answer(water, 10, 0);
    ASSERT_TRUE(context().save());
    ASSERT_TRUE(history.read(context()));
    EXPECT_TRUE(history.isRead());
    ASSERT_EQ(history.records().size(), 3);

    struct Step
    {
        const char *name;
        std::function<void()> change;
    };
    const Step steps[] = {
        { "later answers",
            [&] {
                answer(stretch, 11, 0);
                answer(water, 11, 30);
            } },
        { "an answer due before the last held, one at a held time",
            [&] {
                answer(water, 8, 0, Outcome::Expired);
                answer(stretch, 9, 30, Outcome::Done);
            } },
        { "nothing new", [] {} },
        { "a renamed reminder", [&] { water->setTitle(u"Water"_s); } },
        { "a reminder moved to the other kind", [&] { stretch->setKindRaw(u"private"_s); } },
        { "a new reminder and its answer",
            [&] {
                Reminder *walk = addReminder(QString());
                answer(walk, 12, 0);
            } },
        { "a deleted reminder",
            [&] {
                context().remove(stretch);
                answer(water, 12, 30);
            } },
    };
    for (const Step &step : steps) {
        step.change();
        ASSERT_TRUE(context().save()) << step.name;
        ASSERT_TRUE(history.read(context())) << step.name;
        EXPECT_EQ(history.records(), context().fetchStatsRecords()) << step.name;
    }
    EXPECT_EQ(history.records().size(), 9);
    EXPECT_EQ(history.records().first().outcome, Outcome::Expired);
    EXPECT_EQ(history.records().last().title, u"Water"_s);
}

// Once read, only the answers written since are read: a stored answer
// changed behind the context's back stays as first read until everything
// is read again, after a reminder was deleted or a clear().
TEST_F(StatsHistoryTest, ReadsOnlyTheAnswersWrittenSince)
{
    Reminder *water = addReminder(u"Drink water"_s);
    Reminder *stretch = addReminder(u"Stretch"_s);
    answer(water, 9, 0);
    ASSERT_TRUE(context().save());
    ASSERT_TRUE(history.read(context()));
    rewriteStored("UPDATE reminder_events SET outcomeRaw = 'skipped'");

    answer(water, 10, 0);
    ASSERT_TRUE(context().save());
    ASSERT_TRUE(history.read(context()));
    ASSERT_EQ(history.records().size(), 2);
    EXPECT_EQ(history.records()[0].outcome, Outcome::Done);

    context().remove(stretch);
    ASSERT_TRUE(context().save());
    ASSERT_TRUE(history.read(context()));
    EXPECT_EQ(history.records()[0].outcome, Outcome::Skipped);

    rewriteStored("UPDATE reminder_events SET outcomeRaw = 'done'");
    history.clear();
    EXPECT_FALSE(history.isRead());
    EXPECT_TRUE(history.records().isEmpty());
    ASSERT_TRUE(history.read(context()));
    EXPECT_EQ(history.records(), context().fetchStatsRecords());
    EXPECT_EQ(history.records()[0].outcome, Outcome::Done);
}

// A deleted reminder that a rollback brings back has its answers under it
// again, not under the copies they showed while it was gone.
TEST_F(StatsHistoryTest, AReminderBackFromARollbackHasItsAnswersAgain)
{
    Reminder *water = addReminder(u"Drink water"_s);
    Reminder *stretch = addReminder(u"Stretch"_s);
    answer(water, 9, 0);
    answer(stretch, 9, 30);
    ASSERT_TRUE(context().save());
    ASSERT_TRUE(history.read(context()));

    context().remove(water);
    ASSERT_TRUE(history.read(context()));
    ASSERT_EQ(history.records().size(), 2);
    EXPECT_FALSE(history.records()[0].reminderId);
    context().rollback();
    ASSERT_TRUE(history.read(context()));
    EXPECT_EQ(history.records(), context().fetchStatsRecords());
    EXPECT_EQ(history.records()[0].reminderId, water->id());
}

// A read that fails leaves what was held, and the next good read goes on
// from it with everything saved meanwhile.
TEST_F(StatsHistoryTest, FailedReadKeepsWhatWasHeld)
{
    Reminder *water = addReminder(u"Drink water"_s);
    answer(water, 9, 0);
    ASSERT_TRUE(context().save());

    {
        UnreadableStoreTable unreadable(container->storeFilePath(), "reminder_events");
        ASSERT_TRUE(unreadable.isHidden());
        EXPECT_FALSE(history.read(context()));
        EXPECT_FALSE(history.isRead());
        EXPECT_TRUE(history.records().isEmpty());
    }
    ASSERT_TRUE(history.read(context()));
    const QList<StatsRecord> held = history.records();
    ASSERT_EQ(held.size(), 1);

    answer(water, 10, 0);
    ASSERT_TRUE(context().save());
    {
        UnreadableStoreTable unreadable(container->storeFilePath(), "reminder_events");
        ASSERT_TRUE(unreadable.isHidden());
        EXPECT_FALSE(history.read(context()));
        EXPECT_TRUE(history.isRead());
        EXPECT_EQ(history.records(), held);
    }
    answer(water, 11, 0);
    ASSERT_TRUE(context().save());
    ASSERT_TRUE(history.read(context()));
    EXPECT_EQ(history.records().size(), 3);
    EXPECT_EQ(history.records(), context().fetchStatsRecords());
}

} // namespace

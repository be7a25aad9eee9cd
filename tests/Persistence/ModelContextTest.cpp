#include "Persistence/ModelContext.h"
#include "StoreTestSupport.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QDateTime fired = utc("2026-06-16T10:00:00Z");
const QDateTime answered = utc("2026-06-16T10:00:20Z");

TEST(ModelContext, StoredValuesSurviveReopening)
{
    StoreFolder folder;
    qint64 id = 0;
    {
        auto container = folder.open();
        auto reminder = makeReminder(QString(), ReminderKind::Private);
        reminder->setDurationSeconds(0);
        reminder->setSkipsWhenAwayChoice(false);
        reminder->setIsBreakSuggestion(true);
        reminder->setSymbolName(QStringLiteral("drop"));
        reminder->setAnimationChoice(QStringLiteral("none"));
        reminder->setStart({ 7, 45 });
        Reminder *inserted = container->mainContext().insert(std::move(reminder));
        ASSERT_TRUE(inserted);
        id = inserted->id();
        EXPECT_GT(id, 0);
        ASSERT_TRUE(container->mainContext().save());
    }
    auto container = folder.open();
    Reminder *read = container->mainContext().findReminder(id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind(), ReminderKind::Private);
    EXPECT_EQ(read->title(), QString());
    EXPECT_EQ(read->start(), (TimeOfDay { 7, 45 }));
    EXPECT_EQ(read->intervalMinutes(), 30);
    EXPECT_EQ(read->durationSeconds(), 0);
    EXPECT_EQ(read->skipsWhenAwayChoice(), false);
    EXPECT_EQ(read->isBreakSuggestion(), true);
    EXPECT_EQ(read->symbolName(), QStringLiteral("drop"));
    EXPECT_EQ(read->animationChoice(), QStringLiteral("none"));
    EXPECT_TRUE(read->isOn());
    EXPECT_EQ(read->createdAt(), utc("2026-06-16T08:00:00Z"));
    EXPECT_EQ(container->mainContext().findReminder(id), read); // one object per stored reminder
}

TEST(ModelContext, DeletingAReminderNullifiesItsEventsAndKeepsTheirCopies)
{
    StoreFolder folder;
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    Reminder *reminder = context.insert(makeReminder(QStringLiteral("Look away"), ReminderKind::Private));
    ReminderEvent event = ReminderEvent::make(*reminder, fired, ReminderEvent::Outcome::Done, answered);
    ASSERT_TRUE(context.record(event));
    const qint64 id = reminder->id();

    context.remove(reminder);
    ASSERT_TRUE(context.save());

    const QList<ReminderEvent> events = context.fetchEvents();
    ASSERT_EQ(events.size(), 1);
    EXPECT_FALSE(events[0].reminderId);
    EXPECT_EQ(events[0].reminderTitle, QStringLiteral("Look away"));
    EXPECT_EQ(events[0].kind(), ReminderKind::Private);
    const QList<StatsRecord> rows = context.fetchStatsRecords();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0],
        (StatsRecord { std::nullopt, QStringLiteral("Look away"), ReminderKind::Private, fired,
            ReminderEvent::Outcome::Done }));
    EXPECT_EQ(context.findReminder(id), nullptr);
}

TEST(ModelContext, DeletedIdsAreNeverGivenAgain)
{
    StoreFolder folder;
    qint64 deleted = 0;
    {
        auto container = folder.open();
        ModelContext &context = container->mainContext();
        context.insert(makeReminder(QStringLiteral("First")));
        Reminder *second = context.insert(makeReminder(QStringLiteral("Second")));
        deleted = second->id();
        ASSERT_TRUE(context.save());
        context.remove(second);
        ASSERT_TRUE(context.save());
        EXPECT_EQ(context.findReminder(deleted), nullptr);
    }
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    EXPECT_EQ(context.findReminder(deleted), nullptr);
    Reminder *third = context.insert(makeReminder(QStringLiteral("Third")));
    EXPECT_GT(third->id(), deleted);
}

TEST(ModelContext, RecordedAnswerIsOnDiskWhenRecordReturns)
{
    StoreFolder folder;
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    Reminder *reminder = context.insert(makeReminder(QStringLiteral("Stand up")));
    ReminderEvent event = ReminderEvent::make(*reminder, fired, ReminderEvent::Outcome::Snoozed, answered);
    ASSERT_TRUE(context.record(event));
    EXPECT_FALSE(context.hasChanges());
    // Another connection stands for the next process after a kill.
    RawConnection later(folder.storeFile());
    EXPECT_EQ(later.text("SELECT outcomeRaw FROM reminder_events"), QStringLiteral("snoozed"));
    EXPECT_EQ(later.text("SELECT title FROM reminders"), QStringLiteral("Stand up"));
}

TEST(ModelContext, RollbackRestoresSavedValuesInsertsAndDeletes)
{
    StoreFolder folder;
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    Reminder *kept = context.insert(makeReminder(QStringLiteral("Kept")));
    Reminder *removed = context.insert(makeReminder(QStringLiteral("Removed")));
    ASSERT_TRUE(context.save());
    const qint64 removedId = removed->id();

    QSignalSpy titleSpy(kept, &Reminder::titleChanged);
    kept->setTitle(QStringLiteral("Renamed"));
    context.remove(removed);
    context.insert(makeReminder(QStringLiteral("Unsaved")));
    EXPECT_TRUE(context.hasChanges());
    context.rollback();

    EXPECT_FALSE(context.hasChanges());
    EXPECT_EQ(kept->title(), QStringLiteral("Kept"));
    EXPECT_EQ(titleSpy.count(), 2); // renamed, then back
    EXPECT_EQ(context.findReminder(removedId), removed);
    QStringList titles;
    for (Reminder *reminder : context.fetchReminders())
        titles.append(reminder->title());
    EXPECT_EQ(titles, QStringList({ QStringLiteral("Kept"), QStringLiteral("Removed") }));
}

TEST(ModelContext, RollbackKeepsSavedValuesWhenAnObserverLooksUpAnotherReminder)
{
    StoreFolder folder;
    qint64 otherId = 0;
    qint64 renamedId = 0;
    {
        auto first = folder.open();
        renamedId = first->mainContext().insert(makeReminder(QStringLiteral("Drink")))->id();
        otherId = first->mainContext().insert(makeReminder(QStringLiteral("Walk")))->id();
        ASSERT_TRUE(first->mainContext().save());
    }
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    Reminder *renamed = context.findReminder(renamedId);
    ASSERT_TRUE(renamed);
    renamed->setTitle(QStringLiteral("Drink water"));
    // The other reminder is not loaded yet: looking it up reads the store.
    QObject::connect(renamed, &Reminder::titleChanged, &context, [&] { context.findReminder(otherId); });
    context.rollback();

    EXPECT_EQ(renamed->title(), QStringLiteral("Drink"));
    EXPECT_EQ(renamed->details(), QStringLiteral("Stretch a little."));
    EXPECT_EQ(renamed->start(), (TimeOfDay { 9, 0 }));
    EXPECT_EQ(renamed->intervalMinutes(), 30);
    EXPECT_TRUE(renamed->isOn());
    EXPECT_EQ(renamed->createdAt(), utc("2026-06-16T08:00:00Z"));
}

TEST(ModelContext, DidSaveArrivesQueuedAndASaveInItsSlotDoesNotReenter)
{
    StoreFolder folder;
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    Reminder *reminder = context.insert(makeReminder(QStringLiteral("Breathe")));
    int heard = 0;
    QObject::connect(&context, &ModelContext::didSave, &context, [&] {
        ++heard;
        if (heard == 1) {
            ReminderEvent event
                = ReminderEvent::make(*reminder, fired, ReminderEvent::Outcome::Done, answered);
            EXPECT_TRUE(context.record(event));
            EXPECT_EQ(heard, 1);
        }
    });
    ASSERT_TRUE(context.save());
    EXPECT_EQ(heard, 0);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(context.save()); // nothing to commit: no signal
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, 2);
}

TEST(ModelContext, FailedSaveRollsBackEverything)
{
    StoreFolder folder;
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    context.insert(makeReminder(QStringLiteral("Saved")));
    ASSERT_TRUE(context.save());
    ReminderEvent bad;
    bad.outcomeRaw = QStringLiteral("done"); // no dates: the store refuses it
    Reminder *unsaved = context.insert(makeReminder(QStringLiteral("Unsaved")));
    ASSERT_TRUE(unsaved);
    EXPECT_FALSE(context.insert(bad));
    EXPECT_FALSE(context.save());
    EXPECT_FALSE(context.lastError().isEmpty());
    EXPECT_FALSE(context.hasChanges());
    EXPECT_EQ(context.reminderCount(), 1);
    EXPECT_TRUE(context.fetchEvents().isEmpty());
}

TEST(ModelContext, EventOfAReminderDeletedMeanwhileKeepsOnlyItsCopies)
{
    StoreFolder folder;
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    Reminder *reminder = context.insert(makeReminder(QStringLiteral("Blink")));
    ReminderEvent event = ReminderEvent::make(*reminder, fired, ReminderEvent::Outcome::Expired, answered);
    context.remove(reminder);
    ASSERT_TRUE(context.save());
    ASSERT_TRUE(context.record(event));
    EXPECT_FALSE(event.reminderId);
    EXPECT_EQ(context.fetchEvents().value(0).reminderTitle, QStringLiteral("Blink"));
}

TEST(ModelContext, QueriesFilterSortAndLimit)
{
    StoreFolder folder;
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    const QDateTime base = utc("2026-06-16T08:00:00Z");
    Reminder *a = context.insert(makeReminder(QStringLiteral("a"), ReminderKind::Work, base.addSecs(2)));
    Reminder *b = context.insert(makeReminder(QStringLiteral("b"), ReminderKind::Private, base.addSecs(1)));
    Reminder *c = context.insert(makeReminder(QStringLiteral("c"), ReminderKind::Work, base));
    c->setIsOn(false);
    b->setKindRaw(QStringLiteral("Private")); // reads as work
    ASSERT_TRUE(context.save());

    struct Case
    {
        ReminderQuery query;
        QList<Reminder *> expected;
    };
    const QList<Case> cases {
        { {}, { c, b, a } },
        { { std::nullopt, std::nullopt, ReminderQuery::Order::CreatedAtDescending, 0 }, { a, b, c } },
        { { std::nullopt, true, ReminderQuery::Order::CreatedAtAscending, 0 }, { b, a } },
        { { ReminderKind::Work, std::nullopt, ReminderQuery::Order::CreatedAtAscending, 0 }, { c, b, a } },
        { { ReminderKind::Private, std::nullopt, ReminderQuery::Order::CreatedAtAscending, 0 }, {} },
        { { std::nullopt, std::nullopt, ReminderQuery::Order::CreatedAtAscending, 2 }, { c, b } },
    };
    for (const Case &entry : cases)
        EXPECT_EQ(context.fetchReminders(entry.query), entry.expected);

    for (int minute : { 30, 0, 10, 50 }) {
        ReminderEvent event = ReminderEvent::make(
            *a, fired.addSecs(minute * 60), ReminderEvent::Outcome::Done, fired.addSecs(minute * 60 + 5));
        ASSERT_TRUE(context.insert(event));
    }
    ASSERT_TRUE(context.save());
    EventQuery range;
    range.fireDateFrom = fired.addSecs(600);
    range.fireDateBefore = fired.addSecs(3000);
    QList<QDateTime> dates;
    for (const ReminderEvent &event : context.fetchEvents(range))
        dates.append(event.fireDate);
    EXPECT_EQ(dates, QList<QDateTime>({ fired.addSecs(600), fired.addSecs(1800) }));
    // Ids only grow: the events after one's id are those written since it.
    EventQuery since;
    since.idAfter = context.fetchEvents(range).first().id;
    dates.clear();
    for (const ReminderEvent &event : context.fetchEvents(since))
        dates.append(event.fireDate);
    EXPECT_EQ(dates, QList<QDateTime>({ fired.addSecs(3000) }));
    a->setTitle(QStringLiteral("renamed"));
    const QList<StatsRecord> rows = context.fetchStatsRecords(range);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].title, QStringLiteral("renamed")); // the living reminder's current title
    EXPECT_EQ(rows[0].reminderId, a->id());
}

// The statistics' bulk read gives exactly what each event and its reminder
// object give, in the query's order, whatever order the rows were stored in.
TEST(ModelContext, StatsRecordsMatchTheirEventsUnderEveryOrderAndRange)
{
    StoreFolder folder;
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    Reminder *walk = context.insert(makeReminder(QStringLiteral("Walk")));
    Reminder *untitled = context.insert(makeReminder(QString(), ReminderKind::Private));
    Reminder *gone = context.insert(makeReminder(QStringLiteral("Look away"), ReminderKind::Private));
    struct Row
    {
        Reminder *reminder;
        int minute;
        const char *outcome;
    };
    // Stored out of date order, with equal dates and an outcome that is none.
    const Row rows[] = { { walk, 30, "done" }, { gone, 0, "skipped" }, { untitled, 10, "snoozed" },
        { walk, 10, "breakTaken" }, { gone, 10, "bogus" }, { walk, -5, "expired" },
        { untitled, 45, "done" } };
    for (const Row &row : rows) {
        ReminderEvent event = ReminderEvent::make(
            *row.reminder, fired.addSecs(row.minute * 60), ReminderEvent::Outcome::Done, answered);
        event.outcomeRaw = QString::fromLatin1(row.outcome);
        ASSERT_TRUE(context.insert(event));
    }
    // An event stored before events carried copies, of a deleted reminder.
    ReminderEvent bare;
    bare.fireDate = fired.addSecs(20 * 60);
    bare.respondedAt = answered;
    bare.outcomeRaw = QStringLiteral("done");
    bare.reminderTitle.clear();
    bare.kindRaw = QStringLiteral("odd");
    ASSERT_TRUE(context.insert(bare));
    context.remove(gone);
    ASSERT_TRUE(context.save());
    walk->setTitle(QStringLiteral("Walk around")); // unsaved: the read sees it

    const auto expected = [&](const EventQuery &query) {
        QList<StatsRecord> records;
        for (const ReminderEvent &event : context.fetchEvents(query))
            records.append(
                StatsRecord::of(event, event.reminderId ? context.findReminder(*event.reminderId) : nullptr));
        return records;
    };
    EventQuery all;
    EventQuery newestFirst;
    newestFirst.order = EventQuery::Order::FireDateDescending;
    EventQuery firstThree;
    firstThree.limit = 3;
    EventQuery range;
    range.fireDateFrom = fired;
    range.fireDateBefore = fired.addSecs(30 * 60);
    EventQuery unordered;
    unordered.order = EventQuery::Order::None;
    for (const EventQuery &query : { all, newestFirst, firstThree, range }) {
        bool ok = false;
        const QList<StatsRecord> records = context.fetchStatsRecords(query, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(records, expected(query)) << "limit " << query.limit << " order " << int(query.order);
    }
    const QList<StatsRecord> records = context.fetchStatsRecords(all);
    ASSERT_EQ(records.size(), 8);
    EXPECT_EQ(records[0].title, QStringLiteral("Walk around"));
    EXPECT_EQ(records[1].outcome, ReminderEvent::Outcome::Skipped);
    EXPECT_EQ(records[1].title, QStringLiteral("Look away"));
    EXPECT_EQ(records[1].kind, ReminderKind::Private);
    EXPECT_FALSE(records[1].reminderId);
    EXPECT_EQ(records[4].outcome, ReminderEvent::Outcome::Expired); // "bogus"
    EXPECT_EQ(records[5].title, QStringLiteral("Reminder"));
    EXPECT_EQ(records[5].kind, ReminderKind::Work);
    EXPECT_EQ(context.fetchStatsRecords(unordered).size(), 8);
}

// A read tells the greatest answer id it saw, and a read of the answers
// after that id finds only those written since, whatever their due times.
TEST(ModelContext, StatsReadGivesItsLastIdForAReadOfWhatCameSince)
{
    StoreFolder folder;
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    Reminder *walk = context.insert(makeReminder(QStringLiteral("Walk")));
    const auto answer = [&](int minute) {
        ReminderEvent event = ReminderEvent::make(
            *walk, fired.addSecs(60 * minute), ReminderEvent::Outcome::Done, fired.addSecs(60 * minute));
        EXPECT_TRUE(context.insert(event));
        return event.id;
    };
    answer(10);
    const qint64 second = answer(0);
    ASSERT_TRUE(context.save());

    qint64 last = 0;
    bool ok = false;
    EXPECT_EQ(context.fetchStatsRecords({}, &ok, &last).size(), 2);
    EXPECT_TRUE(ok);
    EXPECT_EQ(last, second);

    const qint64 third = answer(-5); // due before both
    answer(20); // not saved yet: the read sees it too
    EventQuery since;
    since.idAfter = last;
    const QList<StatsRecord> added = context.fetchStatsRecords(since, &ok, &last);
    EXPECT_TRUE(ok);
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added[0].dueAt, fired.addSecs(-300));
    EXPECT_EQ(added[1].dueAt, fired.addSecs(1200));
    EXPECT_EQ(last, third + 1);

    // Nothing since: the id stays.
    since.idAfter = last;
    EXPECT_TRUE(context.fetchStatsRecords(since, &ok, &last).isEmpty());
    EXPECT_EQ(last, third + 1);
}

// A rollback whose re-read of a reminder fails keeps the object: a failed
// read is no proof that the reminder is gone.
TEST(ModelContext, RollbackThatCannotReadKeepsItsReminders)
{
    StoreFolder folder;
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    Reminder *reminder = context.insert(makeReminder(QStringLiteral("Walk")));
    ASSERT_TRUE(context.save());
    const qint64 id = reminder->id();
    ASSERT_TRUE(RawConnection(folder.storeFile()).exec("ALTER TABLE reminders RENAME TO hidden"));
    reminder->setTitle(QStringLiteral("Run")); // the write fails
    EXPECT_FALSE(context.save());
    ASSERT_TRUE(RawConnection(folder.storeFile()).exec("ALTER TABLE hidden RENAME TO reminders"));
    QCoreApplication::processEvents();
    EXPECT_EQ(context.findReminder(id), reminder);
    EXPECT_EQ(reminder->context(), &context);
}

TEST(ModelContext, FocusBlocksRoundTrip)
{
    StoreFolder folder;
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    FocusBlock open = FocusBlock::open(fired, 30);
    FocusBlock ended = FocusBlock::open(fired.addSecs(-7200), 25);
    ended.end = fired.addSecs(-5700);
    ended.focusedSeconds = 1500;
    ended.finished = true;
    ASSERT_TRUE(context.insert(open));
    ASSERT_TRUE(context.insert(ended));
    open.focusedSeconds = 61;
    ASSERT_TRUE(context.update(open));
    ASSERT_TRUE(context.save());
    EXPECT_EQ(context.fetchFocusBlocks(), QList<FocusBlock>({ ended, open }));
    FocusBlockQuery onlyOpen;
    onlyOpen.onlyOpen = true;
    EXPECT_EQ(context.fetchFocusBlocks(onlyOpen), QList<FocusBlock>({ open }));
    EXPECT_FALSE(FocusRecord::of(open));
    EXPECT_EQ(FocusRecord::of(ended), (FocusRecord { ended.start, 1500, true }));
}

struct ReadCase
{
    const char *name;
    const char *table; // hidden from the context to make the read fail
    // Runs the read; gives how many items it found and sets `ok`.
    std::function<qsizetype(ModelContext &, bool *ok)> read;
};

class FailedRead : public ::testing::TestWithParam<ReadCase>
{
};

// A read that fails gives nothing, like an empty one, but says so: through
// `ok` and lastReadFailed(), until a read succeeds again.
TEST_P(FailedRead, IsToldApartFromAnEmptyOneUntilAReadSucceeds)
{
    StoreFolder folder;
    auto container = folder.open();
    ModelContext &context = container->mainContext();
    Reminder *reminder = context.insert(makeReminder(QStringLiteral("Walk")));
    ReminderEvent event = ReminderEvent::make(*reminder, fired, ReminderEvent::Outcome::Done, answered);
    ASSERT_TRUE(context.insert(event));
    FocusBlock block = FocusBlock::open(fired, 30);
    ASSERT_TRUE(context.insert(block));
    ASSERT_TRUE(context.save());

    bool ok = false;
    EXPECT_EQ(GetParam().read(context, &ok), 1);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(context.lastReadFailed());

    const QByteArray table(GetParam().table);
    ASSERT_TRUE(RawConnection(folder.storeFile()).exec("ALTER TABLE " + table + " RENAME TO hidden"));
    EXPECT_EQ(GetParam().read(context, &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(context.lastReadFailed());
    EXPECT_TRUE(context.lastError().contains(QLatin1String("no such table")))
        << context.lastError().toStdString();

    ASSERT_TRUE(RawConnection(folder.storeFile()).exec("ALTER TABLE hidden RENAME TO " + table));
    EXPECT_EQ(GetParam().read(context, &ok), 1);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(context.lastReadFailed());
    EXPECT_EQ(context.lastError(), QString());
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedRead,
    ::testing::Values(
        ReadCase { "Reminders", "reminders",
            [](ModelContext &context, bool *ok) { return context.fetchReminders({}, ok).size(); } },
        ReadCase { "ReminderCount", "reminders",
            [](ModelContext &context, bool *ok) { return qsizetype(context.reminderCount(ok)); } },
        ReadCase { "FindReminder", "reminders",
            [](ModelContext &context, bool *ok) {
                // An id the context has not loaded yet, so the store is read.
                bool failed = false;
                const Reminder *found = context.findReminder(999, &failed);
                *ok = !failed;
                return qsizetype(found || !failed ? 1 : 0);
            } },
        ReadCase { "Events", "reminder_events",
            [](ModelContext &context, bool *ok) { return context.fetchEvents({}, ok).size(); } },
        ReadCase { "StatsRecords", "reminder_events",
            [](ModelContext &context, bool *ok) { return context.fetchStatsRecords({}, ok).size(); } },
        ReadCase { "FocusBlocks", "focus_blocks",
            [](ModelContext &context, bool *ok) { return context.fetchFocusBlocks({}, ok).size(); } }),
    [](const ::testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

} // namespace

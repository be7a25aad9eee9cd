/*
 * Builds a year of synthetic reminder events and focus blocks and times two things: the month
 * summary and streak computed from in-memory records, and fetching the same history back from a
 * saved store in a temporary directory. Fixtures are built before each timing loop, so only the
 * loop body is measured, and DoNotOptimize keeps the results from being discarded.
 */
#include "Domain/Calendar.h"
#include "Domain/Reminder.h"
#include "Domain/Stats.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// What the statistics screen does on every redraw with a long-time user's
// history: 100,000 events and 5,000 focus blocks over the last year. The
// computation should stay under 10 ms and the fetch under 50 ms.

namespace {

constexpr int eventCount = 100'000;
constexpr int blockCount = 5'000;

// A fixed zone keeps day and month boundaries the same on any machine.
const Calendar berlin = Calendar::forZone(QStringLiteral("Europe/Berlin"));
// A day shortly after the autumn clock change, so the month crosses it.
const QDateTime now = berlin.instantOf(QDate(2026, 11, 10), 16, 30);
const QDateTime firstDue = now.addDays(-365);

ReminderEvent::Outcome outcomeOf(int i)
{
    // A cycle of seven outcomes, three of them Done, picked by i % 7.
    static constexpr ReminderEvent::Outcome cycle[] = { ReminderEvent::Outcome::Done,
        ReminderEvent::Outcome::Done, ReminderEvent::Outcome::BreakTaken, ReminderEvent::Outcome::Skipped,
        ReminderEvent::Outcome::Snoozed, ReminderEvent::Outcome::Expired, ReminderEvent::Outcome::Done };
    return cycle[i % 7];
}

// Events every 5 minutes and 15 seconds, ending before now; one reminder in
// ten is deleted.
QList<StatsRecord> records()
{
    QList<StatsRecord> result;
    result.reserve(eventCount);
    // 99999 × 315 = 31,499,685 s, just under the 31,536,000 s in 365 days, so the last event stays
    // before now.
    const qint64 step = 315;
    for (int i = 0; i < eventCount; ++i) {
        // Twenty reminders in rotation; ids 9 and 19 get no reminderId, which is the deleted
        // tenth.
        const int reminder = i % 20;
        StatsRecord record;
        if (reminder % 10 != 9)
            record.reminderId = reminder;
        record.title = QStringLiteral("Reminder %1").arg(reminder);
        // Odd ids are Private, even ids Work.
        record.kind = reminder % 2 ? ReminderKind::Private : ReminderKind::Work;
        record.dueAt = firstDue.addSecs(i * step);
        record.outcome = outcomeOf(i);
        result.append(record);
    }
    return result;
}

QList<FocusRecord> focusRecords()
{
    QList<FocusRecord> result;
    result.reserve(blockCount);
    for (int i = 0; i < blockCount; ++i)
        result.append({ firstDue.addSecs(qint64(i) * 6300), 1500 - i % 300, i % 3 != 0 });
    return result;
}

void MonthSummaryAndStreakOver100kEvents(benchmark::State &state)
{
    const QList<StatsRecord> events = records();
    const QList<FocusRecord> focus = focusRecords();
    for (auto _ : state) {
        const StatsSummary summary
            = Stats::summary(events, focus, StatsRange::Month, StatsFilter::All, now, berlin);
        const StatsStreak streak = Stats::streak(events, StatsFilter::All, now, berlin);
        benchmark::DoNotOptimize(summary.tally.done);
        benchmark::DoNotOptimize(streak.best);
    }
}
BENCHMARK(MonthSummaryAndStreakOver100kEvents)->Unit(benchmark::kMillisecond);

void FetchOf100kEventsAnd5kBlocks(benchmark::State &state)
{
    // The store lives in a temporary directory removed when this function returns.
    QTemporaryDir temp;
    auto container = ModelContainer::open(temp.filePath(QStringLiteral("Zorvik")), nullptr);
    ModelContext &context = container->mainContext();
    QList<Reminder *> reminders;
    // Twenty reminders, each due one second apart, to match the ids used by records().
    for (int i = 0; i < 20; ++i)
        reminders.append(context.insert(std::make_unique<Reminder>(
            i % 2 ? ReminderKind::Private : ReminderKind::Work, QStringLiteral("Reminder %1").arg(i),
            QString(), TimeOfDay { 9, 0 }, 30, std::nullopt, true, firstDue.addSecs(i))));
    for (int i = 0; i < eventCount; ++i) {
        // Same due times and outcomes as records(), each answered 30 s after it was due.
        ReminderEvent event = ReminderEvent::make(
            *reminders[i % 20], firstDue.addSecs(i * 315), outcomeOf(i), firstDue.addSecs(i * 315 + 30));
        context.insert(event);
    }
    for (const FocusRecord &record : focusRecords()) {
        FocusBlock block = FocusBlock::open(record.start, 25);
        // 1500 s is the 25 minutes the block was opened with.
        block.end = record.start.addSecs(1500);
        block.focusedSeconds = record.focusedSeconds;
        block.finished = record.finished;
        context.insert(block);
    }
    // Saved once before timing, so the loop measures only the two fetches.
    context.save();

    for (auto _ : state) {
        const QList<StatsRecord> events = context.fetchStatsRecords();
        const QList<FocusBlock> blocks = context.fetchFocusBlocks();
        benchmark::DoNotOptimize(events.size());
        benchmark::DoNotOptimize(blocks.size());
    }
}
BENCHMARK(FetchOf100kEventsAnd5kBlocks)->Unit(benchmark::kMillisecond);

} // namespace

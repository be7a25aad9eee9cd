#include "Domain/FocusDaySummary.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QDateTime yearStart = QDateTime(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
constexpr int days = 365;
constexpr int blocksPerDay = 14; // about 5,000 blocks in a year

// A year of focus blocks, the last day's last one still open, as a steady
// user's store holds them.
std::unique_ptr<ModelContainer> yearOfBlocks(QTemporaryDir &temp)
{
    auto container = ModelContainer::open(temp.filePath(QStringLiteral("Zorvik")), nullptr);
    ModelContext &context = container->mainContext();
    for (int day = 0; day < days; ++day) {
        for (int i = 0; i < blocksPerDay; ++i) {
            FocusBlock block = FocusBlock::open(yearStart.addDays(day).addSecs(i * 1800), 25);
            block.focusedSeconds = 1200 + (day * 7 + i * 13) % 300;
            block.finished = i % 3 != 0;
            if (day != days - 1 || i != blocksPerDay - 1)
                block.end = block.start.addSecs(block.focusedSeconds);
            context.insert(block);
        }
    }
    context.save();
    return container;
}

QList<FocusBlock> allBlocks(ModelContext &context)
{
    FocusBlockQuery query;
    query.order = FocusBlockQuery::Order::None;
    return context.fetchFocusBlocks(query);
}

// The Focus screen's line: today's blocks fetched in start order, summarised.
void TodaySummaryFromAYearOfBlocks(benchmark::State &state)
{
    QTemporaryDir temp;
    auto container = yearOfBlocks(temp);
    ModelContext &context = container->mainContext();
    const QDateTime today = yearStart.addDays(days - 1).addSecs(-8 * 3600);
    for (auto _ : state) {
        FocusBlockQuery query;
        query.startFrom = today;
        const QList<FocusBlock> blocks = context.fetchFocusBlocks(query);
        benchmark::DoNotOptimize(FocusDaySummary::of(blocks).text());
    }
}
BENCHMARK(TodaySummaryFromAYearOfBlocks)->Unit(benchmark::kMicrosecond);

// The summary over every block of the year, already in memory.
void TodaySummaryOverAYearOfBlocks(benchmark::State &state)
{
    QTemporaryDir temp;
    auto container = yearOfBlocks(temp);
    const QList<FocusBlock> blocks = allBlocks(container->mainContext());
    for (auto _ : state)
        benchmark::DoNotOptimize(FocusDaySummary::of(blocks).text());
    state.counters["blocks"] = double(blocks.size());
}
BENCHMARK(TodaySummaryOverAYearOfBlocks)->Unit(benchmark::kMicrosecond);

// The launch's look for blocks left open.
void FetchOpenBlocksOfAYear(benchmark::State &state)
{
    QTemporaryDir temp;
    auto container = yearOfBlocks(temp);
    ModelContext &context = container->mainContext();
    for (auto _ : state) {
        FocusBlockQuery query;
        query.onlyOpen = true;
        query.order = FocusBlockQuery::Order::None;
        benchmark::DoNotOptimize(context.fetchFocusBlocks(query));
    }
}
BENCHMARK(FetchOpenBlocksOfAYear)->Unit(benchmark::kMicrosecond);

} // namespace

#include "Domain/PlanValidator.h"
#include "Domain/ReminderTemplate.h"

#include <benchmark/benchmark.h>

namespace {

// A model that answers with the same item thousands of times: the validator
// runs on the main thread, so the duplicates must cost next to nothing.
void ValidateTenThousandDuplicates(benchmark::State &state)
{
    RawPlanItem item;
    item.customTitle = QStringLiteral("Drink water");
    item.userWords = QStringLiteral("drink water every 20 minutes, more often in the afternoon");
    const QList<RawPlanItem> items(10'000, item);
    const QList<ReminderTemplate> &library = ReminderTemplate::library();
    for (auto _ : state) {
        const QList<PlannedReminder> plan
            = PlanValidator::validate(items, QStringLiteral("drink water"), std::nullopt, library, {});
        benchmark::DoNotOptimize(plan.size());
    }
}
BENCHMARK(ValidateTenThousandDuplicates)->Unit(benchmark::kMillisecond);

} // namespace

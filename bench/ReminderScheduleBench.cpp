#include "Domain/ReminderSchedule.h"
#include "Domain/Calendar.h"

#include <benchmark/benchmark.h>

// Next fire date of 1,000 schedules inside their working-hours window, the
// work the scheduler does on every reschedule.
static void BM_NextFireDateWithin_1000(benchmark::State &state)
{
    const Calendar calendar = Calendar::forZone(QStringLiteral("Europe/Berlin"));
    const auto work = ReminderWindow::workingHours(WorkingHours::standard());
    const auto outside = ReminderWindow::outsideWorkingHours(WorkingHours::standard());
    QList<ReminderSchedule> schedules;
    for (int i = 0; i < 1000; ++i)
        schedules.append({ { 7 + i % 4, (i * 7) % 60 }, 15 + i % 90 });
    const QDateTime now = calendar.instantOf(QDate(2026, 6, 16), 16, 40, 12);
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < schedules.size(); ++i)
            found += schedules[i].nextFireDate(now, i % 3 ? work : outside, calendar).has_value();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_NextFireDateWithin_1000)->Unit(benchmark::kMicrosecond);

#include "Domain/Calendar.h"
#include "Domain/TodayAlerts.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

long minorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

} // namespace

// The day model the reminder screen rebuilds at every minute tick: 30
// reminders every minute, with an answered event for every slot already past.
static void dayOf30EveryMinute(benchmark::State &state, ReminderKind kind, int hour)
{
    const Calendar calendar = Calendar::forZone(QStringLiteral("Europe/Berlin"));
    const WorkingHours hours = WorkingHours::standard();
    const QDateTime dayStart = calendar.instantOf(QDate(2026, 6, 16), 0, 0);
    const QDateTime now = calendar.instantOf(QDate(2026, 6, 16), hour, 0, 30);
    const auto window = kind == ReminderKind::Work ? ReminderWindow::workingHours(hours)
                                                   : ReminderWindow::outsideWorkingHours(hours);
    QList<TodayAlerts::Item> items;
    QList<TodayAlerts::Event> events;
    for (int i = 0; i < 30; ++i) {
        const ReminderSchedule schedule { { i % 2 ? 9 : 0, i % 7 }, 1 };
        items.append({ i + 1, QStringLiteral("Reminder %1").arg(i + 1), true, schedule, window });
        for (auto slot = schedule.nextFireDate(dayStart.addSecs(-1), window, calendar); slot && *slot <= now;
             slot = schedule.nextFireDate(*slot, window, calendar))
            events.append(
                { i + 1, *slot, i % 3 ? ReminderEvent::Outcome::Done : ReminderEvent::Outcome::Skipped });
    }
    // Memory the allocator hands back to the system between calls comes
    // back as page faults on the next call; they are counted per call.
    // The screen keeps its room from call to call, as here.
    TodayAlerts::Scratch scratch;
    const long faultsBefore = minorFaults();
    for (auto _ : state) {
        const TodayAlerts::Day day = TodayAlerts::day(kind, items, events, hours, now, calendar, scratch);
        benchmark::DoNotOptimize(day.dots.size());
    }
    state.counters["pageFaults"]
        = benchmark::Counter(double(minorFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
    state.counters["events"] = double(events.size());
}

static void BM_WorkDay_30Reminders_EveryMinute_Noon(benchmark::State &state)
{
    dayOf30EveryMinute(state, ReminderKind::Work, 12);
}
BENCHMARK(BM_WorkDay_30Reminders_EveryMinute_Noon)->Unit(benchmark::kMillisecond);

static void BM_PrivateDay_30Reminders_EveryMinute_Morning(benchmark::State &state)
{
    dayOf30EveryMinute(state, ReminderKind::Private, 7);
}
BENCHMARK(BM_PrivateDay_30Reminders_EveryMinute_Morning)->Unit(benchmark::kMillisecond);

#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Domain/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/TimerService.h"
#include "Services/ReminderScheduler.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Virtual time that never moves; timers are only counted.
class FrozenTime final : public Clock, public TimerService
{
public:
    explicit FrozenTime(QDateTime now)
        : m_now(std::move(now))
    { }
    QDateTime now() const override { return m_now; }
    TimerId start(std::chrono::milliseconds, Callback) override { return ++m_next; }
    void cancel(TimerId) override { }

private:
    QDateTime m_now;
    TimerId m_next = 0;
};

} // namespace

// The next due alert over 1,000 switched-on reminders, a third of them
// private, with the standard working hours and 100 pending snoozes: the work
// of every reschedule.
static void BM_NextUpcoming_1000(benchmark::State &state)
{
    QTemporaryDir dir;
    DefaultsStore defaults(dir.filePath(QStringLiteral("defaults.json")));
    AppSettings settings(defaults);
    StoreOpenError error;
    auto container = ModelContainer::open(dir.filePath(QStringLiteral("store")), &error);
    if (!container) {
        state.SkipWithError("store did not open");
        return;
    }
    ModelContext &context = container->mainContext();
    const Calendar berlin = Calendar::forZone(QStringLiteral("Europe/Berlin"));
    const QDateTime now = berlin.instantOf(QDate(2026, 6, 16), 16, 40, 12);
    QList<qint64> ids;
    for (int i = 0; i < 1000; ++i) {
        auto reminder = std::make_unique<Reminder>(i % 3 ? ReminderKind::Work : ReminderKind::Private,
            QStringLiteral("Reminder %1").arg(i), QString(), TimeOfDay { 7 + i % 4, (i * 7) % 60 },
            15 + i % 90, std::nullopt, true, now.addSecs(-100000 + i));
        ids.append(context.insert(std::move(reminder))->id());
    }
    context.save();

    FrozenTime time(now);
    ReminderSchedulerPlatform platform { time, time, time, nullptr, [berlin] { return berlin; } };
    ReminderScheduler scheduler(
        settings, context, platform, [] { return Presence::present(); }, std::chrono::seconds(60));
    // Snoozes far enough ahead to stay live through every iteration.
    for (int i = 0; i < 100; ++i)
        scheduler.snooze(ids[i * 10], std::chrono::minutes(30 + i));

    for (auto _ : state) {
        auto upcoming = scheduler.nextUpcoming(now);
        benchmark::DoNotOptimize(upcoming);
    }
    if (scheduler.snoozes().size() != 100)
        state.SkipWithError("snoozes went stale");
}
BENCHMARK(BM_NextUpcoming_1000)->Unit(benchmark::kMicrosecond);

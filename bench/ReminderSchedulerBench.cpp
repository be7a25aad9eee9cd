#include "Domain/Calendar.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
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

// 1,000 switched-on reminders, a third of them private, with the standard
// working hours, and a scheduler over them with 100 pending snoozes.
class ThousandReminders
{
public:
    ThousandReminders()
        : defaults(dir.filePath(QStringLiteral("defaults.json")))
        , settings(defaults)
        , time(berlin.instantOf(QDate(2026, 6, 16), 16, 40, 12))
    {
        StoreOpenError error;
        container = ModelContainer::open(dir.filePath(QStringLiteral("store")), &error);
        if (!container)
            return;
        ModelContext &context = container->mainContext();
        const QDateTime now = time.now();
        QList<qint64> ids;
        for (int i = 0; i < 1000; ++i) {
            auto reminder = std::make_unique<Reminder>(i % 3 ? ReminderKind::Work : ReminderKind::Private,
                QStringLiteral("Reminder %1").arg(i), QString(), TimeOfDay { 7 + i % 4, (i * 7) % 60 },
                15 + i % 90, std::nullopt, true, now.addSecs(-100000 + i));
            ids.append(context.insert(std::move(reminder))->id());
        }
        context.save();
        ReminderSchedulerPlatform platform { time, time, time, nullptr, [this] { return berlin; } };
        scheduler = std::make_unique<ReminderScheduler>(
            settings, context, platform, [] { return Presence::present(); }, std::chrono::seconds(60));
        // Snoozes far enough ahead to stay live through every iteration.
        for (int i = 0; i < 100; ++i)
            scheduler->snooze(ids[i * 10], std::chrono::minutes(30 + i));
    }

    QTemporaryDir dir;
    DefaultsStore defaults;
    AppSettings settings;
    std::unique_ptr<ModelContainer> container;
    const Calendar berlin = Calendar::forZone(QStringLiteral("Europe/Berlin"));
    FrozenTime time;
    std::unique_ptr<ReminderScheduler> scheduler;
};

// The next due alert: the search every reschedule makes.
static void BM_NextUpcoming_1000(benchmark::State &state)
{
    ThousandReminders fixture;
    if (!fixture.scheduler) {
        state.SkipWithError("store did not open");
        return;
    }
    const QDateTime now = fixture.time.now();
    for (auto _ : state) {
        auto upcoming = fixture.scheduler->nextUpcoming(now);
        benchmark::DoNotOptimize(upcoming);
    }
    if (fixture.scheduler->snoozes().size() != 100)
        state.SkipWithError("snoozes went stale");
}
BENCHMARK(BM_NextUpcoming_1000)->Unit(benchmark::kMicrosecond);

// A whole reschedule, as every save of the store causes: the search, the
// check of the armed alert and the timer armed again.
static void BM_Reschedule_1000(benchmark::State &state)
{
    ThousandReminders fixture;
    if (!fixture.scheduler) {
        state.SkipWithError("store did not open");
        return;
    }
    for (auto _ : state)
        fixture.scheduler->reschedule();
    if (fixture.scheduler->snoozes().size() != 100 || !fixture.scheduler->wakeTime())
        state.SkipWithError("the reschedule lost its alert or snoozes");
}
BENCHMARK(BM_Reschedule_1000)->Unit(benchmark::kMicrosecond);

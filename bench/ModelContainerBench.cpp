#include "Persistence/ModelContext.h"
#include "Persistence/Persistence.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const QDateTime start = QDateTime::fromString(QStringLiteral("2026-01-01T08:00:00Z"), Qt::ISODate);

// A store as a long-time user has it: a dozen reminders and 100,000 events.
QString populatedStore(QTemporaryDir &temp)
{
    const QString folder = temp.filePath(QStringLiteral("Zorvik"));
    auto container = ModelContainer::open(folder, nullptr);
    ModelContext &context = container->mainContext();
    QList<Reminder *> reminders;
    for (int i = 0; i < 12; ++i)
        reminders.append(context.insert(std::make_unique<Reminder>(
            i % 2 ? ReminderKind::Private : ReminderKind::Work, QStringLiteral("Reminder %1").arg(i),
            QString(), TimeOfDay { 9, 0 }, 30, std::nullopt, true, start.addSecs(i))));
    for (int i = 0; i < 100'000; ++i) {
        ReminderEvent event = ReminderEvent::make(*reminders[i % 12], start.addSecs(i * 600),
            ReminderEvent::Outcome::Done, start.addSecs(i * 600 + 30));
        context.insert(event);
    }
    context.save();
    return folder;
}

void blankSomeCopies(const QString &folder)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QDir(folder).filePath(ModelContainer::storeFileName()).toUtf8().constData(), &db);
    sqlite3_exec(
        db, "UPDATE reminder_events SET reminderTitle = '' WHERE id % 100 = 0", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void OpenStoreOf100kEventsWithBackfill(benchmark::State &state)
{
    QTemporaryDir temp;
    const QString folder = populatedStore(temp);
    for (auto _ : state) {
        state.PauseTiming();
        blankSomeCopies(folder); // 1,000 events for the backfill to fill in
        state.ResumeTiming();
        Persistence::Opening opening = Persistence::start(folder, start, nullptr);
        benchmark::DoNotOptimize(opening.container.get());
        state.PauseTiming();
        opening.container.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenStoreOf100kEventsWithBackfill)->Unit(benchmark::kMillisecond);

// The open of a long-time user's store as every launch does it: header,
// version and columns, SQLite's quick check over every page, the backfill's
// look for empty copies. The store budget is 50 ms.
void OpenStoreOf100kEvents(benchmark::State &state)
{
    QTemporaryDir temp;
    const QString folder = populatedStore(temp);
    for (auto _ : state) {
        Persistence::Opening opening = Persistence::start(folder, start, nullptr);
        if (!opening.container || opening.damagedStoreBackup)
            state.SkipWithError("the store did not open whole");
        benchmark::DoNotOptimize(opening.container.get());
        state.PauseTiming();
        opening.container.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenStoreOf100kEvents)->Unit(benchmark::kMillisecond);

void RecordOneEvent(benchmark::State &state)
{
    QTemporaryDir temp;
    auto container = ModelContainer::open(temp.filePath(QStringLiteral("Zorvik")), nullptr);
    ModelContext &context = container->mainContext();
    Reminder *reminder = context.insert(std::make_unique<Reminder>(ReminderKind::Work,
        QStringLiteral("Stretch"), QString(), TimeOfDay { 9, 0 }, 30, std::nullopt, true, start));
    context.save();
    qint64 n = 0;
    for (auto _ : state) {
        ReminderEvent event = ReminderEvent::make(
            *reminder, start.addSecs(n * 60), ReminderEvent::Outcome::Done, start.addSecs(n * 60 + 5));
        if (!context.record(event))
            state.SkipWithError("record failed");
        if (++n % 1024 == 0)
            QCoreApplication::processEvents(); // deliver the queued did-save signals
    }
}
BENCHMARK(RecordOneEvent)->Unit(benchmark::kMicrosecond);

} // namespace

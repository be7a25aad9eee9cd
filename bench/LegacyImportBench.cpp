// The older reminder list carried over at launch, whole: 12,000 entries
// (2.4 MB in the settings) into a fresh store, with the growth of the
// process's peak resident memory.
#include "Persistence/DefaultsStore.h"
#include "Persistence/LegacyReminderImport.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

QByteArray legacyList(int entries)
{
    QByteArray json = "[";
    for (int i = 0; i < entries; ++i) {
        if (i > 0)
            json += ',';
        json += R"({"title": "Reminder )" + QByteArray::number(i) + R"(", "description": ")"
            + QByteArray(150, 'd') + R"(", "time": {"hour": 9, "minute": 0}, "isOn": true, )"
            + R"("repeatEveryNMinutes": 30})";
    }
    return json + "]";
}

void ImportOldList(benchmark::State &state)
{
    const QByteArray list = legacyList(int(state.range(0)));
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-06-16T08:00:00Z"), Qt::ISODate);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir temp;
        DefaultsStore defaults(temp.filePath(QStringLiteral("defaults.json")));
        defaults.set(LegacyReminderImport::key, list);
        auto container = ModelContainer::open(temp.filePath(QStringLiteral("Zorvik")), nullptr);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        clear.close();
        const qint64 before = statusKb("VmRSS:");
        state.ResumeTiming();

        LegacyReminderImport::run(container->mainContext(), defaults, now);

        state.PauseTiming();
        state.counters["peak_growth_MB"] = double(statusKb("VmHWM:") - before) / 1024;
        state.counters["imported"] = container->mainContext().reminderCount();
        state.counters["key_left"] = defaults.contains(LegacyReminderImport::key) ? 1 : 0;
        container.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ImportOldList)->Arg(12'000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

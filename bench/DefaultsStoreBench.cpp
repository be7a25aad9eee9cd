#include "Persistence/DefaultsStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// One settings change in a defaults file of many keys: every change writes
// the whole file, so a write must cost the file's size and no more.
void WriteOneSettingAmongManyKeys(benchmark::State &state)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("defaults.json"));
    {
        DefaultsStore filling(path);
        for (int i = 0; i < state.range(0) - 1; ++i)
            filling.set(QStringLiteral("key.%1").arg(i), qint64(i));
    }
    DefaultsStore store(path);
    qint64 n = 0;
    for (auto _ : state) {
        if (!store.set(QStringLiteral("snoozeMinutes"), ++n % 3 * 5 + 5))
            state.SkipWithError("write failed");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(WriteOneSettingAmongManyKeys)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

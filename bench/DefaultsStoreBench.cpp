#include "Persistence/DefaultsStore.h"

#include <QFile>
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
        // Written in one go: filling through the store would write the file
        // once per key.
        QByteArray json("{");
        for (int i = 0; i < state.range(0) - 1; ++i)
            json.append(QStringLiteral("\"key.%1\": {\"integer\": %1},").arg(i).toUtf8());
        json.append("\"last\": {\"bool\": true}}");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(json);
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

// SPDX-License-Identifier: MIT
// Reading the window's kept settings at start-up: the first read in the process (QSettings's
// own set-up included) and every later one.
#include "gui/mainwindow/windowsettings.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>

namespace pelvoro
{
namespace
{

void BM_ReadWindowSettings(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/Pelvoro.conf");
    if (state.range(0) != 0) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("[Search]\nversion=5\ncharset=hkscs\n");
    }
    // Google Benchmark runs the function more than once; the first read is timed only once.
    static const double firstMicroseconds = [&] {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(readWindowSettings(path));
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count();
    }();
    state.counters["first_us"] = firstMicroseconds;
    for (auto _ : state)
        benchmark::DoNotOptimize(readWindowSettings(path));
    state.SetLabel(state.range(0) != 0 ? "a settings file" : "no file");
}
BENCHMARK(BM_ReadWindowSettings)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pelvoro

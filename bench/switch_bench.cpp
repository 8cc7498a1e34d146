// SPDX-License-Identifier: MIT
// A switch of the code version, the character set or head order in a real window with the
// shipped files, an input typed: from the box's toggle to both panes redrawn (the handler, then
// the two refreshes it schedules, run at once rather than after their timers). Once the details are
// loaded the switch goes on and off in turn; the first switch of a fresh window, its load of
// the details included, is timed apart. The paints are done, untimed, between switches.
#include "gui/mainwindow/modecontrols.h"
#include "gui/mainwindow/uCJmainscreen.h"
#include "gui/mainwindow/windowdata.h"
#include "gui/mainwindow/windowsettings.h"
#include "threadtime.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <chrono>
#include <memory>

#include <time.h>

namespace pelvoro
{
namespace
{

// The input typed letter by letter, its refreshes run, the window painted.
void TypeInto(TCJmainscreen& window, const char* s)
{
    auto* input = window.findChild<QLineEdit*>(QStringLiteral("edtInput"));
    input->setText(QString());
    for (const char* c = s; *c != '\0'; ++c)
        input->setText(input->text() + QLatin1Char(*c));
    window.TimerSimiliarTimer();
    window.TimerExactTimer();
    QCoreApplication::processEvents();
}

// Toggles the box and redraws both panes; the seconds it took, on the clock and of the
// thread's own time (the clock also counts the wait for the kept settings' file to reach the
// disk, and other processes).
struct Took {
    double Clock = 0;
    double Cpu = 0;
};

Took Switch(TCJmainscreen& window, const char* box)
{
    auto* check = window.findChild<QCheckBox*>(QString::fromLatin1(box));
    const double cpu = ThreadSeconds();
    const auto start = std::chrono::steady_clock::now();
    check->toggle();
    window.TimerSimiliarTimer();
    window.TimerExactTimer();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            ThreadSeconds() - cpu};
}

// Times each switch, with the mean of the thread's own time as a counter.
template <typename Round> void TimeSwitches(benchmark::State& state, Round&& round)
{
    double cpu = 0;
    for (auto _ : state) {
        const Took took = round();
        state.SetIterationTime(took.Clock);
        cpu += took.Cpu;
    }
    state.counters["cpu_ms"] = 1e3 * cpu / static_cast<double>(state.iterations());
}

// A window over data of its own, as the program opens one.
struct OpenedWindow {
    std::unique_ptr<CharacterData> data = OpenWindowData({});
    std::unique_ptr<TCJmainscreen> window = std::make_unique<TCJmainscreen>(*data);
    TCJmainscreen& operator*() const { return *window; }
    TCJmainscreen* operator->() const { return window.get(); }
};

OpenedWindow OpenWindow(const char* input)
{
    OpenedWindow window;
    window->show();
    QCoreApplication::processEvents();
    TypeInto(*window, input);
    return window;
}

struct SwitchCase {
    const char* box;
    const char* input;
};

// Each round a fresh window, opened and typed into untimed, then its first switch. These run
// first, before any other case of the process reads the details file.
void BM_FirstSwitch(benchmark::State& state, SwitchCase c)
{
    // The first of all, when nothing of the details file has been read in the process yet.
    static double firstInProcess = 0;
    TimeSwitches(state, [&] {
        const OpenedWindow window = OpenWindow(c.input);
        const Took took = Switch(*window, c.box);
        if (firstInProcess == 0)
            firstInProcess = took.Clock;
        QCoreApplication::processEvents();
        return took;
    });
    state.counters["first_in_process_ms"] = 1e3 * firstInProcess;
    state.SetLabel("a fresh window each, the details loaded in the switch");
}
BENCHMARK_CAPTURE(BM_FirstSwitch, charset_input_A, SwitchCase{"cbCharacterSet", "A"})
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstSwitch, version_input_A, SwitchCase{"cbCodeVersion", "A"})
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// The first switch of a fresh window to the largest set, every Chinese character with the
// punctuation, through the set box's menu: its file read (prepared, for the shipped one), its
// list and first levels made, both panes redrawn.
void BM_FirstSwitchToLargest(benchmark::State& state)
{
    double loaded = 0;
    TimeSwitches(state, [&] {
        const OpenedWindow window = OpenWindow("A");
        auto* modes = window->findChild<ModeControls*>(QStringLiteral("modeControls"));
        const double cpu = ThreadSeconds();
        const auto start = std::chrono::steady_clock::now();
        if (!modes->punctuation())
            modes->setActions()[3]->trigger();
        modes->setActions()[static_cast<std::size_t>(CharacterSet::All)]->trigger();
        window->TimerSimiliarTimer();
        window->TimerExactTimer();
        const Took took{
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            ThreadSeconds() - cpu};
        // The switch read the file and kept the largest set's list.
        loaded +=
            window.data->Kept(SearchSettings{
                .Version = CodeVersion::Cangjie3, .Set = CharacterSet::All, .Punctuation = true})
                ? 1
                : 0;
        QCoreApplication::processEvents();
        return took;
    });
    state.counters["loaded"] = loaded / static_cast<double>(state.iterations());
    state.SetLabel("a fresh window each, the file of every character loaded in the switch");
}
BENCHMARK(BM_FirstSwitchToLargest)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_SwitchLoaded(benchmark::State& state, SwitchCase c)
{
    const OpenedWindow window = OpenWindow(c.input);
    // The first switch on and back loads the details; the ones timed find them kept.
    Switch(*window, c.box);
    Switch(*window, c.box);
    QCoreApplication::processEvents();
    TimeSwitches(state, [&] {
        const Took took = Switch(*window, c.box);
        QCoreApplication::processEvents();
        return took;
    });
    state.SetLabel("on and off in turn");
}
BENCHMARK_CAPTURE(BM_SwitchLoaded, charset_input_A, SwitchCase{"cbCharacterSet", "A"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SwitchLoaded, version_input_A, SwitchCase{"cbCodeVersion", "A"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SwitchLoaded, charset_input_ONF, SwitchCase{"cbCharacterSet", "ONF"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Head order, which gives the lists of the letters typed afresh: every level searched again.
BENCHMARK_CAPTURE(BM_SwitchLoaded, head_order_input_ONF, SwitchCase{"cbHeadOrder", "ONF"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The part of every switch that is the kept settings' file: written whole and renamed, its
// bytes on the disk before the rename.
void BM_SaveWindowSettings(benchmark::State& state)
{
    const QString path = windowSettingsPath();
    bool hkscs = false;
    for (auto _ : state) {
        hkscs = !hkscs;
        saveWindowSettings(
            path, {CodeVersion::Cangjie3, hkscs ? CharacterSet::Hkscs : CharacterSet::Big5});
    }
}
BENCHMARK(BM_SaveWindowSettings)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pelvoro

// SPDX-License-Identifier: MIT
// A keystroke's search in the default combination (Cangjie 3, the table's Big5 characters) and
// in the largest (Cangjie 5 with the Hong Kong characters), level by level: the default by the
// table search, the largest by a pass of SearchCodes over its code list and by LevelSearch,
// as typed (its levels 1 and 2 kept from earlier inputs) and fresh.
#include "core/details/details.h"
#include "core/search/codesearch.h"
#include "core/search/levelsearch.h"
#include "core/search/search.h"
#include "core/table/codetable.h"
#include "threadtime.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <time.h>

namespace pelvoro
{
namespace
{

// Inputs of every few codes, so that each level's run stays short on the slow pass.
constexpr std::size_t Step = 7;
constexpr std::int64_t Iterations = 1500;

const TCodeTable& Table()
{
    static const std::unique_ptr<TCodeTable> table = [] {
        auto t = std::make_unique<TCodeTable>();
        LoadCodeTable(*t, PELVORO_TABLE);
        return t;
    }();
    return *table;
}

const CodeList& Largest()
{
    static const CodeList list =
        LoadCodeList(PELVORO_DETAILS, CodeVersion::Cangjie5, CharacterSet::Hkscs);
    return list;
}

SearchSettings LargestSettings()
{
    return {CodeVersion::Cangjie5, CharacterSet::Hkscs};
}

std::vector<CodeText> TableInputs(std::int32_t L)
{
    std::vector<CodeText> inputs;
    const TCodeTable& table = Table();
    for (std::int32_t i = 1; i <= table.CJcount; i += Step)
        if (table.Raw[i].Code.Length() >= L)
            inputs.push_back(table.Raw[i].Code.Prefix(L));
    return inputs;
}

std::vector<CodeText> ListInputs(std::int32_t L)
{
    std::vector<CodeText> inputs;
    const auto chars = Largest().Chars();
    for (std::size_t i = 0; i < chars.size(); i += Step)
        if (chars[i].Codes.front().Length() >= L)
            inputs.push_back(chars[i].Codes.front().Prefix(L));
    return inputs;
}

// Times search(input) for each input in turn, after prepare(input) untimed; the figure is the
// mean over the inputs.
template <typename Prepare, typename Search>
void TimeKeystrokes(benchmark::State& state, const std::vector<CodeText>& inputs, Prepare&& prepare,
                    Search&& search)
{
    std::size_t next = 0;
    for (auto _ : state) {
        const CodeText& s = inputs[next];
        next = (next + 1) % inputs.size();
        prepare(s);
        const double start = ThreadSeconds();
        search(s);
        benchmark::ClobberMemory();
        state.SetIterationTime(ThreadSeconds() - start);
    }
    state.counters["inputs"] = static_cast<double>(inputs.size());
}

void BM_KeystrokeDefault(benchmark::State& state)
{
    const auto L = static_cast<std::int32_t>(state.range(0));
    auto lists = std::make_unique<TSearchLists>();
    TimeKeystrokes(
        state, TableInputs(L),
        [&](const CodeText& s) { ReplayInput(Table(), *lists, s.Prefix(L - 1), SearchSettings{}); },
        [&](const CodeText& s) {
            benchmark::DoNotOptimize(SearchInput(Table(), *lists, s, SearchSettings{}));
        });
}
BENCHMARK(BM_KeystrokeDefault)
    ->DenseRange(1, 5)
    ->UseManualTime()
    ->Iterations(Iterations)
    ->Unit(benchmark::kMicrosecond);

// What the core does for a code list today: every keystroke a pass over the whole list.
void BM_KeystrokeLargestPass(benchmark::State& state)
{
    const auto L = static_cast<std::int32_t>(state.range(0));
    TimeKeystrokes(
        state, ListInputs(L), [](const CodeText&) {},
        [&](const CodeText& s) {
            benchmark::DoNotOptimize(SearchCodes(Largest().Chars(), s, LargestSettings()));
        });
}
BENCHMARK(BM_KeystrokeLargestPass)
    ->DenseRange(1, 5)
    ->UseManualTime()
    ->Iterations(Iterations)
    ->Unit(benchmark::kMicrosecond);

// Level L from level L-1, as typed.
void BM_KeystrokeLargestLevels(benchmark::State& state)
{
    const auto L = static_cast<std::int32_t>(state.range(0));
    LevelSearch search(Largest().Chars(), LargestSettings());
    TimeKeystrokes(
        state, ListInputs(L),
        [&](const CodeText& s) {
            if (L > 1)
                search.Search(s.Prefix(L - 1));
        },
        [&](const CodeText& s) { benchmark::DoNotOptimize(search.Search(s).Near.Size()); });
}
BENCHMARK(BM_KeystrokeLargestLevels)
    ->DenseRange(1, 5)
    ->UseManualTime()
    ->Iterations(Iterations)
    ->Unit(benchmark::kMicrosecond);

// As above, but each input in a search of its own, so that no level 1 or 2 is kept from an
// earlier input: the first time a letter and a pair are typed.
void BM_KeystrokeLargestLevelsFresh(benchmark::State& state)
{
    const auto L = static_cast<std::int32_t>(state.range(0));
    std::unique_ptr<LevelSearch> search;
    TimeKeystrokes(
        state, ListInputs(L),
        [&](const CodeText& s) {
            search = std::make_unique<LevelSearch>(Largest().Chars(), LargestSettings());
            if (L > 1)
                search->Search(s.Prefix(L - 1));
        },
        [&](const CodeText& s) { benchmark::DoNotOptimize(search->Search(s).Near.Size()); });
}
BENCHMARK(BM_KeystrokeLargestLevelsFresh)
    ->DenseRange(1, 5)
    ->UseManualTime()
    ->Iterations(Iterations / 5)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pelvoro

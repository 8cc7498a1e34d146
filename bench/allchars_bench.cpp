// SPDX-License-Identifier: MIT
// A keystroke in the largest set, every Chinese character with the punctuation marks and
// symbols, level by level and in each version, by the level search the lookup keeps, as typed;
// and the file of every character's read and parse, and its lists. Beside BM_KeystrokeDefault
// (modes_bench.cpp), the table search of the default set.
#include "core/details/allcharacters.h"
#include "core/search/levelsearch.h"
#include "threadtime.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include <time.h>

namespace pelvoro
{
namespace
{

constexpr std::size_t Step = 29;
constexpr std::int64_t Iterations = 1500;

const AllCharacters& All()
{
    static const AllCharacters all = AllCharacters::Read(PELVORO_ALL);
    return all;
}

SearchSettings Largest(CodeVersion version)
{
    return {.Version = version, .Set = CharacterSet::All, .Punctuation = true};
}

const CodeList& LargestList(CodeVersion version)
{
    static const CodeList three = All().List(CodeVersion::Cangjie3, CharacterSet::All, true);
    static const CodeList five = All().List(CodeVersion::Cangjie5, CharacterSet::All, true);
    return version == CodeVersion::Cangjie3 ? three : five;
}

std::vector<CodeText> Inputs(CodeVersion version, std::int32_t L)
{
    std::vector<CodeText> inputs;
    const auto chars = LargestList(version).Chars();
    for (std::size_t i = 0; i < chars.size(); i += Step)
        if (!chars[i].Codes.empty() && chars[i].Codes.front().Length() >= L)
            inputs.push_back(chars[i].Codes.front().Prefix(L));
    return inputs;
}

// Level L from level L-1, as typed, on the thread's own clock.
void BM_KeystrokeAllLevels(benchmark::State& state, CodeVersion version)
{
    const auto L = static_cast<std::int32_t>(state.range(0));
    LevelSearch search(LargestList(version).Chars(), Largest(version));
    const std::vector<CodeText> inputs = Inputs(version, L);
    std::size_t next = 0;
    for (auto _ : state) {
        const CodeText& s = inputs[next];
        next = (next + 1) % inputs.size();
        if (L > 1)
            search.Search(s.Prefix(L - 1));
        const double start = ThreadSeconds();
        benchmark::DoNotOptimize(search.Search(s).Near.Size());
        benchmark::ClobberMemory();
        state.SetIterationTime(ThreadSeconds() - start);
    }
    state.counters["inputs"] = static_cast<double>(inputs.size());
}
BENCHMARK_CAPTURE(BM_KeystrokeAllLevels, cangjie3, CodeVersion::Cangjie3)
    ->DenseRange(1, 5)
    ->UseManualTime()
    ->Iterations(Iterations)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeystrokeAllLevels, cangjie5, CodeVersion::Cangjie5)
    ->DenseRange(1, 5)
    ->UseManualTime()
    ->Iterations(Iterations)
    ->Unit(benchmark::kMicrosecond);

// What the first switch to the largest set loads: the file read and parsed, its list, and
// the level search with level 1 of every letter, as the lookup prepares it.
void BM_AllCharactersLoad(benchmark::State& state)
{
    for (auto _ : state) {
        const AllCharacters all = AllCharacters::Read(PELVORO_ALL);
        const CodeList list = all.List(CodeVersion::Cangjie3, CharacterSet::All, true);
        LevelSearch search(list.Chars(), Largest(CodeVersion::Cangjie3));
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            benchmark::DoNotOptimize(search.Search(CodeText(std::string_view(&letter, 1))));
    }
}
BENCHMARK(BM_AllCharactersLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace pelvoro

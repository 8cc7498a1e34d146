// SPDX-License-Identifier: MIT
// The core's costs on the shipped table, each beside the floor it is judged against.
#include "core/details/details.h"
#include "core/search/pages.h"
#include "core/search/search.h"
#include "core/search/simd.h"
#include "core/table/codepage.h"
#include "core/table/codetable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvoro
{
namespace
{

constexpr const char* TablePath = PELVORO_TABLE;
constexpr const char* Letters = "ABCDEFGHIJKLMNOPQRSTUVWXY";
// A real five-letter code whose prefixes keep the lower levels large: M is the most frequent
// letter (3663 entries at level 1) and MR keeps 911.
constexpr const char* FiveLetters = "MRYTR";

const TCodeTable& ShippedTable()
{
    static const std::unique_ptr<TCodeTable> table = [] {
        auto t = std::make_unique<TCodeTable>();
        try {
            LoadCodeTable(*t, TablePath);
        } catch (const LoadError& e) {
            std::cerr << TablePath << ": " << e.what() << "\n";
            std::exit(1);
        }
        return t;
    }();
    return *table;
}

// The least a loader can do: one read of the whole file, then each line's three fields copied
// into a fixed array, with no checks beyond the line ends.
struct FloorEntry {
    char code[5];
    std::uint8_t codeLen;
    std::int8_t strokes;
    char character[2];
};

// buffer is kept from call to call, as a fresh allocation of the file's size (beyond malloc's
// threshold for mapping memory) would add page faults that no loader needs to pay.
std::int32_t FloorLoad(const char* path, std::vector<char>& buffer, FloorEntry* out,
                       std::int32_t capacity)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {
    };
    ::fstat(fd, &info);
    const auto size = static_cast<std::size_t>(info.st_size);
    buffer.resize(size);
    std::size_t used = 0;
    while (used < size) {
        const ssize_t n = ::read(fd, buffer.data() + used, size - used);
        if (n <= 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);

    const char* p = buffer.data();
    const char* const end = p + used;
    std::int32_t count = 0;
    while (p < end && count < capacity) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
        const char* lineEnd = lf ? lf : end;
        const char* next = lf ? lf + 1 : end;
        if (lineEnd > p && lineEnd[-1] == '\r')
            --lineEnd;
        const auto len = static_cast<std::size_t>(lineEnd - p);
        FloorEntry& e = out[count++];
        std::memcpy(e.character, p, len < 2 ? len : 2);
        e.strokes = len >= 3 ? static_cast<std::int8_t>(p[2] - '0') : 0;
        if (len >= 4 && p[3] != ' ')
            e.strokes = static_cast<std::int8_t>(e.strokes * 10 + (p[3] - '0'));
        e.codeLen = static_cast<std::uint8_t>(len > 4 ? (len - 4 < 5 ? len - 4 : 5) : 0);
        std::memcpy(e.code, p + 4, e.codeLen);
        p = next;
    }
    return count;
}

void BM_ReadParseFloor(benchmark::State& state)
{
    const auto entries = std::make_unique<FloorEntry[]>(MaxEntries);
    std::vector<char> buffer;
    for (auto _ : state) {
        const std::int32_t n = FloorLoad(TablePath, buffer, entries.get(), MaxEntries);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = FloorLoad(TablePath, buffer, entries.get(), MaxEntries);
}
BENCHMARK(BM_ReadParseFloor)->Unit(benchmark::kMicrosecond);

void BM_LoadCodeTable(benchmark::State& state)
{
    auto table = std::make_unique<TCodeTable>();
    for (auto _ : state) {
        LoadCodeTable(*table, TablePath);
        benchmark::DoNotOptimize(table->CJcount);
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = table->CJcount;
}
BENCHMARK(BM_LoadCodeTable)->Unit(benchmark::kMicrosecond);

// A plain pass over every code for one letter, counting the codes that hold it: the work level 1
// cannot avoid, as the machine's yardstick for the search.
void BM_ScanFloor(benchmark::State& state)
{
    const TCodeTable& table = ShippedTable();
    const char c = Letters[state.range(0)];
    for (auto _ : state) {
        std::int32_t hits = 0;
        for (std::int32_t i = 1; i <= table.CJcount; ++i) {
            const std::string_view code = table.Raw[i].Code.View();
            bool hit = false;
            for (const char letter : code)
                hit = hit || letter == c;
            hits += hit;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetLabel(std::string(1, c));
}
BENCHMARK(BM_ScanFloor)->Arg(12)->Unit(benchmark::kMicrosecond);

#if PELVORO_SSE2
// The same count with one SSE2 comparison for every two entries (their code bytes, blind to the
// code length), as the search's own first pass reads the table.
void BM_ScanFloorSse2(benchmark::State& state)
{
    const TCodeTable& table = ShippedTable();
    const char c = Letters[state.range(0)];
    const __m128i wanted = _mm_set1_epi8(c);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&table.Raw[1]);
    for (auto _ : state) {
        std::int32_t hits = 0;
        for (std::int32_t i = 0; i + 1 < table.CJcount; i += 2) {
            const __m128i v = _mm_loadu_si128(
                reinterpret_cast<const __m128i*>(bytes + static_cast<std::size_t>(i) * 10));
            const auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted)));
            hits += ((m & 0x003e) != 0) + ((m & 0xf800) != 0);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetLabel(std::string(1, c));
}
BENCHMARK(BM_ScanFloorSse2)->Arg(12)->Unit(benchmark::kMicrosecond);
#endif

// Level 1 for every letter, head order off: a pass over the whole table.
void BM_SearchLevel1(benchmark::State& state)
{
    const TCodeTable& table = ShippedTable();
    auto lists = std::make_unique<TSearchLists>();
    const CodeText s(std::string_view(Letters + state.range(0), 1));
    const bool headOrder = state.range(1) != 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            SearchLevel(table, *lists, s, SearchSettings{.HeadOrder = headOrder}));
        benchmark::ClobberMemory();
    }
    state.counters["listed"] = lists->ChoiceLen[1];
    state.SetLabel(std::string(s.View()) + (headOrder ? " head order" : ""));
}
BENCHMARK(BM_SearchLevel1)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 24, 1), {0}})
    ->Args({12, 1})
    ->Unit(benchmark::kMicrosecond);

// Level L of FiveLetters from level L-1 as a replay left it; rerunning it rewrites the same level.
void BM_SearchLevel(benchmark::State& state)
{
    const TCodeTable& table = ShippedTable();
    auto lists = std::make_unique<TSearchLists>();
    const auto L = static_cast<std::int32_t>(state.range(0));
    const bool headOrder = state.range(1) != 0;
    const CodeText input(FiveLetters);
    ReplayInput(table, *lists, input.Prefix(L - 1), SearchSettings{.HeadOrder = headOrder});
    const CodeText s = input.Prefix(L);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            SearchLevel(table, *lists, s, SearchSettings{.HeadOrder = headOrder}));
        benchmark::ClobberMemory();
    }
    state.counters["below"] = lists->ChoiceLen[L - 1];
    state.counters["listed"] = lists->ChoiceLen[L];
    state.SetLabel(std::string(s.View()) + (headOrder ? " head order" : ""));
}
BENCHMARK(BM_SearchLevel)
    ->ArgsProduct({{2, 3, 4, 5}, {0}})
    ->Args({2, 1})
    ->Unit(benchmark::kMicrosecond);

// Level L for the codes of the shipped table as typed: each code of at least L letters in turn,
// its level L-1 built untimed first. The figure is the mean over those codes.
void BM_SearchLevelTableCodes(benchmark::State& state)
{
    const TCodeTable& table = ShippedTable();
    auto lists = std::make_unique<TSearchLists>();
    const auto L = static_cast<std::int32_t>(state.range(0));
    std::vector<CodeText> inputs;
    for (std::int32_t i = 1; i <= table.CJcount; ++i)
        if (table.Raw[i].Code.Length() >= L)
            inputs.push_back(table.Raw[i].Code.Prefix(L));
    std::size_t next = 0;
    double longest = 0;
    for (auto _ : state) {
        const CodeText& s = inputs[next];
        next = (next + 1) % inputs.size();
        ReplayInput(table, *lists, s.Prefix(L - 1), SearchSettings{});
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(SearchLevel(table, *lists, s, SearchSettings{}));
        benchmark::ClobberMemory();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        longest = std::max(longest, took.count());
    }
    state.counters["inputs"] = static_cast<double>(inputs.size());
    state.counters["longest_us"] = longest * 1e6;
}
BENCHMARK(BM_SearchLevelTableCodes)
    ->DenseRange(2, 5)
    ->UseManualTime()
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);

// Every level of a five-letter input, shortest first, as after a change of the stroke range.
void BM_ReplayFiveLetters(benchmark::State& state)
{
    const TCodeTable& table = ShippedTable();
    auto lists = std::make_unique<TSearchLists>();
    const CodeText s(FiveLetters);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReplayInput(table, *lists, s, SearchSettings{}));
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::string(s.View()));
}
BENCHMARK(BM_ReplayFiveLetters)->Unit(benchmark::kMicrosecond);

// The replay of each of the 25 one-letter inputs in turn; the time is for all 25.
void BM_ReplayEveryLetter(benchmark::State& state)
{
    const TCodeTable& table = ShippedTable();
    auto lists = std::make_unique<TSearchLists>();
    for (auto _ : state) {
        for (const char* c = Letters; *c != '\0'; ++c)
            benchmark::DoNotOptimize(
                ReplayInput(table, *lists, CodeText(std::string_view(c, 1)), SearchSettings{}));
        benchmark::ClobberMemory();
    }
    state.counters["per_letter_us"] = benchmark::Counter(
        25, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReplayEveryLetter)->Unit(benchmark::kMicrosecond);

// A slider step with n = 5 letters typed: one search for the emptied input, then each prefix
// searched twice (once for the new text, once more by the handler), 2n + 1 runs in all.
void BM_SliderReplay(benchmark::State& state)
{
    const TCodeTable& table = ShippedTable();
    auto lists = std::make_unique<TSearchLists>();
    const CodeText s(FiveLetters);
    const std::int32_t lo = 1 + static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        SearchLevel(table, *lists, CodeText(), SearchSettings{.Lo = lo});
        ForEachPrefix(s, [&](const CodeText& prefix) {
            SearchLevel(table, *lists, prefix, SearchSettings{.Lo = lo});
            benchmark::DoNotOptimize(SearchLevel(table, *lists, prefix, SearchSettings{.Lo = lo}));
        });
        benchmark::ClobberMemory();
    }
    state.counters["runs"] = 2 * s.Length() + 1;
    state.SetLabel(std::string(s.View()) + " strokes " + std::to_string(lo) + "-48");
}
BENCHMARK(BM_SliderReplay)->Arg(0)->Arg(9)->Unit(benchmark::kMicrosecond);

// Page correction and slot entries over a spread of counts and requests, negative ones included.
void BM_ComputePage(benchmark::State& state)
{
    const std::int32_t pageSize = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        std::int32_t sum = 0;
        for (std::int32_t count = 0; count < 4000; count += 37)
            for (std::int32_t requested = -2; requested < 70; requested += 3) {
                const TPage page = ComputePage(count, pageSize, requested);
                sum += page.Number + page.SlotEntry(pageSize);
            }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["pages"] = benchmark::Counter(
        109 * 24, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComputePage)->Arg(SimiliarPageSize)->Arg(ExactPageSize);

// Converting one slot's texts for display: the character (Big5) and the code (ASCII).
void BM_SlotTexts(benchmark::State& state)
{
    const TCodeTable& table = ShippedTable();
    std::int32_t i = 0;
    for (auto _ : state) {
        i = i % table.CJcount + 1;
        const TCodeEntry& e = table.Raw[i];
        benchmark::DoNotOptimize(ToUtf8(e.Character));
        benchmark::DoNotOptimize(ToUtf8(e.Code));
        benchmark::DoNotOptimize(StrokeText(e.Strokes));
    }
}
BENCHMARK(BM_SlotTexts);

} // namespace
} // namespace pelvoro

BENCHMARK_MAIN();

namespace pelvoro
{
namespace
{

// The whole details file: one read, its records and the code-point index.
void BM_LoadDetails(benchmark::State& state)
{
    std::size_t records = 0;
    for (auto _ : state) {
        const DetailsTable details = LoadDetails(PELVORO_DETAILS);
        records = details.Records().size();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_LoadDetails)->Unit(benchmark::kMicrosecond);

// What a code search needs of the details file: its Cangjie 5 codes and the HKSCS characters.
void BM_LoadCodeList(benchmark::State& state)
{
    std::size_t chars = 0;
    for (auto _ : state) {
        const CodeList list =
            LoadCodeList(PELVORO_DETAILS, CodeVersion::Cangjie5, CharacterSet::Hkscs);
        chars = list.Chars().size();
        benchmark::DoNotOptimize(chars);
    }
    state.counters["chars"] = static_cast<double>(chars);
}
BENCHMARK(BM_LoadCodeList)->Unit(benchmark::kMicrosecond);

// One query's pass: the mapped details file visited, nothing kept.
void BM_ScanCodeFile(benchmark::State& state)
{
    std::size_t chars = 0;
    for (auto _ : state) {
        chars = 0;
        ScanCodeFile(PELVORO_DETAILS, CodeVersion::Cangjie5, CharacterSet::Hkscs,
                     [&](const CodedChar&) { ++chars; });
        benchmark::DoNotOptimize(chars);
    }
    state.counters["chars"] = static_cast<double>(chars);
}
BENCHMARK(BM_ScanCodeFile)->Unit(benchmark::kMicrosecond);

// The shipped details file's bytes, read once.
const std::string& DetailsBytes()
{
    static const std::string bytes = [] {
        std::ifstream in(PELVORO_DETAILS, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

// The parse of the whole file alone, its bytes in memory: every column of every line checked,
// the records stored, the code points sorted.
void BM_ParseDetails(benchmark::State& state)
{
    const std::string& bytes = DetailsBytes();
    for (auto _ : state) {
        const DetailsTable details = ParseDetails(bytes);
        benchmark::DoNotOptimize(details.Records().data());
    }
}
BENCHMARK(BM_ParseDetails)->Unit(benchmark::kMicrosecond);

// One query's pass over the shipped bytes in memory through scan, each character of the set
// visited, nothing kept. Arg: Cangjie 5 with the HKSCS set (0), Cangjie 3 with Big5 (1).
template <typename Scan> void BenchScan(benchmark::State& state, Scan scan)
{
    const std::string& bytes = DetailsBytes();
    const bool big5 = state.range(0) != 0;
    std::size_t chars = 0;
    for (auto _ : state) {
        chars = 0;
        scan(bytes, big5 ? CodeVersion::Cangjie3 : CodeVersion::Cangjie5,
             big5 ? CharacterSet::Big5 : CharacterSet::Hkscs, [&](const CodedChar&) { ++chars; });
        benchmark::DoNotOptimize(chars);
    }
    state.counters["chars"] = static_cast<double>(chars);
}

// The plain parse: every line checked as the full parse checks it.
void BM_ScanCodeList(benchmark::State& state)
{
    BenchScan(state, ScanParsedCodeList);
}
BENCHMARK(BM_ScanCodeList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// As a mode takes the shipped bytes: compared whole with the known file, then the characters of
// the prepared lists visited.
void BM_ScanPreparedCodeList(benchmark::State& state)
{
    BenchScan(state, [&](auto&&... args) {
        if (ScanCodeList(args...) != FileSource::Prepared)
            state.SkipWithError("the shipped file was not taken from the prepared lists");
    });
}
BENCHMARK(BM_ScanPreparedCodeList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pelvoro

// SPDX-License-Identifier: MIT
// Arbitrary bytes as a table file, read from memory and from a file, then a series of user steps
// drawn from the same bytes (letters, backspaces, head-order toggles, stroke ranges, whole inputs),
// run through the core and through the plain reference of the search's rules alike; after every
// step the two must agree in full, the lists must be what a fresh query finds, and the search's
// and the pages' invariants must hold.
#include "core/base/codeletters.h"
#include "core/base/shown.h"
#include "core/search/pages.h"
#include "core/search/search.h"
#include "core/table/codetable.h"
#include "fuzzcheck.h"
#include "support/searchreference.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <sys/mman.h>
#include <unistd.h>

namespace
{

using namespace pelvoro;

// Bigger tables come from repeating the fuzzer's bytes, up to this size.
constexpr std::size_t MaxTableBytes = 160 * 1024;

// Lines of a file as the loader counts them: up to the first Ctrl-Z, a last line without a line
// end included.
std::int64_t CountLines(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find(EndOfFileByte));
    const auto ends = std::count(bytes.begin(), bytes.end(), '\n');
    return ends + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

void CheckLoad(const TCodeTable& table, std::string_view bytes, const LoadError* error)
{
    const std::int64_t lines = CountLines(bytes);
    FUZZ_CHECK(table.CJcount >= 0 && table.CJcount <= MaxEntries);
    // Every code that is not letters A to Y is marked, the first by its line.
    std::int32_t bad = 0, first = 0;
    for (std::int32_t k = 1; k <= table.CJcount; ++k)
        if (!OnlyCodeLetters(table.Raw[k].Code.View()) && bad++ == 0)
            first = k;
    FUZZ_CHECK(table.BadCodes == bad && table.FirstBadCode == first);
    FUZZ_CHECK(ShownAsIs(ShownCode(table.Raw[first > 0 ? first : 1].Code)));
    if (error == nullptr) {
        FUZZ_CHECK(table.CJcount == lines);
        return;
    }
    const std::string_view message = error->what();
    switch (error->Kind()) {
    case LoadErrorKind::InvalidInteger:
        // The whole message must survive being shown as a C string.
        FUZZ_CHECK(message.starts_with("'"));
        FUZZ_CHECK(message.ends_with("' is not a valid integer value"));
        FUZZ_CHECK(table.CJcount >= 1 && table.CJcount <= lines);
        FUZZ_CHECK(table.Raw[table.CJcount].Code.Empty());
        FUZZ_CHECK(error->Line() == table.CJcount); // the failing line is the last entry
        break;
    case LoadErrorKind::TooManyLines:
        FUZZ_CHECK(lines > MaxEntries && table.CJcount == MaxEntries);
        FUZZ_CHECK(error->Line() == MaxEntries + 1);
        break;
    default:
        FUZZ_CHECK(!"a table in memory cannot fail to open or read");
    }
}

// The same bytes read from a file must give the same table and the same error as parsed from
// memory, although the loader reads in pieces and keeps only what the fields reach.
void CheckFileLoad(std::string_view bytes, const TCodeTable& parsed, const LoadError* error)
{
    static const auto loaded = std::make_unique<TCodeTable>();
    static const int fd = memfd_create("table", 0);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0);
    for (std::string_view rest = bytes; !rest.empty();) {
        const ssize_t n = write(fd, rest.data(), rest.size());
        FUZZ_CHECK(n > 0);
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    std::optional<LoadErrorKind> kind;
    std::string message;
    std::int32_t line = 0;
    try {
        LoadCodeTable(*loaded, "/proc/self/fd/" + std::to_string(fd));
    } catch (const LoadError& e) {
        kind = e.Kind();
        message = e.what();
        line = e.Line();
    }
    FUZZ_CHECK(kind == (error ? std::optional(error->Kind()) : std::nullopt));
    FUZZ_CHECK(message == (error ? error->what() : ""));
    FUZZ_CHECK(line == (error ? error->Line() : 0));
    FUZZ_CHECK(loaded->CJcount == parsed.CJcount);
    FUZZ_CHECK(loaded->BadCodes == parsed.BadCodes && loaded->FirstBadCode == parsed.FirstBadCode);
    for (std::int32_t k = 1; k <= parsed.CJcount; ++k) {
        const TCodeEntry& a = loaded->Raw[k];
        const TCodeEntry& b = parsed.Raw[k];
        FUZZ_CHECK(a.Character == b.Character && a.Strokes == b.Strokes && a.Code == b.Code);
    }
}

class Session
{
public:
    Session(const TCodeTable& table, TSearchLists& lists) : table_(table), lists_(lists)
    {
        for (std::int32_t k = 1; k <= MaxCodeLength; ++k)
            lists_.ChoiceLen[k] = 0;
        lists_.ExactLen = 0;
        lists_.SameLen = 0;
        lists_.LevelsFor = CodeText();
    }

    void Type(char c)
    {
        // A sixth letter is cut off again: the search runs once more for the same five.
        if (s_.Length() < MaxCodeLength)
            s_.Append(c);
        Search();
    }
    void Backspace()
    {
        if (s_.Empty())
            return;
        s_ = s_.Prefix(s_.Length() - 1);
        Search();
    }
    void ToggleHeadOrder()
    {
        headOrder_ = !headOrder_;
        Search();
    }
    void SetStrokes(std::int32_t lo, std::int32_t hi)
    {
        lo_ = lo;
        hi_ = hi;
        Replay();
    }
    // A whole new input at once, as a paste or an edit inside the text gives it.
    void Edit(const CodeText& s)
    {
        s_ = s;
        Search();
    }
    // A whole new input replayed letter by letter, as pelvoro-lookup runs it.
    void SetInput(const CodeText& s)
    {
        s_ = s;
        Replay();
    }

    std::int32_t Count() const { return table_.CJcount; }
    const CodeText& Input() const { return s_; }

    void Check(std::int32_t requestedPage) const
    {
        // The core's state, stale levels included, is the reference's.
        FUZZ_CHECK(reference::Difference(lists_, expected_).empty());
        const std::int32_t L = s_.Length();
        if (L == 0)
            return;
        const std::string_view s = s_.View();
        const TCandidateList& level = lists_.Choice[L];
        const std::int32_t len = lists_.ChoiceLen[L];
        FUZZ_CHECK(len >= 0 && len <= table_.CJcount);

        std::int32_t exact = 1; // next unmatched slot of Exact
        std::int32_t same = 1;  // next unmatched same-code index
        for (std::int32_t j = 1; j <= len; ++j) {
            const TCandidate& p = level[j];
            FUZZ_CHECK(p.Idx >= 1 && p.Idx <= table_.CJcount);
            FUZZ_CHECK(j == 1 || level[j - 1].Idx < p.Idx);
            const TCodeEntry& e = table_.Raw[p.Idx];
            FUZZ_CHECK(lo_ <= e.Strokes && e.Strokes <= hi_);
            FUZZ_CHECK(p.Rest.View() == reference::Rest(e.Code.View(), s));
            FUZZ_CHECK(reference::FitsAfterReplay(
                e, s, SearchSettings{.HeadOrder = headOrder_, .Lo = lo_, .Hi = hi_}));
            const std::string_view code = e.Code.View();
            if (L >= 2 && reference::HoldsRun(code, s)) {
                FUZZ_CHECK(exact <= lists_.ExactLen && lists_.Exact[exact].Idx == p.Idx);
                ++exact;
            }
            if (code == s) {
                FUZZ_CHECK(same <= lists_.SameLen && lists_.Same[same] == p.Idx);
                ++same;
            }
        }
        // Exact is the run filter of the level, in order, and nothing else; likewise Same.
        FUZZ_CHECK(lists_.ExactLen == exact - 1);
        FUZZ_CHECK(lists_.SameLen == same - 1);

        // Whatever came before, the level is what a fresh query finds.
        CheckAgainstTable(level, len);
        CheckPage(len, SimiliarPageSize, requestedPage);
        if (L >= 2)
            CheckPage(lists_.ExactLen, ExactPageSize, requestedPage);
    }

private:
    // The window's search, in the core and in the reference.
    void Search()
    {
        SearchInput(table_, lists_, s_,
                    SearchSettings{.HeadOrder = headOrder_, .Lo = lo_, .Hi = hi_});
        reference::SearchInput(table_, expected_, s_.View(),
                               SearchSettings{.HeadOrder = headOrder_, .Lo = lo_, .Hi = hi_});
    }
    void Replay()
    {
        ReplayInput(table_, lists_, s_,
                    SearchSettings{.HeadOrder = headOrder_, .Lo = lo_, .Hi = hi_});
        reference::ReplayInput(table_, expected_, s_.View(),
                               SearchSettings{.HeadOrder = headOrder_, .Lo = lo_, .Hi = hi_});
    }

    // The level holds exactly the qualifying entries of the table, in table order.
    void CheckAgainstTable(const TCandidateList& level, std::int32_t len) const
    {
        std::int32_t j = 1;
        for (std::int32_t i = 1; i <= table_.CJcount; ++i) {
            if (!reference::FitsAfterReplay(
                    table_.Raw[i], s_.View(),
                    SearchSettings{.HeadOrder = headOrder_, .Lo = lo_, .Hi = hi_}))
                continue;
            FUZZ_CHECK(j <= len && level[j].Idx == i);
            ++j;
        }
        FUZZ_CHECK(j == len + 1);
    }

    static void CheckPage(std::int32_t count, std::int32_t size, std::int32_t requested)
    {
        const TPage page = ComputePage(count, size, requested);
        FUZZ_CHECK(page.Number == CorrectPage(count, size, requested));
        FUZZ_CHECK(page.Number >= 0);
        if (count == 0) {
            FUZZ_CHECK(page.Number == 0 && page.Filled == 0);
            return;
        }
        FUZZ_CHECK(page.First == page.Number * size + 1);
        FUZZ_CHECK(page.Filled >= 1 && page.Filled <= size);
        const std::int32_t last = page.First + page.Filled - 1;
        FUZZ_CHECK(last <= count && (page.Filled == size || last == count));
        if (requested >= 0 && static_cast<std::int64_t>(requested) * size < count)
            FUZZ_CHECK(page.Number == requested);
        FUZZ_CHECK(page.SlotEntry(0) == 0 && page.SlotEntry(size + 1) == 0);
        FUZZ_CHECK(page.SlotEntry(1) == page.First && page.SlotEntry(page.Filled) == last);
    }

    const TCodeTable& table_;
    TSearchLists& lists_;
    reference::Lists expected_;
    CodeText s_;
    bool headOrder_ = false;
    std::int32_t lo_ = MinStrokes;
    std::int32_t hi_ = MaxStrokes;
};

char Letter(FuzzedDataProvider& in)
{
    // Mostly code letters, now and then any byte: the core must hold up either way.
    if (in.ConsumeIntegralInRange(0, 7) != 0)
        return static_cast<char>('A' + in.ConsumeIntegralInRange(0, 24));
    return in.ConsumeIntegral<char>();
}

std::int32_t Page(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return std::numeric_limits<std::int32_t>::min();
    case 1:
        return std::numeric_limits<std::int32_t>::max();
    case 2:
        return in.ConsumeIntegralInRange(-3, 300);
    default:
        return in.ConsumeIntegral<std::int32_t>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Large enough that a fresh one for every input would dominate the run time.
    static const auto table = std::make_unique<TCodeTable>();
    static const auto lists = std::make_unique<TSearchLists>();

    FuzzedDataProvider in(data, size);
    const auto tableSize = in.ConsumeIntegralInRange<std::size_t>(0, in.remaining_bytes());
    std::string bytes = in.ConsumeBytesAsString(tableSize);
    if (in.ConsumeIntegralInRange(0, 127) == 0 && !bytes.empty()) {
        const std::size_t times = std::min<std::size_t>(in.ConsumeIntegralInRange(2, 16000),
                                                        MaxTableBytes / bytes.size());
        const std::string piece = bytes;
        for (std::size_t i = 1; i < times; ++i)
            bytes += piece;
    }

    try {
        ParseCodeTable(*table, bytes);
        CheckLoad(*table, bytes, nullptr);
        CheckFileLoad(bytes, *table, nullptr);
    } catch (const LoadError& e) {
        CheckLoad(*table, bytes, &e);
        CheckFileLoad(bytes, *table, &e);
    }

    Session session(*table, *lists);
    // Big tables are for the capacities and the pages: a few steps on them are enough.
    const int steps = in.ConsumeIntegralInRange(1, table->CJcount > 2000 ? 8 : 40);
    for (int i = 0; i < steps && in.remaining_bytes() > 0; ++i) {
        switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0:
        case 1:
            session.Type(Letter(in));
            break;
        case 2:
            session.Backspace();
            break;
        case 3:
            session.ToggleHeadOrder();
            break;
        case 4: {
            // Any order and a little beyond 1..48: the search must cope with what it is given.
            const auto lo = in.ConsumeIntegralInRange<std::int32_t>(-1, 50);
            const auto hi = in.ConsumeIntegralInRange<std::int32_t>(-1, 50);
            session.SetStrokes(lo, hi);
            break;
        }
        default: {
            CodeText s;
            if (session.Count() > 0 && in.ConsumeBool()) {
                // A prefix of a code in the table finds something far more often than chance.
                const auto k = in.ConsumeIntegralInRange<std::int32_t>(1, session.Count());
                s = table->Raw[k].Code.Prefix(in.ConsumeIntegralInRange(0, MaxCodeLength));
            } else {
                const int n = in.ConsumeIntegralInRange(0, MaxCodeLength);
                for (int k = 0; k < n; ++k)
                    s.Append(Letter(in));
            }
            if (in.ConsumeBool())
                session.SetInput(s);
            else
                session.Edit(s);
        }
        }
        session.Check(Page(in));
    }
    return 0;
}

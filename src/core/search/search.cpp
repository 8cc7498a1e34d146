// SPDX-License-Identifier: MIT
#include "core/search/search.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

// The filters compare 16 bytes at a time with SSE2 where simd.h says so.
#include "core/search/simd.h"

namespace pelvoro
{
namespace
{

// The rules, read plainly, are tests/support/searchreference.h; the tests hold this file to
// them. Here a level is a pass over up to 14000 entries, each test a few byte comparisons on
// strings of at most five bytes, so the search reads a code or a rest as the low bytes of one
// 64-bit word (the layout is fixed in search.h) and tests all of its letters at once, in two
// passes: a cheap filter picks the entries whose five bytes may pass (blind to lengths and
// strokes), then the rules' exact tests run on those alone and append without a branch, so that
// hits cost the same wherever they fall.
using Word = std::uint64_t;
constexpr Word ByteOnes = 0x0101010101010101;
constexpr Word Low7 = 0x7f7f7f7f7f7f7f7f;

// The low n bytes, n from 0 to 7.
constexpr Word LowBytes(std::int32_t n)
{
    return (Word{1} << (8 * n)) - 1;
}

// Bytes 1 to 5 of a leading word (a string's own bytes), and byte 1 alone.
constexpr Word TextBytes = LowBytes(MaxCodeLength + 1) & ~Word{0xff};
constexpr Word FirstByte = 0xff00;

// The high bit of every zero byte of x, and nothing else.
constexpr Word ZeroBytes(Word x)
{
    return ~(((x & Low7) + Low7) | x | Low7);
}

// The first eight bytes of an entry (code length, five code bytes, strokes, character length)
// or of a candidate (rest length, five rest bytes, padding) as one word, the first byte lowest.
// Read whole, as one load: a narrower copy goes through the stack and stalls on the way back.
template <typename T> Word LeadingWord(const T& record)
{
    static_assert(sizeof(T) >= sizeof(Word));
    Word w;
    std::memcpy(&w, &record, sizeof w);
    return w;
}

// The high bit of each byte among bytes 1 to len of a leading word that equals the byte
// broadcast and lies in region.
Word Matches(Word word, std::int32_t len, Word broadcast, Word region)
{
    return ZeroBytes(word ^ broadcast) & LowBytes(len + 1) & region;
}

// A leading word of a string of len bytes without the byte that holds the lowest bit of match,
// as the leading word of the string one byte shorter. match must not be 0.
Word WithoutFirstMatch(Word word, Word match, std::int32_t len)
{
    // The bits below the matching byte's high bit, cut down to whole bytes.
    const Word keep = ((match & (Word{0} - match)) - 1) >> 7;
    return (((word & keep) | ((word >> 8) & ~keep)) & LowBytes(len)) - 1;
}

// Writes a rest's leading word into the rest and the two padding bytes after it, in one store.
void StoreRest(TCandidate& slot, Word rest)
{
    std::memcpy(reinterpret_cast<unsigned char*>(&slot), &rest, sizeof rest);
}

// lo <= strokes <= hi as one unsigned comparison.
class StrokeRange
{
public:
    explicit StrokeRange(const SearchSettings& s)
        // An empty range becomes one that no signed 8-bit count reaches.
        : lo_(s.Lo <= s.Hi ? s.Lo : 128),
          span_(s.Lo <= s.Hi ? static_cast<std::uint64_t>(std::int64_t{s.Hi} - s.Lo) : 0)
    {
    }
    bool Holds(Word leadingWordOfEntry) const
    {
        const auto strokes = static_cast<std::int8_t>(leadingWordOfEntry >> 48);
        return static_cast<std::uint64_t>(std::int64_t{strokes} - lo_) <= span_;
    }

private:
    std::int64_t lo_;
    std::uint64_t span_;
};

// The filters write the slots they pick into picks[1..]: a bare index is the cheapest store,
// and the exact pass finds the matches again.
using PickList = OneBasedArray<std::int32_t, MaxEntries>;

// Picks the entries whose code bytes may hold c (the first byte only, for head order), in table
// order, and returns how many.
std::int32_t FilterTable(const TCodeTable& table, char c, bool headOrder, PickList& picks)
{
    const std::int32_t count = table.CJcount;
    const Word broadcast = ByteOnes * static_cast<unsigned char>(c);
    const Word region = headOrder ? FirstByte : TextBytes;
    std::int32_t n = 0;
    std::int32_t i = 1;
#if PELVORO_SSE2
    // Sixteen bytes from the start of an entry hold its code bytes and the next entry's (bytes
    // 1-5 and 11-15), so one comparison filters two entries.
    const __m128i wanted = _mm_set1_epi8(c);
    const unsigned first = headOrder ? 0x0002 : 0x003e;
    const unsigned second = first << 10;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&table.Raw[1]);
    for (; i < count; i += 2) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(
            bytes + static_cast<std::size_t>(i - 1) * sizeof(TCodeEntry)));
        const auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted)));
        picks[n + 1] = i;
        n += (m & first) != 0;
        picks[n + 1] = i + 1;
        n += (m & second) != 0;
    }
#endif
    for (; i <= count; ++i) {
        picks[n + 1] = i;
        n += Matches(LeadingWord(table.Raw[i]), MaxCodeLength, broadcast, region) != 0;
    }
    return n;
}

// Picks the positions in below[1..count] of the candidates whose five rest bytes may hold c, in
// list order, and returns how many.
std::int32_t FilterLevel(const TCandidateList& below, std::int32_t count, char c, PickList& picks)
{
    const Word broadcast = ByteOnes * static_cast<unsigned char>(c);
    std::int32_t n = 0;
    std::int32_t j = 1;
#if PELVORO_SSE2
    // 48 bytes hold four candidates of 12 bytes, each with its rest bytes at bytes 1-5.
    const __m128i wanted = _mm_set1_epi8(c);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&below[1]);
    auto matches = [&](const unsigned char* at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return static_cast<std::uint64_t>(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted))));
    };
    for (; j + 3 <= count; j += 4) {
        const unsigned char* block = bytes + static_cast<std::size_t>(j - 1) * sizeof(TCandidate);
        const std::uint64_t m =
            matches(block) | matches(block + 16) << 16 | matches(block + 32) << 32;
        for (std::int32_t r = 0; r < 4; ++r) {
            picks[n + 1] = j + r;
            n += ((m >> (12 * r)) & 0x3e) != 0;
        }
    }
#endif
    for (; j <= count; ++j) {
        picks[n + 1] = j;
        n += Matches(LeadingWord(below[j]), MaxCodeLength, broadcast, TextBytes) != 0;
    }
    return n;
}

std::int32_t SearchFirstLevel(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                              const SearchSettings& settings)
{
    const bool headOrder = settings.HeadOrder;
    const StrokeRange range(settings);
    const Word broadcast = ByteOnes * static_cast<unsigned char>(s.At(1));
    const Word region = headOrder ? FirstByte : TextBytes;
    TCandidateList& level = lists.Choice[1];
    const std::int32_t picked = FilterTable(table, s.At(1), headOrder, lists.Picks);

    std::int32_t k = 0;
    std::int32_t n = 0;
    for (std::int32_t j = 1; j <= picked; ++j) {
        const std::int32_t i = lists.Picks[j];
        const Word code = LeadingWord(table.Raw[i]);
        const auto len = static_cast<std::int32_t>(code & 0xff);
        const Word match = Matches(code, len, broadcast, region);
        const bool hit = (match != 0) & range.Holds(code);
        TCandidate& slot = level[k + 1];
        // Without a match the slot is not listed, and what it holds does not matter.
        StoreRest(slot, WithoutFirstMatch(code, match, len));
        slot.Idx = i;
        k += hit;
        // A listed code that was c alone has nothing left.
        lists.Same[n + 1] = i;
        n += hit & (len == 1);
    }
    lists.ChoiceLen[1] = k;
    static_assert(OrderedMinLetters == 2, "level 1 has no ordered-code list, level 2 has one");
    lists.ExactLen = 0;
    lists.SameLen = n;
    return n;
}

// Whether the L letters of the input, given broadcast, stand in the code of a leading word as an
// unbroken run, at any position: each letter marks the bytes where a run would start for it
// to be in place, and a start that every letter marks, with the run inside the code, holds one.
template <std::int32_t L> bool HoldsRun(Word code, const std::array<Word, L>& letters)
{
    const auto len = static_cast<std::int32_t>(code & 0xff);
    Word starts = ZeroBytes(code ^ letters[0]);
    for (std::int32_t k = 1; k < L; ++k)
        starts &= ZeroBytes(code ^ letters[k]) >> (8 * k);
    // Starts 1 to len - L + 1; none when the code is shorter than the input.
    return (starts & ~Word{0xff} & LowBytes(std::max(len - L + 2, 1))) != 0;
}

// The leading word of an entry whose code is s, up to its stroke count.
Word CodeWord(const CodeText& s)
{
    Word w = static_cast<Word>(s.Length());
    for (std::int32_t k = 1; k <= s.Length(); ++k)
        w |= Word{static_cast<unsigned char>(s.At(k))} << (8 * k);
    return w;
}

// Levels 2 to 5 without head order: a candidate of the level below is listed when its rest
// holds the new letter, its rest then without the first of it.
template <std::int32_t L>
std::int32_t SearchHigherLevel(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                               const SearchSettings& settings)
{
    std::array<Word, L> letters;
    for (std::int32_t k = 0; k < L; ++k)
        letters[k] = ByteOnes * static_cast<unsigned char>(s.At(k + 1));
    const Word sameCode = CodeWord(s);
    constexpr Word sameMask = LowBytes(L + 1);
    const StrokeRange range(settings);
    const TCandidateList& below = lists.Choice[L - 1];
    TCandidateList& level = lists.Choice[L];
    const std::int32_t picked = FilterLevel(below, lists.ChoiceLen[L - 1], s.At(L), lists.Picks);

    std::int32_t k = 0;
    std::int32_t x = 0;
    std::int32_t n = 0;
    for (std::int32_t t = 1; t <= picked; ++t) {
        const TCandidate& from = below[lists.Picks[t]];
        const std::int32_t idx = from.Idx;
        const Word rest = LeadingWord(from);
        const auto restLen = static_cast<std::int32_t>(rest & 0xff);
        const Word match = Matches(rest, restLen, letters[L - 1], TextBytes);
        const Word code = LeadingWord(table.Raw[idx]);
        const bool hit = (match != 0) & range.Holds(code);
        const bool run = hit & HoldsRun<L>(code, letters);
        TCandidate& slot = level[k + 1];
        StoreRest(slot, WithoutFirstMatch(rest, match, restLen));
        slot.Idx = idx;
        k += hit;
        lists.Exact[x + 1].Idx = idx;
        x += run;
        lists.Same[n + 1] = idx;
        n += hit & ((code & sameMask) == sameCode);
    }
    lists.ChoiceLen[L] = k;
    lists.ExactLen = x;
    lists.SameLen = n;
    return n;
}

// Levels 2 to 5 with head order: the code, which no filter reads, decides, so every candidate
// of the level below is tried; its rest loses the first of the new letter, if it holds one.
std::int32_t SearchHeadOrderLevel(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                                  const SearchSettings& settings)
{
    const std::int32_t L = s.Length();
    // The code's bytes 1 to L are the input, and it is at least L long.
    const Word input = CodeWord(s) & ~Word{0xff};
    const Word inputBytes = LowBytes(L + 1) & ~Word{0xff};
    const StrokeRange range(settings);
    const Word broadcast = ByteOnes * static_cast<unsigned char>(s.At(L));
    const TCandidateList& below = lists.Choice[L - 1];
    TCandidateList& level = lists.Choice[L];
    const std::int32_t count = lists.ChoiceLen[L - 1];

    std::int32_t k = 0;
    std::int32_t x = 0;
    std::int32_t n = 0;
    for (std::int32_t t = 1; t <= count; ++t) {
        const TCandidate& p = below[t];
        const std::int32_t idx = p.Idx;
        const Word rest = LeadingWord(p);
        const auto restLen = static_cast<std::int32_t>(rest & 0xff);
        const Word code = LeadingWord(table.Raw[idx]);
        const auto codeLen = static_cast<std::int32_t>(code & 0xff);
        const Word match = Matches(rest, restLen, broadcast, TextBytes);
        const bool begins = (codeLen >= L) & ((code & inputBytes) == input);
        const bool hit = begins & range.Holds(code);
        TCandidate& slot = level[k + 1];
        // A rest without the new letter stays as it is.
        StoreRest(slot, match != 0 ? WithoutFirstMatch(rest, match, restLen) : rest);
        slot.Idx = idx;
        k += hit;
        // A code that begins with the input holds it as a run.
        lists.Exact[x + 1].Idx = idx;
        x += hit;
        lists.Same[n + 1] = idx;
        n += hit & (codeLen == L);
    }
    lists.ChoiceLen[L] = k;
    lists.ExactLen = x;
    lists.SameLen = n;
    return n;
}

} // namespace

std::int32_t SearchLevel(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                         const SearchSettings& settings)
{
    if (s.Length() >= 2 && settings.HeadOrder)
        return SearchHeadOrderLevel(table, lists, s, settings);
    switch (s.Length()) {
    case 0:
        return 0;
    case 1:
        return SearchFirstLevel(table, lists, s, settings);
    case 2:
        return SearchHigherLevel<2>(table, lists, s, settings);
    case 3:
        return SearchHigherLevel<3>(table, lists, s, settings);
    case 4:
        return SearchHigherLevel<4>(table, lists, s, settings);
    default:
        return SearchHigherLevel<5>(table, lists, s, settings);
    }
}

std::int32_t KeptLevels(const TSearchLists& lists, const CodeText& s,
                        const SearchSettings& settings)
{
    // Narrowing from a level built for other letters would list another input's characters,
    // and from one built under other settings would keep what they left out.
    if (lists.LevelsUnder != settings)
        return 0;
    std::int32_t kept = 0;
    while (kept < s.Length() - 1 && kept < lists.LevelsFor.Length() &&
           lists.LevelsFor.At(kept + 1) == s.At(kept + 1))
        ++kept;
    return kept;
}

std::int32_t SearchInput(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                         const SearchSettings& settings)
{
    if (s.Empty())
        return 0;
    const std::int32_t L = s.Length();
    for (std::int32_t k = KeptLevels(lists, s, settings) + 1; k < L; ++k)
        SearchLevel(table, lists, s.Prefix(k), settings);
    lists.LevelsFor = s;
    lists.LevelsUnder = settings;
    return SearchLevel(table, lists, s, settings);
}

std::int32_t ReplayInput(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                         const SearchSettings& settings)
{
    std::int32_t n = 0;
    ForEachPrefix(s,
                  [&](const CodeText& prefix) { n = SearchLevel(table, lists, prefix, settings); });
    lists.LevelsFor = s;
    lists.LevelsUnder = settings;
    return n;
}

} // namespace pelvoro

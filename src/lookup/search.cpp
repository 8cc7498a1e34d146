// SPDX-License-Identifier: MIT
#include "lookup/search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__) && !defined(PELVORO_NO_SSE2)
#include <emmintrin.h>
#endif

namespace pelvoro
{
namespace
{

// A level is a pass over up to 14000 entries, each test a few byte comparisons on strings of at
// most five bytes. The search holds a code or a rest as the low bytes of one 64-bit word and
// tests all of its letters at once, in two passes: a cheap filter keeps the entries whose five
// bytes may pass (blind to lengths and strokes), then the rules' exact tests run on those alone
// and append without a branch, so that hits cost the same wherever they fall.
using Word = std::uint64_t;
constexpr Word ByteOnes = 0x0101010101010101;
constexpr Word Low7 = 0x7f7f7f7f7f7f7f7f;
constexpr Word HighBits = 0x8080808080808080;

// Entries and candidates are read as bytes: a short string is its length byte and then its
// bytes, and an entry's stroke count follows its code.
static_assert(sizeof(CodeText) == 6 && sizeof(TCodeEntry) == 10);
static_assert(offsetof(TCodeEntry, Strokes) == 6 && offsetof(TCandidate, Rest) == 0);
static_assert(std::bit_cast<std::array<unsigned char, 6>>(CodeText("AB")) ==
              std::array<unsigned char, 6>{2, 'A', 'B', 0, 0, 0});

// The low n bytes, n from 0 to 7.
constexpr Word LowBytes(std::int32_t n)
{
    return (Word{1} << (8 * n)) - 1;
}

// The high bit of every zero byte of x, and nothing else.
constexpr Word ZeroBytes(Word x)
{
    return ~(((x & Low7) + Low7) | x | Low7);
}

// The high bit of every byte among the first n of text that equals the byte broadcast.
constexpr Word Matches(Word text, std::int32_t n, Word broadcast)
{
    return ZeroBytes(text ^ broadcast) & LowBytes(n) & HighBits;
}

// A short string's bytes in the low bytes of a word, 0 past its length.
struct Packed {
    Word bytes;
    std::int32_t len;
};

Packed Unpack(Word lengthFirst)
{
    const auto len = static_cast<std::int32_t>(lengthFirst & 0xff);
    return {(lengthFirst >> 8) & LowBytes(len), len};
}

// Eight bytes as a word, the first of them lowest, whatever the machine's byte order.
Word LoadWord(const unsigned char* bytes)
{
    Word w;
    std::memcpy(&w, bytes, sizeof w);
    if constexpr (std::endian::native == std::endian::big)
        w = __builtin_bswap64(w);
    return w;
}

// The first eight bytes of an entry (code length, five code bytes, strokes, character length)
// or of a candidate (rest length, five rest bytes, padding). Read whole, as one load: a narrower
// copy goes through the stack and stalls on the way back.
template <typename T> Word Head(const T& record)
{
    static_assert(sizeof(T) >= sizeof(Word));
    return LoadWord(reinterpret_cast<const unsigned char*>(&record));
}

Packed Pack(const CodeText& s)
{
    std::array<unsigned char, sizeof(Word)> raw{};
    std::memcpy(raw.data(), &s, sizeof s);
    return Unpack(LoadWord(raw.data()));
}

// Writes a rest as its length byte and five bytes, straight from registers (a copy of six bytes
// out of a word would go through the stack).
void StoreRest(TCandidate& slot, Packed rest)
{
    const Word w = (rest.bytes << 8) | static_cast<Word>(rest.len);
    auto* out = reinterpret_cast<unsigned char*>(&slot.Rest);
    if constexpr (std::endian::native == std::endian::little) {
        const auto low = static_cast<std::uint32_t>(w);
        const auto high = static_cast<std::uint16_t>(w >> 32);
        std::memcpy(out, &low, sizeof low);
        std::memcpy(out + sizeof low, &high, sizeof high);
    } else {
        for (std::size_t i = 0; i < sizeof slot.Rest; ++i)
            out[i] = static_cast<unsigned char>(w >> (8 * i));
    }
}

// text without the byte that holds the lowest bit of match; unchanged when match is 0.
Packed WithoutMatch(Packed text, Word match)
{
    // The bits below the matching byte's high bit, cut down to whole bytes.
    const Word keep = ((match & (Word{0} - match)) - 1) >> 7;
    const std::int32_t len = text.len - (match != 0);
    return {((text.bytes & keep) | ((text.bytes >> 8) & ~keep)) & LowBytes(len), len};
}

// lo <= strokes <= hi as one unsigned comparison.
class StrokeRange
{
public:
    StrokeRange(std::int32_t lo, std::int32_t hi)
        // An empty range becomes one that no signed 8-bit count reaches.
        : lo_(lo <= hi ? lo : 128),
          span_(lo <= hi ? static_cast<std::uint64_t>(std::int64_t{hi} - lo) : 0)
    {
    }
    bool Holds(std::int8_t strokes) const
    {
        return static_cast<std::uint64_t>(std::int64_t{strokes} - lo_) <= span_;
    }

private:
    std::int64_t lo_;
    std::uint64_t span_;
};

// The filter hands the exact pass the indices it picked in the same-code list, which the exact
// pass fills behind the pick it reads. An index alone is the cheapest store; the exact pass
// finds the matches again.
using PickList = OneBasedArray<std::int32_t, MaxEntries>;

// The high bit of each byte among bytes 1 to len of a head word (length byte first) that
// equals the byte broadcast and lies in region.
Word HeadMatches(Word head, std::int32_t len, Word broadcast, Word region)
{
    return Matches(head, len + 1, broadcast) & region;
}

// Bytes 1 to 5 of a head word, and byte 1 alone.
constexpr Word TextBytes = LowBytes(MaxCodeLength + 1) & ~Word{0xff};
constexpr Word FirstByte = 0xff00;

// A head word of len bytes without the byte that holds the lowest bit of match, as the head
// word of a string of len - 1 bytes (of no use when match is 0: such a slot is not listed).
Word WithoutFirstMatch(Word head, Word match, std::int32_t len)
{
    // The bits below the matching byte's high bit, cut down to whole bytes.
    const Word keep = ((match & (Word{0} - match)) - 1) >> 7;
    return (((head & keep) | ((head >> 8) & ~keep)) & LowBytes(len)) - 1;
}

// Writes a rest's head word into the rest and the two padding bytes after it, in one store.
void StoreRestWord(TCandidate& slot, Word rest)
{
    static_assert(sizeof(CodeText) + 2 == sizeof(Word));
    if constexpr (std::endian::native == std::endian::big)
        rest = __builtin_bswap64(rest);
    std::memcpy(reinterpret_cast<unsigned char*>(&slot), &rest, sizeof rest);
}

// Picks into picks[1..] the entries whose code bytes may hold c (the first byte only, for head
// order), in table order, and returns how many.
std::int32_t FilterTable(const TCodeTable& table, char c, bool headOrder, PickList& picks)
{
    const std::int32_t count = table.CJcount;
    const Word broadcast = ByteOnes * static_cast<unsigned char>(c);
    const Word region = headOrder ? FirstByte : TextBytes;
    std::int32_t n = 0;
    std::int32_t i = 1;
#if defined(__SSE2__) && !defined(PELVORO_NO_SSE2)
    // Sixteen bytes from the start of an entry hold its code bytes and the next entry's (bytes
    // 1-5 and 11-15), so one comparison filters two entries.
    const __m128i wanted = _mm_set1_epi8(c);
    const unsigned first = headOrder ? 0x0002 : 0x003e;
    const unsigned second = first << 10;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&table.Raw[1]);
    for (; i < count; i += 2) {
        const __m128i v = _mm_loadu_si128(
            reinterpret_cast<const __m128i*>(bytes + static_cast<std::size_t>(i - 1) * 10));
        const auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted)));
        picks[n + 1] = i;
        n += (m & first) != 0;
        picks[n + 1] = i + 1;
        n += (m & second) != 0;
    }
#endif
    for (; i <= count; ++i) {
        picks[n + 1] = i;
        n += (Matches(Head(table.Raw[i]), MaxCodeLength + 1, broadcast) & region) != 0;
    }
    return n;
}

std::int32_t SearchFirstLevel(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                              bool headOrder, std::int32_t lo, std::int32_t hi)
{
    const StrokeRange range(lo, hi);
    const Word broadcast = ByteOnes * static_cast<unsigned char>(s.At(1));
    const Word region = headOrder ? FirstByte : TextBytes;
    TCandidateList& level = lists.Choice[1];
    const std::int32_t picked = FilterTable(table, s.At(1), headOrder, lists.Same);

    std::int32_t k = 0;
    std::int32_t n = 0;
    for (std::int32_t j = 1; j <= picked; ++j) {
        const std::int32_t i = lists.Same[j];
        const Word head = Head(table.Raw[i]);
        const auto len = static_cast<std::int32_t>(head & 0xff);
        const Word match = HeadMatches(head, len, broadcast, region);
        const bool hit = (match != 0) & range.Holds(static_cast<std::int8_t>(head >> 48));
        TCandidate& slot = level[k + 1];
        StoreRestWord(slot, WithoutFirstMatch(head, match, len));
        slot.Idx = i;
        k += hit;
        // A listed code that was c alone has nothing left.
        lists.Same[n + 1] = i;
        n += hit & (len == 1);
    }
    lists.ChoiceLen[1] = k;
    lists.ExactLen = 0;
    lists.SameLen = n;
    return n;
}

// Picks into picks[1..] the positions in below[1..count] of the candidates whose five rest
// bytes may hold c, in list order, and returns how many.
std::int32_t FilterLevel(const TCandidateList& below, std::int32_t count, char c, PickList& picks)
{
    const Word broadcast = ByteOnes * static_cast<unsigned char>(c);
    std::int32_t n = 0;
    std::int32_t j = 1;
#if defined(__SSE2__) && !defined(PELVORO_NO_SSE2)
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
        n += (Matches(Head(below[j]), MaxCodeLength + 1, broadcast) & TextBytes) != 0;
    }
    return n;
}

// Whether the L letters of the input, given broadcast, stand in the code of a head word as an
// unbroken run, at any position: each letter marks the bytes where a run would start for it
// to be in place, and a start that every letter marks, with the run inside the code, holds one.
template <std::int32_t L> bool HoldsRun(Word head, const std::array<Word, L>& letters)
{
    const auto len = static_cast<std::int32_t>(head & 0xff);
    Word starts = ZeroBytes(head ^ letters[0]);
    for (std::int32_t k = 1; k < L; ++k)
        starts &= ZeroBytes(head ^ letters[k]) >> (8 * k);
    // Starts 1 to len - L + 1; none when the code is shorter than the input.
    return (starts & ~Word{0xff} & LowBytes(std::max(len - L + 2, 1))) != 0;
}

// Levels 2 to 5 without head order: a candidate of the level below is listed when its rest
// holds the new letter, its rest then without the first of it.
template <std::int32_t L>
std::int32_t SearchHigherLevel(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                               std::int32_t lo, std::int32_t hi)
{
    const Packed input = Pack(s);
    std::array<Word, L> letters;
    for (std::int32_t k = 0; k < L; ++k)
        letters[k] = ByteOnes * static_cast<unsigned char>(s.At(k + 1));
    // The head word of an entry whose code is the input, up to its stroke count.
    const Word sameHead = (input.bytes << 8) | static_cast<Word>(L);
    constexpr Word sameMask = LowBytes(L + 1);
    const StrokeRange range(lo, hi);
    const TCandidateList& below = lists.Choice[L - 1];
    TCandidateList& level = lists.Choice[L];
    const std::int32_t picked = FilterLevel(below, lists.ChoiceLen[L - 1], s.At(L), lists.Same);

    std::int32_t k = 0;
    std::int32_t x = 0;
    std::int32_t n = 0;
    for (std::int32_t t = 1; t <= picked; ++t) {
        const TCandidate& from = below[lists.Same[t]];
        const std::int32_t idx = from.Idx;
        const Word rest = Head(from);
        const auto restLen = static_cast<std::int32_t>(rest & 0xff);
        const Word match = HeadMatches(rest, restLen, letters[L - 1], TextBytes);
        const Word head = Head(table.Raw[idx]);
        const bool hit = (match != 0) & range.Holds(static_cast<std::int8_t>(head >> 48));
        const bool run = hit & HoldsRun<L>(head, letters);
        TCandidate& slot = level[k + 1];
        StoreRestWord(slot, WithoutFirstMatch(rest, match, restLen));
        slot.Idx = idx;
        k += hit;
        lists.Exact[x + 1].Idx = idx;
        x += run;
        lists.Same[n + 1] = idx;
        n += hit & ((head & sameMask) == sameHead);
    }
    lists.ChoiceLen[L] = k;
    lists.ExactLen = x;
    lists.SameLen = n;
    return n;
}

// Levels 2 to 5 with head order: the code, which no filter reads, decides, so every candidate
// of the level below is tried; its rest loses the first of the new letter, if it holds one.
std::int32_t SearchHeadOrderLevel(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                                  std::int32_t lo, std::int32_t hi)
{
    const std::int32_t L = s.Length();
    const Packed input = Pack(s);
    const StrokeRange range(lo, hi);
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
        const Packed rest = Unpack(Head(p));
        const Word head = Head(table.Raw[idx]);
        const Packed code = Unpack(head);
        const Word match = Matches(rest.bytes, rest.len, broadcast);
        const bool begins = (code.len >= L) & ((code.bytes & LowBytes(L)) == input.bytes);
        const bool hit = begins & range.Holds(static_cast<std::int8_t>(head >> 48));
        TCandidate& slot = level[k + 1];
        StoreRest(slot, WithoutMatch(rest, match));
        slot.Idx = idx;
        k += hit;
        // A code that begins with the input holds it as a run.
        lists.Exact[x + 1].Idx = idx;
        x += hit;
        lists.Same[n + 1] = idx;
        n += hit & (code.len == L);
    }
    lists.ChoiceLen[L] = k;
    lists.ExactLen = x;
    lists.SameLen = n;
    return n;
}

} // namespace

std::int32_t SearchLevel(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                         bool headOrder, std::int32_t lo, std::int32_t hi)
{
    if (s.Length() >= 2 && headOrder)
        return SearchHeadOrderLevel(table, lists, s, lo, hi);
    switch (s.Length()) {
    case 0:
        return 0;
    case 1:
        return SearchFirstLevel(table, lists, s, headOrder, lo, hi);
    case 2:
        return SearchHigherLevel<2>(table, lists, s, lo, hi);
    case 3:
        return SearchHigherLevel<3>(table, lists, s, lo, hi);
    case 4:
        return SearchHigherLevel<4>(table, lists, s, lo, hi);
    default:
        return SearchHigherLevel<5>(table, lists, s, lo, hi);
    }
}

std::int32_t SearchInput(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                         bool headOrder, std::int32_t lo, std::int32_t hi)
{
    if (s.Empty())
        return 0;
    // Narrowing from a level built for other letters would list another input's characters.
    const std::int32_t L = s.Length();
    std::int32_t same = 0;
    while (same < L - 1 && same < lists.LevelsFor.Length() &&
           lists.LevelsFor.At(same + 1) == s.At(same + 1))
        ++same;
    for (std::int32_t k = same + 1; k < L; ++k)
        SearchLevel(table, lists, s.Prefix(k), headOrder, lo, hi);
    lists.LevelsFor = s;
    return SearchLevel(table, lists, s, headOrder, lo, hi);
}

std::int32_t ReplayInput(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                         bool headOrder, std::int32_t lo, std::int32_t hi)
{
    std::int32_t n = 0;
    ForEachPrefix(s, [&](const CodeText& prefix) {
        n = SearchLevel(table, lists, prefix, headOrder, lo, hi);
    });
    lists.LevelsFor = s;
    return n;
}

} // namespace pelvoro

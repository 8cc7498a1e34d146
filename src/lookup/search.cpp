// SPDX-License-Identifier: MIT
#include "lookup/search.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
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

// Whether s (two to five bytes) stands in code as an unbroken run, at any position.
bool HoldsRun(Packed code, Packed s)
{
    bool found = false;
    for (std::int32_t at = 0; at + s.len <= MaxCodeLength; ++at)
        found |=
            (at + s.len <= code.len) & (((code.bytes >> (8 * at)) & LowBytes(s.len)) == s.bytes);
    return found;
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

// Writes into level[1..] the indices of the entries whose code bytes may hold c (the first
// byte only, for head order), in table order, and returns how many.
std::int32_t FilterTable(const TCodeTable& table, char c, bool headOrder, TCandidateList& level)
{
    const std::int32_t count = table.CJcount;
    const Word broadcast = ByteOnes * static_cast<unsigned char>(c);
    const std::int32_t width = headOrder ? 1 : MaxCodeLength;
    std::int32_t n = 0;
    std::int32_t i = 1;
#if defined(__SSE2__)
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
        level[n + 1].Idx = i;
        n += (m & first) != 0;
        level[n + 1].Idx = i + 1;
        n += (m & second) != 0;
    }
#endif
    for (; i <= count; ++i) {
        level[n + 1].Idx = i;
        n += Matches(Head(table.Raw[i]) >> 8, width, broadcast) != 0;
    }
    return n;
}

std::int32_t SearchFirstLevel(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                              bool headOrder, std::int32_t lo, std::int32_t hi)
{
    const Word letter = static_cast<unsigned char>(s.At(1));
    const StrokeRange range(lo, hi);
    const Word broadcast = ByteOnes * letter;
    TCandidateList& level = lists.Choice[1];
    const std::int32_t filtered = FilterTable(table, s.At(1), headOrder, level);

    // Compacts the level in place: slot k + 1 never lies past the slot j being read.
    std::int32_t k = 0;
    std::int32_t n = 0;
    for (std::int32_t j = 1; j <= filtered; ++j) {
        const std::int32_t i = level[j].Idx;
        const Word head = Head(table.Raw[i]);
        const Packed code = Unpack(head);
        const Word match = Matches(code.bytes, code.len, broadcast);
        const bool letterTest =
            headOrder ? (code.len >= 1) & ((code.bytes & 0xff) == letter) : match != 0;
        const bool hit = letterTest & range.Holds(static_cast<std::int8_t>(head >> 48));
        const Packed rest = WithoutMatch(code, match);
        TCandidate& slot = level[k + 1];
        slot.Idx = i;
        StoreRest(slot, rest);
        k += hit;
        // A listed code that was c alone has nothing left.
        lists.Same[n + 1] = i;
        n += hit & (rest.len == 0);
    }
    lists.ChoiceLen[1] = k;
    lists.ExactLen = 0;
    lists.SameLen = n;
    return n;
}

// Copies into level[1..] the candidates of below[1..count] whose five rest bytes may hold c, in
// list order, and returns how many. The copy keeps the second pass on one list read in order.
std::int32_t FilterLevel(const TCandidateList& below, std::int32_t count, char c,
                         TCandidateList& level)
{
    const Word broadcast = ByteOnes * static_cast<unsigned char>(c);
    std::int32_t n = 0;
    std::int32_t j = 1;
#if defined(__SSE2__)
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
            level[n + 1] = below[j + r];
            n += ((m >> (12 * r)) & 0x3e) != 0;
        }
    }
#endif
    for (; j <= count; ++j) {
        level[n + 1] = below[j];
        n += Matches(Head(below[j]) >> 8, MaxCodeLength, broadcast) != 0;
    }
    return n;
}

template <bool HeadOrder>
std::int32_t SearchHigherLevel(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                               std::int32_t lo, std::int32_t hi)
{
    const std::int32_t L = s.Length();
    const Packed input = Pack(s);
    const StrokeRange range(lo, hi);
    const Word broadcast = ByteOnes * static_cast<unsigned char>(s.At(L));
    const TCandidateList& below = lists.Choice[L - 1];
    TCandidateList& level = lists.Choice[L];
    const std::int32_t count = lists.ChoiceLen[L - 1];

    // Without head order, level[1..tried] first holds the candidates of the level below that may
    // pass. Head order tests the code, which the filter does not read: every candidate is tried.
    const std::int32_t tried = HeadOrder ? count : FilterLevel(below, count, s.At(L), level);

    std::int32_t k = 0;
    std::int32_t x = 0;
    std::int32_t n = 0;
    for (std::int32_t t = 1; t <= tried; ++t) {
        const TCandidate& p = HeadOrder ? below[t] : level[t];
        const std::int32_t idx = p.Idx;
        const Packed rest = Unpack(Head(p));
        const Word head = Head(table.Raw[idx]);
        const Packed code = Unpack(head);
        const Word match = Matches(rest.bytes, rest.len, broadcast);
        const bool letterTest =
            HeadOrder ? (code.len >= L) & ((code.bytes & LowBytes(L)) == input.bytes) : match != 0;
        const bool hit = letterTest & range.Holds(static_cast<std::int8_t>(head >> 48));
        const bool run = hit & HoldsRun(code, input);
        TCandidate& slot = level[k + 1];
        StoreRest(slot, WithoutMatch(rest, match));
        slot.Idx = idx;
        k += hit;
        lists.Exact[x + 1].Idx = idx;
        x += run;
        lists.Same[n + 1] = idx;
        n += run & (code.len == L) & (code.bytes == input.bytes);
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
    switch (s.Length()) {
    case 0:
        return 0;
    case 1:
        return SearchFirstLevel(table, lists, s, headOrder, lo, hi);
    default:
        return headOrder ? SearchHigherLevel<true>(table, lists, s, lo, hi)
                         : SearchHigherLevel<false>(table, lists, s, lo, hi);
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

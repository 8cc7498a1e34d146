// SPDX-License-Identifier: MIT
#include "core/search/levelsearch.h"

#include "core/base/codeletters.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

namespace pelvoro
{
namespace
{

// The set of letters A to Z of text, one bit each; other bytes are left out.
std::uint32_t LetterBits(std::string_view text)
{
    std::uint32_t bits = 0;
    for (const char c : text)
        if (IsSearchLetter(c))
            bits |= std::uint32_t{1} << (c - 'A');
    return bits;
}

// code has each letter of input at least as often as input has it (its letter set holds
// input's already).
bool HoldsRepeats(std::string_view code, std::string_view input)
{
    return std::all_of(input.begin(), input.end(), [&](char c) {
        return std::count(code.begin(), code.end(), c) >= std::count(input.begin(), input.end(), c);
    });
}

// A code's letters as one word, the first in the lowest byte, 0 past its length: read through
// CodeText's layout as search.h states it (a length byte, then 5 bytes, on a little-endian
// machine), so that a run and an equal code are found by comparing words, without a branch.
// The word is loaded from the code's own bytes in one piece (the 8 bytes from its start lie
// within a PlacedCode), as a copy would cost a store and a reload of another width.
std::uint64_t LetterWord(const PlacedCode& code)
{
    static_assert(offsetof(PlacedCode, Text) == 0 && sizeof(PlacedCode) >= 8);
    std::uint64_t word = 0;
    std::memcpy(&word, &code, sizeof word);
    return (word >> 8) & ((std::uint64_t{1} << (8 * (word & 0xff))) - 1);
}

// The letters of s (as a word, mask its bytes) are a run of those of code: no window past
// the code's end matches, as its bytes there are 0 and letters are not.
bool HoldsRun(std::uint64_t code, std::uint64_t s, std::uint64_t mask)
{
    bool run = false;
    for (std::int32_t i = 0; i < MaxCodeLength; ++i)
        run |= ((code >> (8 * i)) & mask) == s;
    return run;
}

// 1 when a or b holds, else 0, with both evaluated: no branch for a pass to mispredict.
std::size_t Either(bool a, bool b)
{
    return static_cast<std::size_t>(a) | static_cast<std::size_t>(b);
}

// CodeSearch::Add's near-code rule for the letters s, code by code.
struct Fit {
    std::string_view S;
    std::uint32_t Wanted = LetterBits(S);
    bool Repeats = std::popcount(Wanted) != static_cast<int>(S.size());
    bool HeadOrder = false;

    bool operator()(const PlacedCode& code) const
    {
        if ((code.Letters & Wanted) != Wanted)
            return false;
        const std::string_view v = code.Text.View();
        return HeadOrder ? v.starts_with(S) : !Repeats || HoldsRepeats(v, S);
    }
};

// From code at on, the first code of its character that fits, or none.
const PlacedCode* FirstFit(const PlacedCode* at, const Fit& fit)
{
    for (;; ++at) {
        if (fit(*at))
            return at;
        if (at->Rest == 0)
            return nullptr;
    }
}

// Asks for every cache line of places at once, as a kept level is read out of the cache.
void Prefetch(std::span<const std::int32_t> places)
{
    constexpr std::size_t perLine = 64 / sizeof(std::int32_t);
    for (std::size_t i = 0; i < places.size(); i += perLine)
        __builtin_prefetch(&places[i]);
}

std::size_t LetterAt(const CodeText& input, std::int32_t k)
{
    return static_cast<std::size_t>(input.At(k) - 'A');
}

} // namespace

LevelSearch::LevelSearch(std::span<const CodedChar> list, const SearchSettings& settings)
    : list_(list), settings_(settings), twos_(ones_.size() * ones_.size())
{
    codes_.reserve(list.size() + list.size() / 4);
    firstCode_.reserve(list.size());
    letters_.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const CodedChar& c = list[i];
        firstCode_.push_back(static_cast<std::int32_t>(codes_.size()));
        std::uint32_t letters = 0;
        const std::size_t n = c.Codes.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::uint32_t bits = LetterBits(c.Codes[k].View());
            codes_.push_back({c.Codes[k], static_cast<std::int8_t>(n - 1 - k), bits,
                              static_cast<std::int32_t>(i)});
            letters |= bits;
        }
        letters_.push_back(settings.InRange(c.Strokes) ? letters : 0);
    }
}

CodeLists LevelSearch::Search(const CodeText& input)
{
    const std::string_view s = input.View();
    if (s.empty() || !std::all_of(s.begin(), s.end(), IsSearchLetter))
        return {};
    const std::string_view last = levelsFor_.View();
    const auto kept = static_cast<std::int32_t>(
        std::mismatch(s.begin(), s.end(), last.begin(), last.end()).first - s.begin());
    for (std::int32_t level = kept + 1; level <= input.Length(); ++level)
        levels_[static_cast<std::size_t>(level)] = &Build(input, level);
    levelsFor_ = input;
    Level& top = *levels_[static_cast<std::size_t>(input.Length())];
    if (!top.HasRuns)
        FindRuns(s, top);
    return Lists(top);
}

LevelSearch::Level& LevelSearch::Build(const CodeText& input, std::int32_t level)
{
    Level* kept = &above_[static_cast<std::size_t>(level)];
    if (level == 1)
        kept = &ones_[LetterAt(input, 1)];
    else if (level == 2)
        kept = &twos_[LetterAt(input, 1) * ones_.size() + LetterAt(input, 2)];
    else
        kept->Built = false;
    if (!kept->Built) {
        Narrow(input.Prefix(level).View(),
               level == 1 ? nullptr : levels_[static_cast<std::size_t>(level - 1)], *kept);
        if (level <= 2)
            Group(*kept, input.Prefix(level).View());
        kept->Built = true;
        kept->HasRuns = false;
    }
    return *kept;
}

// CodeSearch::Add's near-code rule: a character is in the list at its first code that fits.
std::uint32_t LevelSearch::KeyOf(const PlacedCode& code) const
{
    std::uint32_t key = code.Rest != 0 ? LaterCodes : 0;
    if (!settings_.HeadOrder) {
        const bool repeats = std::popcount(code.Letters) != code.Text.Length();
        return key | code.Letters | (repeats ? Repeats : 0);
    }
    for (std::int32_t k = 1; k <= code.Text.Length(); ++k)
        key |= static_cast<std::uint32_t>(code.Text.At(k) - 'A' + 1) << (5 * (k - 1));
    return key;
}

CodePlace LevelSearch::EntryOf(const PlacedCode& code) const
{
    return {KeyOf(code), static_cast<std::int32_t>(&code - codes_.data())};
}

void LevelSearch::Narrow(std::string_view s, const Level* below, Level& out)
{
    const bool headOrder = settings_.HeadOrder;
    const Fit fit{.S = s, .HeadOrder = headOrder};
    const std::uint32_t wanted = fit.Wanted;
    const auto visit = [&](const PlacedCode* at) {
        if (const PlacedCode* code = FirstFit(at, fit))
            out.Near.push_back(EntryOf(*code));
    };
    // Each pass first notes, without a branch, the places worth a second look, as most
    // entries are dropped; then looks at those alone.
    out.Near.clear();
    if (below == nullptr) {
        picks_.resize(letters_.size());
        std::size_t m = 0;
        for (std::size_t i = 0; i < letters_.size(); ++i) {
            picks_[m] = static_cast<std::int32_t>(i);
            m += (letters_[i] & wanted) == wanted ? 1 : 0;
        }
        for (std::size_t j = 0; j < m; ++j)
            visit(
                &codes_[static_cast<std::size_t>(firstCode_[static_cast<std::size_t>(picks_[j])])]);
        return;
    }
    // Each entry's code fits the letters but the last: grows looks at the last alone, in the
    // entry's key where it can; an entry that does not grow is worth a look when its character
    // has later codes, tried under the whole rule.
    const std::span<const CodePlace> from = below->Near;
    const auto take = [&](std::size_t i, bool grown) {
        if (grown) {
            out.Near.push_back(from[i]);
            return;
        }
        const PlacedCode& code = codes_[static_cast<std::size_t>(from[i].Code)];
        // Only a character with every letter in its codes has a later one that fits.
        if ((letters_[static_cast<std::size_t>(code.Char)] & wanted) == wanted)
            visit(&code + 1);
    };
    const auto narrow = [&](auto grows) {
        picks_.resize(from.size());
        std::size_t m = 0;
        for (std::size_t i = 0; i < from.size(); ++i) {
            picks_[m] = static_cast<std::int32_t>(i);
            m += Either(grows(i), from[i].Key >= LaterCodes);
        }
        for (std::size_t j = 0; j < m; ++j) {
            const auto i = static_cast<std::size_t>(picks_[j]);
            take(i, grows(i));
        }
    };
    const char last = s.back();
    const auto L = static_cast<std::int32_t>(s.size());
    const auto times = std::count(s.begin(), s.end(), last);
    if (below->Grouped) {
        const auto x = static_cast<std::size_t>(last - 'A');
        const std::span<const std::int32_t> group = below->Next(x);
        Prefetch(group);
        out.Near.resize(group.size());
        for (std::size_t i = 0; i < group.size(); ++i)
            out.Near[i] = EntryOf(codes_[static_cast<std::size_t>(group[i])]);
    } else if (headOrder) {
        const std::uint32_t at = static_cast<std::uint32_t>(last - 'A' + 1) << (5 * (L - 1));
        const std::uint32_t mask = std::uint32_t{31} << (5 * (L - 1));
        narrow([&](std::size_t i) { return (from[i].Key & mask) == at; });
    } else if (times == 1) {
        const std::uint32_t bit = std::uint32_t{1} << (last - 'A');
        narrow([&](std::size_t i) { return (from[i].Key & bit) != 0; });
    } else {
        narrow([&](std::size_t i) {
            const std::string_view v = codes_[static_cast<std::size_t>(from[i].Code)].Text.View();
            return std::count(v.begin(), v.end(), last) >= times;
        });
    }
}

void LevelSearch::Group(Level& level, std::string_view s) const
{
    const std::uint32_t own = LetterBits(s);
    std::string longer(s);
    longer.push_back(' ');
    const auto spell = [&](std::uint32_t x) {
        longer.back() = static_cast<char>('A' + x);
        return std::string_view(longer);
    };
    // Each next level's entries, with its letter, in list order; then placed by letter.
    std::vector<std::pair<std::uint32_t, std::int32_t>> found;
    std::array<std::uint32_t, LetterCount + 1> ends{};
    const auto add = [&](std::uint32_t x, std::int32_t code) {
        found.emplace_back(x, code);
        ++ends[x + 1];
    };
    for (const CodePlace& entry : level.Near) {
        // The letters the entry's own code fits s and a letter by: with head order its next;
        // without, a letter new to s, or one of s that the code holds once more (read from the
        // code, as a repeat is rare).
        std::uint32_t grows = 0;
        if (settings_.HeadOrder) {
            const std::uint32_t next = (entry.Key >> (5 * s.size())) & 31;
            grows = next != 0 ? std::uint32_t{1} << (next - 1) : 0;
        } else {
            grows = entry.Key & KeyLetters & ~own;
            const std::uint32_t again = (entry.Key & Repeats) != 0 ? entry.Key & own : 0;
            for (std::uint32_t bits = again; bits != 0; bits &= bits - 1) {
                const auto x = static_cast<std::uint32_t>(std::countr_zero(bits));
                if (HoldsRepeats(codes_[static_cast<std::size_t>(entry.Code)].Text.View(),
                                 spell(x)))
                    grows |= std::uint32_t{1} << x;
            }
        }
        for (std::uint32_t bits = grows; bits != 0; bits &= bits - 1)
            add(static_cast<std::uint32_t>(std::countr_zero(bits)), entry.Code);
        if (entry.Key < LaterCodes)
            continue;
        const PlacedCode& code = codes_[static_cast<std::size_t>(entry.Code)];
        // Only a character with the letter in its codes has a later one that fits.
        for (std::uint32_t bits = letters_[static_cast<std::size_t>(code.Char)] & ~grows; bits != 0;
             bits &= bits - 1) {
            const auto x = static_cast<std::uint32_t>(std::countr_zero(bits));
            if (const PlacedCode* at =
                    FirstFit(&code + 1, Fit{.S = spell(x), .HeadOrder = settings_.HeadOrder}))
                add(x, static_cast<std::int32_t>(at - codes_.data()));
        }
    }
    for (std::size_t x = 1; x < ends.size(); ++x)
        ends[x] += ends[x - 1];
    level.GroupStart = ends;
    level.Grouped = true;
    level.Groups.resize(ends.back());
    for (const auto& [x, code] : found)
        level.Groups[ends[x]++] = code;
}

// CodeSearch::Add's rule for the ordered and same-code lists: a character is in each at the
// first code that fits the near-code rule and that list's. No near-code check here: the codes
// before a character's near-code entry fit no list, and from there on, without head order a
// code that holds the input as a run, or is the input, fits the near-code rule; with it, the
// entry's code begins with the input and so settles the ordered list at once, and a code
// equal to the input begins with it.
void LevelSearch::FindRuns(std::string_view s, Level& level)
{
    level.Ordered.clear();
    level.Same.clear();
    const bool withOrdered = s.size() >= static_cast<std::size_t>(OrderedMinLetters);
    std::uint64_t word = 0;
    std::memcpy(&word, s.data(), s.size());
    const std::uint64_t mask = (std::uint64_t{1} << (8 * s.size())) - 1;
    // As in Narrow, first the entries worth a look: a run (an equal code is one too), or later
    // codes of the character.
    const std::span<const CodePlace> near = level.Near;
    picks_.resize(near.size());
    std::size_t m = 0;
    for (std::size_t i = 0; i < near.size(); ++i) {
        const PlacedCode& code = codes_[static_cast<std::size_t>(near[i].Code)];
        picks_[m] = near[i].Code;
        m += Either(HoldsRun(LetterWord(code), word, mask), code.Rest != 0);
    }
    for (std::size_t j = 0; j < m; ++j) {
        bool ordered = !withOrdered, same = false;
        for (std::int32_t k = picks_[j];; ++k) {
            const PlacedCode& code = codes_[static_cast<std::size_t>(k)];
            const std::uint64_t letters = LetterWord(code);
            if (!ordered && HoldsRun(letters, word, mask)) {
                level.Ordered.push_back({0, k});
                ordered = true;
            }
            if (!same && letters == word) {
                level.Same.push_back({0, k});
                same = true;
            }
            if ((ordered && same) || code.Rest == 0)
                break;
        }
    }
    level.HasRuns = true;
}

CodeLists LevelSearch::Lists(const Level& level) const
{
    const auto view = [&](const std::vector<CodePlace>& places) {
        return HitList(list_, codes_.data(), places);
    };
    return {view(level.Same), view(level.Ordered), view(level.Near)};
}

} // namespace pelvoro

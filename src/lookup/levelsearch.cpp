// SPDX-License-Identifier: MIT
#include "lookup/levelsearch.h"

#include "lookup/codeletters.h"

#include <algorithm>
#include <bit>

namespace pelvoro
{
namespace
{

// The set of letters A to Y of text, one bit each; other bytes are left out.
std::uint32_t LetterBits(std::string_view text)
{
    std::uint32_t bits = 0;
    for (const char c : text)
        if (IsCodeLetter(c))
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

// s is a run of code's letters; a plain loop, since both are at most five letters.
bool HoldsRun(std::string_view code, std::string_view s)
{
    for (std::size_t i = 0; i + s.size() <= code.size(); ++i) {
        std::size_t j = 0;
        while (j < s.size() && code[i + j] == s[j])
            ++j;
        if (j == s.size())
            return true;
    }
    return false;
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
    firstCode_.push_back(static_cast<std::int32_t>(codes_.size()));
}

std::int32_t LevelSearch::PlaceOf(const PlacedCode& code) const
{
    return firstCode_[static_cast<std::size_t>(code.Char) + 1] - 1 - code.Rest;
}

CodeLists LevelSearch::Search(const CodeText& input)
{
    const std::string_view s = input.View();
    if (s.empty() || !std::all_of(s.begin(), s.end(), IsCodeLetter))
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
               level == 1 ? nullptr : levels_[static_cast<std::size_t>(level - 1)], kept->Near);
        kept->Built = true;
        kept->HasRuns = false;
    }
    return *kept;
}

// CodeSearch::Add's near-code rule: a character is in the list at its first code that fits.
void LevelSearch::Narrow(std::string_view s, const Level* below, std::vector<PlacedCode>& out) const
{
    const std::uint32_t wanted = LetterBits(s);
    const bool repeats = std::popcount(wanted) != static_cast<int>(s.size());
    const bool headOrder = settings_.HeadOrder;
    const auto fits = [&](const PlacedCode& code) {
        if ((code.Letters & wanted) != wanted)
            return false;
        const std::string_view v = code.Text.View();
        return headOrder ? v.starts_with(s) : !repeats || HoldsRepeats(v, s);
    };
    // From code at on, the first code of its character that fits, written at out[n]; whether
    // there was one.
    const auto visit = [&](const PlacedCode* at, std::size_t n) {
        for (;; ++at) {
            if (fits(*at)) {
                out[n] = *at;
                return true;
            }
            if (at->Rest == 0)
                return false;
        }
    };
    // At most one entry a character, so out is written in place; the common case, a code
    // kept or dropped on its own, takes no branch.
    const std::span<const PlacedCode> from = below != nullptr ? std::span(below->Near) : codes_;
    out.resize(below != nullptr ? from.size() : letters_.size());
    std::size_t n = 0;
    if (below == nullptr) {
        for (std::size_t i = 0; i < letters_.size(); ++i)
            if ((letters_[i] & wanted) == wanted)
                n += visit(&codes_[static_cast<std::size_t>(firstCode_[i])], n) ? 1 : 0;
        out.resize(n);
        return;
    }
    // Each entry's code fits the letters but the last: only the last is looked at, then the
    // character's later codes under the whole rule.
    const auto narrow = [&](auto grows) {
        for (const PlacedCode& code : from) {
            const bool kept = grows(code);
            out[n] = code;
            n += kept ? 1 : 0;
            if (!kept && code.Rest != 0)
                n += visit(&codes_[static_cast<std::size_t>(PlaceOf(code)) + 1], n) ? 1 : 0;
        }
    };
    const char last = s.back();
    const std::uint32_t bit = std::uint32_t{1} << (last - 'A');
    const auto times = std::count(s.begin(), s.end(), last);
    const auto L = static_cast<std::int32_t>(s.size());
    if (headOrder)
        narrow([&](const PlacedCode& c) { return c.Text.Length() >= L && c.Text.At(L) == last; });
    else if (times == 1)
        narrow([&](const PlacedCode& c) { return (c.Letters & bit) != 0; });
    else
        narrow([&](const PlacedCode& c) {
            const std::string_view v = c.Text.View();
            return std::count(v.begin(), v.end(), last) >= times;
        });
    out.resize(n);
}

// CodeSearch::Add's rule for the ordered and same-code lists: a character is in each at the
// first code that fits the near-code rule and that list's. No near-code check here: the codes
// before a character's near-code entry fit no list, and from there on, without head order a
// code that holds the input as a run, or is the input, fits the near-code rule; with it, the
// entry's code begins with the input and so settles the ordered list at once, and a code
// equal to the input begins with it.
void LevelSearch::FindRuns(std::string_view s, Level& level) const
{
    level.Ordered.clear();
    level.Same.clear();
    const bool withOrdered = s.size() >= static_cast<std::size_t>(OrderedMinLetters);
    for (const PlacedCode& near : level.Near) {
        bool ordered = !withOrdered, same = false;
        for (const PlacedCode* code = &near;;) {
            const std::string_view v = code->Text.View();
            const bool run = HoldsRun(v, s);
            if (!ordered && run) {
                level.Ordered.push_back(*code);
                ordered = true;
            }
            if (!same && run && v.size() == s.size()) {
                level.Same.push_back(*code);
                same = true;
            }
            if ((ordered && same) || code->Rest == 0)
                break;
            // The next code of the character, in the flat copy.
            code = code == &near ? &codes_[static_cast<std::size_t>(PlaceOf(near)) + 1] : code + 1;
        }
    }
    level.HasRuns = true;
}

CodeLists LevelSearch::Lists(const Level& level) const
{
    const auto view = [&](const std::vector<PlacedCode>& codes) { return HitList(list_, codes); };
    return {view(level.Same), view(level.Ordered), view(level.Near)};
}

} // namespace pelvoro

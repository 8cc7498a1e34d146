// SPDX-License-Identifier: MIT
#include "core/search/codesearch.h"

#include "core/base/codeletters.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace pelvoro
{
namespace
{

// Searches coded characters one at a time, either by full code into three lists or by quick code
// into one. Each searcher checks its input once when constructed, and its Add then ignores
// everything if that check failed or the strokes are out of range. Hits gather in the order of the
// Add calls, so callers must add in list order. The free functions run a searcher over a whole
// list and return a copy of its results.
bool IsCode(const CodeText& text)
{
    const std::string_view letters = text.View();
    return !letters.empty() && std::all_of(letters.begin(), letters.end(), IsSearchLetter);
}

// Repeats collapse into one bit: ABA gives 1 | 2 = 3. Bytes must be capital letters, as the shift
// counts from A.
std::uint32_t LetterSet(std::string_view letters)
{
    std::uint32_t set = 0;
    for (const char c : letters)
        set |= std::uint32_t{1} << (c - 'A');
    return set;
}

// Every letter of input is in code at least as often as in input: what the table search's
// levels keep after taking out each input letter in turn. letters is LetterSet(input), and
// repeats whether a letter comes twice in input; the letter sets settle most codes at once.
bool HoldsEveryLetter(std::string_view code, std::string_view input, std::uint32_t letters,
                      bool repeats)
{
    if ((LetterSet(code) & letters) != letters)
        return false;
    // Sets alone cannot tell counts apart: input ABB passes the set test against ABC, but needs
    // two Bs and finds one.
    return !repeats || std::all_of(input.begin(), input.end(), [&](char c) {
        return std::count(code.begin(), code.end(), c) >= std::count(input.begin(), input.end(), c);
    });
}

} // namespace

CodeHit HitOf(const CodedChar& c, std::size_t k)
{
    return {c.Index, c.Codes[k], c.Character, c.Strokes};
}

// Members initialize in declaration order, so valid_ is ready for letters_, and letters_ for
// repeats_. Fewer bits than letters means a repeat.
CodeSearch::CodeSearch(const CodeText& input, const SearchSettings& settings)
    : input_(input), valid_(IsCode(input)), settings_(settings),
      letters_(valid_ ? LetterSet(input.View()) : 0),
      repeats_(std::popcount(letters_) != input.Length())
{
}

void CodeSearch::Add(const CodedChar& c)
{
    if (!valid_ || !settings_.InRange(c.Strokes))
        return;
    const std::string_view s = input_.View();
    const bool headOrder = settings_.HeadOrder;
    // One flag a list, as different codes may qualify: for input AB without head order, codes ACB
    // and AB put the character in Near at ACB, but in Ordered and Same at AB.
    bool same = false, ordered = false, near = false;
    for (std::size_t k = 0; k < c.Codes.size(); ++k) {
        const std::string_view code = c.Codes[k].View();
        // This gate holds for all three lists, so under head order CAB is not listed as Ordered
        // for AB.
        if (!(headOrder ? code.starts_with(s) : HoldsEveryLetter(code, s, letters_, repeats_)))
            continue;
        if (!near) {
            result_.Near.push_back(HitOf(c, k));
            near = true;
        }
        if (!ordered && s.size() >= static_cast<std::size_t>(OrderedMinLetters) &&
            code.find(s) != std::string_view::npos) {
            result_.Ordered.push_back(HitOf(c, k));
            ordered = true;
        }
        if (!same && code == s) {
            result_.Same.push_back(HitOf(c, k));
            same = true;
        }
    }
}

CodeSearchResult SearchCodes(std::span<const CodedChar> list, const CodeText& input,
                             const SearchSettings& settings)
{
    CodeSearch search(input, settings);
    for (const CodedChar& c : list)
        search.Add(c);
    return search.Result();
}

// The input is valid only if parsing gives it back unchanged.
QuickSearch::QuickSearch(const CodeText& quick, const SearchSettings& settings)
    : quick_(quick), valid_(ParseQuickCode(quick.View(), true) == quick), settings_(settings)
{
}

void QuickSearch::Add(const CodedChar& c)
{
    if (!valid_ || !settings_.InRange(c.Strokes))
        return;
    // Stopping at the first match keeps a character to one hit, even if several of its codes share
    // the quick code.
    const auto at = std::find_if(c.Codes.begin(), c.Codes.end(),
                                 [&](const CodeText& code) { return QuickCode(code) == quick_; });
    if (at != c.Codes.end())
        hits_.push_back(HitOf(c, static_cast<std::size_t>(at - c.Codes.begin())));
}

std::vector<CodeHit> SearchQuick(std::span<const CodedChar> list, const CodeText& quick,
                                 const SearchSettings& settings)
{
    QuickSearch search(quick, settings);
    for (const CodedChar& c : list)
        search.Add(c);
    return search.Hits();
}

} // namespace pelvoro

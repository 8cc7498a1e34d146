// SPDX-License-Identifier: MIT
#pragma once

#include "core/search/codesearch.h"
#include "core/search/hitlist.h"
#include "core/search/search.h"
#include "core/search/settings.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pelvoro
{

/// SearchCodes for an input that grows and shrinks a letter at a time, as the table search
/// does it: level L searches only the characters that level L-1 kept in its near-code list,
/// since a code that holds (or begins with) the first L letters holds (or begins with) the
/// first L-1, and a character's first code that fits level L is no earlier than its first that
/// fits L-1. The rules are CodeSearch's, read over a flat copy of the list's codes with each
/// code's set of letters beside it, so that most codes are settled by one mask. A level holds
/// the places of the codes that qualified with a key of their letters (8 bytes an entry, no hit
/// built), the next level reading the keys alone and going back to the copy only for what they
/// leave open; the lists become hits only when read (HitList). Levels 1 and 2 of each letter
/// and pair of letters are kept once built, with their ordered and same-code lists and the
/// near-code lists of their next levels, one for each letter. The results are those of SearchCodes
/// with the same settings (held to it, and to the plain rules, by tests/core/levelsearch_test.cpp).
/// The list must outlive the search and not change.
class LevelSearch
{
public:
    LevelSearch(std::span<const CodedChar> list, const SearchSettings& settings);

    const SearchSettings& Settings() const { return settings_; }

    /// The lists of SearchCodes(list, input, settings), read in place until the next Search:
    /// from the levels kept for the longest common beginning of input and the input searched
    /// last, and the levels 1 and 2 kept for its first letters.
    CodeLists Search(const CodeText& input);

private:
    // A to Z: Z is a letter of the punctuation marks' and symbols' codes alone.
    static constexpr std::size_t LetterCount = 26;
    // One level's lists as places in codes_, in list order: the near-code list of its first
    // letters, and the ordered and same-code lists of an input of exactly those letters
    // (HasRuns once found).
    struct Level {
        std::vector<CodePlace> Near, Ordered, Same; // Key only in Near
        // A kept level's next levels (Grouped): for x a letter from 0, Next(x), from
        // GroupStart[x] to GroupStart[x + 1] of Groups, is the near-code list of the level's
        // letters and x, as Narrow would build it, as places in codes_ alone (the keys are read
        // from the codes when copied). A level kept from an earlier input is mostly out of the
        // cache, and the next level copies its list in a row instead of reading every key and
        // code of this one.
        std::vector<std::int32_t> Groups;
        std::array<std::uint32_t, LetterCount + 1> GroupStart{};
        bool Grouped = false;
        std::span<const std::int32_t> Next(std::size_t x) const
        {
            return std::span(Groups).subspan(GroupStart[x], GroupStart[x + 1] - GroupStart[x]);
        }
        bool Built = false;
        bool HasRuns = false;
    };

    Level& Build(const CodeText& input, std::int32_t level);
    // What a pass reads of an entry: head order off, its code's letter set (KeyLetters), and
    // Repeats set when the code holds a letter more than once; on, its letters by place, 5 bits
    // each (a letter's number from 1, 0 past the code's end); LaterCodes set when its
    // character has codes after it.
    static constexpr std::uint32_t LaterCodes = std::uint32_t{1} << 31;
    static constexpr std::uint32_t Repeats = std::uint32_t{1} << 30;
    static constexpr std::uint32_t KeyLetters = (std::uint32_t{1} << LetterCount) - 1;
    std::uint32_t KeyOf(const PlacedCode& code) const;
    CodePlace EntryOf(const PlacedCode& code) const;
    void Narrow(std::string_view s, const Level* below, Level& out);
    void Group(Level& level, std::string_view s) const;
    void FindRuns(std::string_view s, Level& level);
    CodeLists Lists(const Level& level) const;

    std::span<const CodedChar> list_;
    SearchSettings settings_;
    std::vector<PlacedCode> codes_;
    // By place in the list: its first code in codes_.
    std::vector<std::int32_t> firstCode_;
    // By place in the list: every letter of its codes (0 outside the stroke range), apart so
    // that level 1's pass reads 4 bytes a character.
    std::vector<std::uint32_t> letters_;
    std::vector<std::int32_t> picks_;                // a pass's working memory: the places it noted
    std::array<Level, LetterCount> ones_;            // level 1, by letter
    std::vector<Level> twos_;                        // level 2, by pair of letters
    std::array<Level, MaxCodeLength + 1> above_;     // levels 3 to 5 of levelsFor_
    std::array<Level*, MaxCodeLength + 1> levels_{}; // level L of levelsFor_; index 0 is unused
    CodeText levelsFor_;
};

} // namespace pelvoro

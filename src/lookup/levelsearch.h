// SPDX-License-Identifier: MIT
#pragma once

#include "lookup/codesearch.h"
#include "lookup/search.h"
#include "lookup/settings.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace pelvoro
{

/// SearchCodes for an input that grows and shrinks a letter at a time, as the table search
/// does it: level L searches only the characters that level L-1 kept in its near-code list,
/// since a code that holds (or begins with) the first L letters holds (or begins with) the
/// first L-1. The rules are CodeSearch's, read over a flat copy of the list's codes with each
/// code's set of letters beside it, so that most codes are settled by one mask. The results
/// are those of SearchCodes with the same settings (held to it by
/// tests/core/levelsearch_test.cpp). The list must outlive the search and not change.
class LevelSearch
{
public:
    LevelSearch(std::span<const CodedChar> list, const SearchSettings& settings);

    const SearchSettings& Settings() const { return settings_; }

    /// SearchCodes(list, input, settings), from the levels kept for the longest
    /// common beginning of input and the input searched last.
    const CodeSearchResult& Search(const CodeText& input);

private:
    // One code of a character of the stroke range, in the list's order.
    struct Code {
        CodeText Text;
        std::uint32_t Letters; // its letters, one bit each
    };
    // One character of the stroke range: its place in the list and its codes in codes_.
    struct Char {
        std::int32_t Pos;
        std::int32_t FirstCode;
        std::int32_t EndCode;
    };

    void BuildLevel(const CodeText& input, std::int32_t level);

    std::span<const CodedChar> list_;
    SearchSettings settings_;
    std::vector<Code> codes_;
    std::vector<Char> chars_;
    std::vector<std::uint32_t> letters_; // each of chars_' letters, over all its codes, apart
                                         // so that level 1's pass reads 4 bytes a character
    // Level L: the places in chars_ of the characters in the near-code list of the first L
    // letters of levelsFor_, in list order. Index 0 is unused.
    std::array<std::vector<std::int32_t>, MaxCodeLength + 1> levels_;
    CodeText levelsFor_;
    CodeSearchResult result_;
};

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include "lookup/codesearch.h"
#include "lookup/search.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace pelvoro
{

/// SearchCodes for an input that grows and shrinks a letter at a time, as the table search
/// does it: level L searches only the characters that level L-1 kept in its near-code list,
/// since a code that holds (or begins with) the first L letters holds (or begins with) the
/// first L-1. Level 1 passes over the list once, skipping every character none of whose codes
/// has the input's letters. The results are those of SearchCodes with the same settings
/// (held to it by tests/core/levelsearch_test.cpp). The list must outlive the search and not
/// change.
class LevelSearch
{
public:
    LevelSearch(std::span<const CodedChar> list, bool headOrder, std::int32_t lo, std::int32_t hi);

    /// SearchCodes(list, input, headOrder, lo, hi), from the levels kept for the longest
    /// common beginning of input and the input searched last.
    const CodeSearchResult& Search(const CodeText& input);

private:
    void BuildLevel(const CodeText& input, std::int32_t level);

    std::span<const CodedChar> list_;
    std::vector<std::uint32_t> letters_; // each character's letters, over all its codes
    bool headOrder_;
    std::int32_t lo_, hi_;
    // Level L: the places in the list of the characters in the near-code list of the first L
    // letters of levelsFor_, in list order. Index 0 is unused.
    std::array<std::vector<std::int32_t>, MaxCodeLength + 1> levels_;
    CodeText levelsFor_;
    CodeSearchResult result_;
};

} // namespace pelvoro

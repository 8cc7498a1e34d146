// SPDX-License-Identifier: MIT
#pragma once

#include "lookup/details.h"
#include "lookup/shortstring.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pelvoro
{

/// The characters of set with their codes of version, in the details file's order (the table's
/// characters first). The list points into details and lives as long as it does.
CodeList MakeCodeList(const DetailsTable& details, CodeVersion version, CharacterSet set);

/// One entry of a result: the character at list[Char] and the code list[Char].Codes[Code] that
/// put it there.
struct CodeHit {
    std::int32_t Char = 0;
    std::int32_t Code = 0;
    friend bool operator==(const CodeHit&, const CodeHit&) = default;
};

/// The three lists of a code search, each in list order.
struct CodeSearchResult {
    std::vector<CodeHit> Same; ///< a code equal to the input
    std::vector<CodeHit>
        Ordered;               ///< a near-code fit that holds the input as one run; from 2 letters
    std::vector<CodeHit> Near; ///< head order off: a code holding each input letter at least as
                               ///< often as the input; on: a code beginning with the input
};

/// The table search's rules, for characters with several codes: only characters of lo to hi
/// strokes; a character is in each list at most once, at the first of its codes that qualifies
/// for that list. One straight pass over the list. Empty lists when input is not 1 to 5 letters
/// A to Y. With one code a character (the table's) it lists what SearchLevel lists.
CodeSearchResult SearchCodes(std::span<const CodedChar> list, const CodeText& input, bool headOrder,
                             std::int32_t lo, std::int32_t hi);

/// The characters of lo to hi strokes with a code whose quick code (QuickCode: its first and
/// last letter, a one-letter code itself) is quick, each at its first such code, in list order.
/// Empty when quick is not one or two letters A to Y.
std::vector<CodeHit> SearchQuick(std::span<const CodedChar> list, const CodeText& quick,
                                 std::int32_t lo, std::int32_t hi);

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include "lookup/codetable.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pelvoro
{

/// The entries of a table by character, built once: for each character, as a Unicode scalar
/// value, the indices of the entries that hold it, in table order. An entry is listed under a
/// character when its two bytes are that character's form in the table's code page: they
/// convert to that one character, and it converts back to them. The index does not follow
/// later changes of the table.
class CharIndex
{
public:
    /// Indexes entries 1 to table.CJcount, converting all their characters at once.
    explicit CharIndex(const TCodeTable& table);

    /// The table indices (from 1) of the entries that hold c, in table order; empty when none
    /// does, as for every character the code page cannot hold.
    std::span<const std::int32_t> Lookup(char32_t c) const;

private:
    // Sorted by character, then by index; Lookup answers a run of equal characters.
    std::vector<char32_t> chars_;
    std::vector<std::int32_t> indices_;
};

} // namespace pelvoro

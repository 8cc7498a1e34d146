// SPDX-License-Identifier: MIT
#pragma once

#include "core/table/codetable.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pelvoro
{

/// The entries of a table by character, built once: for a character, as a Unicode scalar value,
/// the indices of the entries that hold it, in table order. An entry holds a character when its
/// two bytes are that character's form in the table's code page: the character converts to
/// them, and they convert back to it. The index does not follow later changes of the table.
class CharIndex
{
public:
    /// Indexes entries 1 to table.CJcount by their character bytes; nothing is converted.
    explicit CharIndex(const TCodeTable& table);

    /// The table indices (from 1) of the entries that hold c, in table order; empty when none
    /// does, as for every character the code page cannot hold. Converts c to the code page and
    /// back, as a character typed into the window is stored.
    std::span<const std::int32_t> Lookup(char32_t c) const;

private:
    // indices_ sorted by character bytes, then by index; keys_[k] the bytes of entry indices_[k].
    std::vector<std::uint32_t> keys_;
    std::vector<std::int32_t> indices_;
};

} // namespace pelvoro

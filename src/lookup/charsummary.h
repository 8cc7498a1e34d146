// SPDX-License-Identifier: MIT
#pragma once

#include "lookup/charindex.h"
#include "lookup/codetable.h"
#include "lookup/details.h"
#include "lookup/shortstring.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pelvoro
{

/// What the code table and the details file together say of one character.
struct CharSummary {
    char32_t CodePoint = 0;
    std::span<const std::int32_t> Entries; ///< the table's entries that hold it, in table order
    const CharDetails* Details = nullptr;  ///< its record in the details file, or nullptr
    /// Every Cangjie 3 code known: the table entries' codes first, in table order, then the
    /// details file's other codes, in its order; each once.
    std::vector<CodeText> Cangjie3;
    std::optional<std::uint16_t> Big5; ///< the first entry's bytes, else the details file's
    std::int8_t Strokes = 0;           ///< the first entry's, else the details file's; 0 unknown
    /// The first Cangjie 3 code is none of the Cangjie 5 codes: a Cangjie 5 typist types
    /// something else. False when either is unknown.
    bool Cangjie5Differs = false;

    bool InTable() const { return !Entries.empty(); }
    /// Either source knows the character.
    bool Known() const { return InTable() || Details != nullptr; }
};

/// True when cangjie5 holds codes and none of them is the first of cangjie3.
bool Cangjie5Differs(std::span<const CodeText> cangjie3, std::span<const CodeText> cangjie5);

/// The summary of c from the table (through its index) and, when details is not null, the
/// details file. Spans and pointers point into index and details.
CharSummary SummariseChar(const TCodeTable& table, const CharIndex& index,
                          const DetailsTable* details, char32_t c);

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/shortstring.h"
#include "core/details/details.h"
#include "core/search/settings.h"
#include "core/table/charindex.h"
#include "core/table/codetable.h"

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

/// True when other holds codes and none of them is the first of typed: a typist of typed's
/// version types something else in other's. Cangjie5Differs is this, from Cangjie 3.
bool CodesDiffer(std::span<const CodeText> typed, std::span<const CodeText> other);

/// The codes of version that s knows, the one a typist of it types first: its Cangjie 3 codes
/// (the table's first), or the details file's Cangjie 5 codes.
std::span<const CodeText> VersionCodes(const CharSummary& s, CodeVersion version);

/// The summary of a character that the table does not hold, from its record d alone. Spans and
/// pointers point into d.
CharSummary SummariseRecord(const CharDetails& d);

/// The summary of c from the table (through its index) and, when details is not null, the
/// details file. Spans and pointers point into index and details.
CharSummary SummariseChar(const TCodeTable& table, const CharIndex& index,
                          const DetailsTable* details, char32_t c);

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include "lookup/codetable.h"
#include "lookup/details.h"

#include <QString>

#include <cstdint>
#include <span>
#include <string_view>

namespace pelvoro
{

// The hint of a shown character c, as rich text, one row a fact: its code and radicals and its
// quick code for each table entry that holds it (entries), the Cangjie 5 codes that differ from
// those, strokes, Jyutping, Mandarin, meaning, code point and Big5 code. details may be null:
// the rows then hold what the table has. Every text from a file is escaped.
QString CharacterHint(const TCodeTable& table, std::span<const std::int32_t> entries,
                      const CharDetails* details, char32_t c);

// The hint of a shown code text such as AB: its letters and their radicals, as rich text.
QString CodeTextHint(std::string_view code);

// Plain text saying that c is not in the table, with the first Cangjie code that details
// gives (when not null): 「嘅」不在字表中（倉頡 RAIU）.
QString MissingCharacterHint(char32_t c, const CharDetails* details);

} // namespace pelvoro

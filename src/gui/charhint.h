// SPDX-License-Identifier: MIT
#pragma once

#include "lookup/charsummary.h"
#include "lookup/codetable.h"
#include "lookup/details.h"

#include <QString>

#include <cstdint>
#include <span>
#include <string_view>

namespace pelvoro
{

// The hint of a shown character, as rich text, one row a fact of the core's summary (what
// pelvoro-lookup --char prints): each Cangjie 3 code and its radicals, the first code's quick
// code, the Cangjie 5 codes when they differ (Cangjie5Differs), strokes, Jyutping, Mandarin,
// meaning, code point and Big5 code. Every text from a file is escaped.
QString CharacterHint(const CharSummary& s);

// The hint of a shown code text such as AB: its letters and their radicals, as rich text.
QString CodeTextHint(std::string_view code);

// Plain text saying that c is not in the table, with the first Cangjie code that details
// gives (when not null): 「嘅」不在字表中（倉頡 RAIU）.
QString MissingCharacterHint(char32_t c, const CharDetails* details);

} // namespace pelvoro

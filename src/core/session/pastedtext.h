// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/shortstring.h"
#include "core/lookup/lookup.h"
#include "core/search/settings.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace pelvoro
{

class CharacterData;

/// How much of a pasted or dropped text is read, in characters (code points); letters beyond
/// are not looked for.
inline constexpr std::size_t PasteLimit = 1'000'000;

/// What a pasted or dropped text asks of the input.
enum class PasteKind {
    Letters,   ///< it holds a code letter: Letters are typed after the input
    Found,     ///< Code is the first code of its first character that the lists show
    HongKong,  ///< its first character is a Hong Kong one, which the lists show with Hkscs;
               ///< Code is its first code of the version
    OtherSet,  ///< its first character is one that Other lists, and the settings' set not;
               ///< Code is its first code of the version
    Missing,   ///< it holds characters, none of them the lists'; Character is the first
    NothingIn, ///< no character at all: empty, blanks or control characters
};

/// What a pasted text is.
struct PastedText {
    PasteKind Kind = PasteKind::NothingIn;
    std::string Letters; ///< Letters: its code letters, a to y raised, at most five
    CodeText Code;
    char32_t Character = 0;
    OtherSet Other = {}; ///< OtherSet: the set that lists it
};

/// Reads the first PasteLimit characters of text under settings: code letters (a to y, A to
/// Y, and z, Z under the punctuation set) win over characters; blanks and control characters
/// (IsBlankOrControl) count as no character. Under the table's own codes a character is found in
/// the table, and no details file is read for one the table has; otherwise it is found when the
/// settings' character set holds it, with its first code of their version.
PastedText ReadPastedText(std::u32string_view text, CharacterData& data,
                          const SearchSettings& settings);

} // namespace pelvoro

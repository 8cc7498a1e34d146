// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/shortstring.h"
#include "core/search/settings.h"

#include <QString>

namespace pelvoro
{

class CharacterData;

enum class PasteKind {
    Letters,  // it holds a code letter: the box takes it in as it takes any edit
    Found,    // Code is the first code of its first character that the lists show
    HongKong, // its first character is a Hong Kong one, which the lists show with 香港字 ticked;
              // Code is its first code of the version
    Missing,  // it holds characters, none of them the lists'; Character is the first
    NothingIn, // no character at all: empty, blanks or control characters
};

// What a text pasted or dropped into the input line asks for.
struct PastedText {
    PasteKind Kind = PasteKind::NothingIn;
    CodeText Code;
    char32_t Character = 0;
};

// Reads text under the window's settings: code letters (a to y, A to Y) win over characters;
// blanks and control characters count as no character. Under the table's own codes a
// character is found in the table, and no details file is read for one the table has;
// otherwise it is found when the settings' character set holds it, with its first code of
// their version.
PastedText ReadPastedText(const QString& text, CharacterData& data, const SearchSettings& settings);

} // namespace pelvoro

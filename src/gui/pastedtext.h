// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>

namespace pelvoro
{

class CharacterLookup;

enum class PasteKind {
    Letters,   // it holds a code letter: the box takes it in as it takes any edit
    InTable,   // Entry is the table entry of its first character that the table has
    Missing,   // it holds characters, none of them the table's; Character is the first
    NothingIn, // no character at all: empty, blanks or control characters
};

// What a text pasted or dropped into the input line asks for.
struct PastedText {
    PasteKind Kind = PasteKind::NothingIn;
    std::int32_t Entry = 0;
    char32_t Character = 0;
};

// Reads text: code letters (a to y, A to Y) win over characters; blanks and control
// characters count as no character.
PastedText ReadPastedText(const QString& text, CharacterLookup& lookup);

} // namespace pelvoro

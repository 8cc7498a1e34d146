// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace pelvoro
{

// Whether some installed face has a glyph for c. Only the blocks where the installed faces
// may leave gaps are looked up (the extensions beyond the basic ideographs, the private use
// area): the startup check stands for the basic ones, and the table's characters cost nothing.
// Each character is looked up in fontconfig once.
bool HasGlyph(char32_t c);

// Whether the installed faces draw the extensions beyond the basic ideographs that every
// Chinese character (CharacterSet::All) lists: a character of each of Extensions A to D.
bool ExtensionsHaveAFont();

// "U+2A6D6": how a character without a glyph is drawn and named.
QString CodePointName(char32_t c);

// What a label draws for text: its code point name when it is one character without a glyph,
// else nothing (the text itself is drawn).
QString DrawnInstead(const QString& text);

} // namespace pelvoro

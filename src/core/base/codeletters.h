// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/shortstring.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelvoro
{

/// Inputs and codes have at most this many letters; the search keeps one level per letter.
inline constexpr std::int32_t MaxCodeLength = 5;

/// A to Y: the 25 letters of Cangjie codes (there is no Z).
constexpr bool IsCodeLetter(char c)
{
    return c >= 'A' && c <= 'Y';
}

/// A to Z: the letters a search reads. Z comes only in the codes of punctuation marks and
/// symbols, and is typed only where a search lists them.
constexpr bool IsSearchLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

/// c raised to upper case when it is a to y (or z, with withZ); 0 when it is no code letter.
constexpr char ToCodeLetter(char c, bool withZ = false)
{
    if (c >= 'a' && (c <= 'y' || (withZ && c == 'z')))
        return static_cast<char>(c - 'a' + 'A');
    return IsCodeLetter(c) || (withZ && c == 'Z') ? c : '\0';
}

/// Whether every byte of code is a letter A to Y (an empty code is).
constexpr bool OnlyCodeLetters(std::string_view code)
{
    for (const char c : code)
        if (!IsCodeLetter(c))
            return false;
    return true;
}

/// A code's bytes as every printer shows them, in UTF-8: a printable ASCII byte (a letter A to
/// Y, or a blank, a digit, punctuation of a damaged line) as it is, a control byte (U+0000 to
/// U+001F, U+007F) and every byte from 0x80 as U+FFFD, so that no code can move a terminal's
/// cursor or break UTF-8. A code of letters alone is its own bytes.
std::string ShownCode(std::string_view code);
inline std::string ShownCode(const CodeText& code)
{
    return ShownCode(code.View());
}

/// The code letters of text in order, a to y (and z, with withZ) raised, everything else
/// dropped.
std::string KeepCodeLetters(std::string_view text, bool withZ = false);

/// A typed code: 1 to 5 letters, a to y (and z, with withZ) raised. Empty when text is anything
/// else.
std::optional<CodeText> ParseCode(std::string_view text, bool withZ = false);

/// A quick code has at most this many letters: a code's first and last.
inline constexpr std::int32_t MaxQuickLength = 2;

/// The quick code of a code of letters A to Y: its first and last letter; a one-letter code is
/// its own quick code. Empty for an empty code.
CodeText QuickCode(const CodeText& code);

/// The quick code of a code as text: QuickCode of ParseCode(code). Empty when code is not 1 to 5
/// letters A to Y (a to y are raised).
CodeText QuickCode(std::string_view code);

/// A typed quick code: 1 to MaxQuickLength letters, a to y (and z, with withZ) raised. Empty
/// when text is anything else.
std::optional<CodeText> ParseQuickCode(std::string_view text, bool withZ = false);

} // namespace pelvoro

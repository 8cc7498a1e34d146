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

/// c raised to upper case when it is a to y; 0 when it is neither a to y nor A to Y.
constexpr char ToCodeLetter(char c)
{
    if (c >= 'a' && c <= 'y')
        return static_cast<char>(c - 'a' + 'A');
    return IsCodeLetter(c) ? c : '\0';
}

/// The code letters of text in order, a to y raised, everything else dropped.
std::string KeepCodeLetters(std::string_view text);

/// A typed code: 1 to 5 letters, a to y raised. Empty when text is anything else.
std::optional<CodeText> ParseCode(std::string_view text);

/// A quick code has at most this many letters: a code's first and last.
inline constexpr std::int32_t MaxQuickLength = 2;

/// The quick code of a code of letters A to Y: its first and last letter; a one-letter code is
/// its own quick code. Empty for an empty code.
CodeText QuickCode(const CodeText& code);

/// The quick code of a code as text: QuickCode of ParseCode(code). Empty when code is not 1 to 5
/// letters A to Y (a to y are raised).
CodeText QuickCode(std::string_view code);

/// A typed quick code: 1 to MaxQuickLength letters, a to y raised. Empty when text is anything
/// else.
std::optional<CodeText> ParseQuickCode(std::string_view text);

} // namespace pelvoro

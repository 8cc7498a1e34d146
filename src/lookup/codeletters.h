// SPDX-License-Identifier: MIT
#pragma once

#include "lookup/shortstring.h"

#include <optional>
#include <string>
#include <string_view>

namespace pelvoro
{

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

} // namespace pelvoro

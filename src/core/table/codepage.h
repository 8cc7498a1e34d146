// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/shortstring.h"

#include <string>
#include <string_view>

namespace pelvoro
{

/// Converts text in the table's code page (Big5, code page 950) to UTF-8. Bytes that do not form
/// a character, a half character included, become U+FFFD.
std::string AnsiToUtf8(std::string_view ansi);

/// Converts UTF-8 to the table's code page. A character it cannot hold becomes '?', and so does
/// each byte that does not begin a well-formed character (see DecodeUtf8Char).
std::string Utf8ToAnsi(std::string_view utf8);

/// A short string shown as text: the whole string converted at once.
template <std::size_t N> std::string ToUtf8(const ShortString<N>& s)
{
    return AnsiToUtf8(s.View());
}

/// A shown text stored back into a short string: its leading code-page bytes that fit.
template <std::size_t N> ShortString<N> ShortFromUtf8(std::string_view utf8)
{
    return ShortString<N>(Utf8ToAnsi(utf8));
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace pelvoro
{

/// Text from outside (arguments, lines of input, the environment, data files) as a message or an
/// answer shows it: well-formed UTF-8 characters as they are, except control characters (U+0000
/// to U+001F, U+007F to U+009F), and every byte that begins no well-formed character, as U+FFFD;
/// so that no text can move a terminal's cursor, rewrite a line or break UTF-8. Cut after
/// maxChars characters, with "…" for the rest.
std::string ShownText(std::string_view text,
                      std::size_t maxChars = std::numeric_limits<std::size_t>::max());

/// Text from outside for a JSON string, which escapes control characters itself: every byte that
/// begins no well-formed UTF-8 character as U+FFFD, all else as it is.
std::string WellFormedText(std::string_view text);

/// Whether ShownText shows text exactly as it is (well-formed UTF-8 without control
/// characters): the test a data file's text columns pass, since they are printed as they stand.
bool ShownAsIs(std::string_view text);

/// ShownText cut as a message quotes a user's text: after 40 characters.
std::string ShownQuote(std::string_view text);

/// ShownText of a path as a message names it: whole up to 120 characters; a longer one keeps
/// its first 40 and its last 79, where the file's name is, with "…" between.
std::string ShownPath(std::string_view path);

} // namespace pelvoro

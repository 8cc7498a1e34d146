// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/shortstring.h"
#include "core/base/utf8.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoro
{

/// What a query asks.
enum class QueryKind { Code, Pattern, Quick, Chars };

/// One question to the lookup: a code, a code pattern, a quick code, or characters.
struct Query {
    QueryKind Kind = QueryKind::Code;
    CodeText Code;               ///< Code and Quick: letters A to Y (and Z with punctuation)
    std::string Pattern;         ///< Pattern: as ParsePattern gives it
    std::vector<TextChar> Chars; ///< Chars: views into the text, which outlives the query

    /// The lists of code: what a code typed letter by letter asks at each letter.
    static Query OfCode(const CodeText& code)
    {
        Query q;
        q.Code = code;
        return q;
    }
};

/// A typed code, or a pattern when text holds a star, with z a letter under withZ
/// (SearchSettings::WithZ). Nullopt when it is neither.
std::optional<Query> ParseCodeQuery(std::string_view text, bool withZ = false);

/// A typed quick code (ParseQuickCode). Nullopt when it is none.
std::optional<Query> ParseQuickQuery(std::string_view text, bool withZ = false);

/// The characters of text. Throws Utf8Error for a text that is not UTF-8.
Query ParseCharsQuery(std::string_view text);

} // namespace pelvoro

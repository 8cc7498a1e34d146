// SPDX-License-Identifier: MIT
#include "core/lookup/query.h"

#include "core/base/codeletters.h"
#include "core/search/wildcard.h"

namespace pelvoro
{

// Turns typed text into a Query. Text holding Wildcard becomes a Pattern query and other text a
// plain code; when the parser in charge refuses the text, the caller gets nullopt and no
// half-filled query.
std::optional<Query> ParseCodeQuery(std::string_view text, bool withZ)
{
    Query q;
    if (text.find(Wildcard) != std::string_view::npos) {
        std::optional<std::string> pattern = ParsePattern(text, withZ);
        if (!pattern)
            return std::nullopt;
        q.Kind = QueryKind::Pattern;
        q.Pattern = std::move(*pattern);
        return q;
    }
    const std::optional<CodeText> code = ParseCode(text, withZ);
    if (!code)
        return std::nullopt;
    // Kind is left at its default, QueryKind::Code.
    q.Code = *code;
    return q;
}

std::optional<Query> ParseQuickQuery(std::string_view text, bool withZ)
{
    const std::optional<CodeText> quick = ParseQuickCode(text, withZ);
    if (!quick)
        return std::nullopt;
    Query q;
    q.Kind = QueryKind::Quick;
    q.Code = *quick;
    return q;
}

Query ParseCharsQuery(std::string_view text)
{
    Query q;
    q.Kind = QueryKind::Chars;
    q.Chars = SplitUtf8(text);
    return q;
}

} // namespace pelvoro

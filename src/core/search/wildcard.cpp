// SPDX-License-Identifier: MIT
#include "core/search/wildcard.h"

#include "core/base/codeletters.h"

#include <algorithm>
#include <utility>

namespace pelvoro
{

// Turns what was typed into a clean pattern, then collects the characters with a code that fits
// it. ParsePattern yields the raised, star-collapsed form that SearchPattern and PatternSearch
// take as given and do not check again. Each character added goes through the stroke range first
// and MatchesPattern second, and leaves at most one hit.
std::optional<std::string> ParsePattern(std::string_view text, bool withZ)
{
    std::string pattern;
    std::int32_t letters = 0;
    for (const char c : text) {
        if (c == Wildcard) {
            if (pattern.empty() || pattern.back() != Wildcard)
                pattern += Wildcard;
            continue;
        }
        const char letter = ToCodeLetter(c, withZ);
        if (letter == '\0' || ++letters > MaxPatternLetters)
            return std::nullopt;
        pattern += letter;
    }
    if (pattern.empty())
        return std::nullopt;
    return pattern;
}

// Only the latest star is remembered: an earlier one has already taken the shortest run that
// works, which leaves the most code for the rest. With A*B against AXBB, the star first takes X, B
// meets the third letter and the pattern ends too early; the star then takes XB and the last B
// finishes the match.
bool MatchesPattern(std::string_view pattern, std::string_view code)
{
    // The usual glob walk: on a mismatch, let the last star take one more letter.
    std::size_t p = 0, c = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (c < code.size()) {
        if (p < pattern.size() && pattern[p] == Wildcard) {
            star = p++;
            resume = c;
        } else if (p < pattern.size() && pattern[p] == code[c]) {
            ++p;
            ++c;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            c = ++resume;
        } else {
            return false;
        }
    }
    // Stars left over may stand for nothing, so A* matches A; a letter left over fails the match.
    while (p < pattern.size() && pattern[p] == Wildcard)
        ++p;
    return p == pattern.size();
}

PatternSearch::PatternSearch(std::string pattern, const SearchSettings& settings)
    : pattern_(std::move(pattern)), settings_(settings)
{
}

void PatternSearch::Add(const CodedChar& c)
{
    if (!settings_.InRange(c.Strokes))
        return;
    const auto at = std::find_if(c.Codes.begin(), c.Codes.end(), [&](const CodeText& code) {
        return MatchesPattern(pattern_, code.View());
    });
    if (at != c.Codes.end())
        hits_.push_back(HitOf(c, static_cast<std::size_t>(at - c.Codes.begin())));
}

std::vector<CodeHit> SearchPattern(std::span<const CodedChar> list, std::string_view pattern,
                                   const SearchSettings& settings)
{
    PatternSearch search(std::string(pattern), settings);
    for (const CodedChar& c : list)
        search.Add(c);
    return search.Hits();
}

} // namespace pelvoro

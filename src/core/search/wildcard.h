// SPDX-License-Identifier: MIT
#pragma once

#include "core/search/codesearch.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoro
{

/// A code pattern: code letters and '*', which stands for any run of zero or more letters.
inline constexpr char Wildcard = '*';
/// A pattern holds at most this many letters besides its stars.
inline constexpr std::int32_t MaxPatternLetters = 5;

/// The pattern text means: a to y (and z, with withZ) raised, each run of stars as one star.
/// Nullopt when text holds anything but code letters and stars, or more than MaxPatternLetters
/// letters.
std::optional<std::string> ParsePattern(std::string_view text, bool withZ = false);

/// Whether the whole of code matches pattern (as ParsePattern gives it): a pattern is always
/// matched from the code's first letter to its last.
bool MatchesPattern(std::string_view pattern, std::string_view code);

/// The characters in the settings' stroke range with a code that matches pattern, each at its first
/// such code, in the order added. A pattern always matches from a code's first letter, so head
/// order narrows nothing further and is not asked for.
class PatternSearch
{
public:
    PatternSearch(std::string pattern, const SearchSettings& settings);
    void Add(const CodedChar& c);
    const std::vector<CodeHit>& Hits() const { return hits_; }

private:
    std::string pattern_;
    SearchSettings settings_;
    std::vector<CodeHit> hits_;
};

/// PatternSearch over every character of list.
std::vector<CodeHit> SearchPattern(std::span<const CodedChar> list, std::string_view pattern,
                                   const SearchSettings& settings);

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include "core/details/details.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace pelvoro
{

struct LeitnerState;

/// The levels of practice, in the order a learner takes them.
enum class LevelKind {
    Grade,  ///< the characters taught in one Hong Kong school grade, 1 to 6
    Common, ///< the table's common characters (Big5 level 1) taught in no grade
    Rest,   ///< every other character of the set
};

/// One level: its kind, its grade for a grade level (else 0) and its characters.
struct PracticeLevel {
    LevelKind Kind = LevelKind::Grade;
    int Grade = 0;
    std::vector<char32_t> Chars;
};

/// The last Big5 code of the standard's level 1, its common characters.
inline constexpr std::uint16_t LastCommonBig5 = 0xC67E;

/// The set practice draws from when the lists show set: practice's decks come from the details
/// file, so every Chinese character practises its Hong Kong part.
CharacterSet PracticeSet(CharacterSet set);

/// The levels of set in the details file's order: grades 1 to 6, then the common characters
/// no grade teaches, then the rest. Each character of set is in exactly one level; a character
/// with no code in version is in none. Empty levels are left out.
std::vector<PracticeLevel> PracticeLevels(const DetailsTable& details, CodeVersion version,
                                          CharacterSet set);

/// The characters of text (UTF-8; bytes that do not form a character are skipped) that set
/// holds and that have a code in version, each once, in the order they first occur.
std::vector<char32_t> TextDeck(std::string_view text, const DetailsTable& details,
                               CodeVersion version, CharacterSet set);

/// Up to count characters of set that were missed (wrong or hinted) at least once in version
/// (leitner is that version's boxes), the most often missed first; among equals the one missed
/// more lately (updated later), then the lower code point.
std::vector<char32_t> ReviewDeck(const LeitnerState& leitner, const DetailsTable& details,
                                 CodeVersion version, CharacterSet set, std::size_t count);

/// The codes of record in version.
std::span<const CodeText> CodesOf(const CharDetails& record, CodeVersion version);

/// Whether set holds record.
bool InSet(const CharDetails& record, CharacterSet set);

} // namespace pelvoro

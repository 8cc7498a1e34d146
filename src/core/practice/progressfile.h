// SPDX-License-Identifier: MIT
#pragma once

#include "core/details/details.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pelvoro
{

/// The first line of a progress file, followed by a blank and the format's version.
inline constexpr std::string_view ProgressMagic = "pelvoro-practice";
/// The format version this code writes. It reads this one and 1, the version before, whose
/// characters and prompt count are taken as Cangjie 3's.
inline constexpr int ProgressVersion = 2;

/// What practice knows of one character in one code version. The counters never go past
/// their type's largest value: they stop there.
struct CharProgress {
    char32_t CodePoint = 0;
    std::int32_t Box = 0;     ///< Leitner box, 0 for a character not known, at most 6
    std::int64_t Due = 0;     ///< the prompt from which it is asked again
    std::int32_t Right = 0;   ///< answers typed right without a hint
    std::int32_t Missed = 0;  ///< wrong answers
    std::int32_t Hinted = 0;  ///< answers after a hint
    std::int64_t Updated = 0; ///< when it was last answered, milliseconds since 1970
    bool operator==(const CharProgress&) const = default;
};

/// The Leitner boxes of one code version: its characters and the prompt clock they are due by.
struct LeitnerState {
    std::int64_t Prompts = 0; ///< prompts answered so far in this version
    std::unordered_map<char32_t, CharProgress> Chars;
    bool operator==(const LeitnerState&) const = default;
};

/// One code letter typed where another was right, and how often.
struct Confusion {
    char Expected = 0;
    char Typed = 0;
    std::int32_t Count = 0;
    bool operator==(const Confusion&) const = default;
};

/// The deck name of a typed passage's round.
inline constexpr std::string_view PassageDeck = "passage";

/// One round of practice.
struct RoundRecord {
    std::string Id;              ///< unique: no blank, no tab
    std::int64_t Started = 0;    ///< milliseconds since 1970
    std::int64_t DurationMs = 0; ///< from the first prompt to the last answer
    std::int32_t Answers = 0;    ///< every answer, repeats included
    std::int32_t Right = 0;      ///< typed right without a hint
    std::int32_t Hinted = 0;     ///< answered after a hint
    CodeVersion Version = CodeVersion::Cangjie3;
    CharacterSet Set = CharacterSet::Big5;
    std::string Deck;                  ///< grade1 to grade6, common, rest, text, review or passage
    std::vector<Confusion> Confusions; ///< in the order first made
    bool operator==(const RoundRecord&) const = default;
};

/// A progress file's content: the boxes of each code version, kept apart because a character's
/// codes differ between them (作 is OHS in Cangjie 3, OOS in Cangjie 5), and the rounds of
/// both. Rounds are kept in the order of Started, then Id.
struct ProgressState {
    LeitnerState Cangjie3;
    LeitnerState Cangjie5;
    std::vector<RoundRecord> Rounds;

    LeitnerState& Of(CodeVersion version)
    {
        return version == CodeVersion::Cangjie5 ? Cangjie5 : Cangjie3;
    }
    const LeitnerState& Of(CodeVersion version) const
    {
        return version == CodeVersion::Cangjie5 ? Cangjie5 : Cangjie3;
    }
    bool operator==(const ProgressState&) const = default;
};

/// A progress file that cannot be read: Line is its 1-based line.
class ProgressError : public std::runtime_error
{
public:
    ProgressError(const std::string& message, std::int32_t line)
        : std::runtime_error(message), line_(line)
    {
    }
    std::int32_t Line() const { return line_; }

private:
    std::int32_t line_;
};

/// Parses the text of a progress file, of this version or of version 1. Throws ProgressError on
/// any line that is not as docs/practice-format.md describes it, an unknown version included.
/// A number too large for its field is taken as the field's largest value.
ProgressState ParseProgress(std::string_view text);

/// The progress file's text in this version: the version line, the prompt counts, the
/// characters by version and code point, then the rounds. ParseProgress gives back what was
/// formatted.
std::string FormatProgress(const ProgressState& state);

/// FormatProgress for a state saved again and again: the text of the rounds up to the first
/// one that differs from the last call's is reused, so that saving a long history after each
/// answer formats only the round being practised.
class ProgressWriter
{
public:
    std::string Format(const ProgressState& state);

private:
    std::vector<RoundRecord> rounds_; // the rounds of the last call
    std::vector<std::size_t> ends_;   // where each one's line ends in text_
    std::string text_;                // the rounds' lines of the last call
};

/// Puts round into state: in place of the round of the same Id, else at its place in time.
void PutRound(ProgressState& state, const RoundRecord& round);

} // namespace pelvoro

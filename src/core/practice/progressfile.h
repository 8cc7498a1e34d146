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
/// The format version this code writes and reads.
inline constexpr int ProgressVersion = 1;

/// What practice knows of one character.
struct CharProgress {
    char32_t CodePoint = 0;
    std::int32_t Box = 0;     ///< Leitner box, 0 for a character not known
    std::int64_t Due = 0;     ///< the prompt from which it is asked again
    std::int32_t Right = 0;   ///< answers typed right without a hint
    std::int32_t Missed = 0;  ///< wrong answers
    std::int32_t Hinted = 0;  ///< answers after a hint
    std::int64_t Updated = 0; ///< when it was last answered, milliseconds since 1970
};

/// One code letter typed where another was right, and how often.
struct Confusion {
    char Expected = 0;
    char Typed = 0;
    std::int32_t Count = 0;
    bool operator==(const Confusion&) const = default;
};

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
    std::string Deck;                  ///< grade1 to grade6, common, rest, text or review
    std::vector<Confusion> Confusions; ///< in the order first made
    bool operator==(const RoundRecord&) const = default;
};

/// A progress file's content. Rounds are kept in the order of Started, then Id.
struct ProgressState {
    std::int64_t Prompts = 0; ///< prompts answered so far, the clock of the Leitner boxes
    std::unordered_map<char32_t, CharProgress> Chars;
    std::vector<RoundRecord> Rounds;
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

/// Parses the text of a progress file. Throws ProgressError on any line that is not as
/// docs/practice-format.md describes it, an unknown version included.
ProgressState ParseProgress(std::string_view text);

/// The progress file's text: the version line, the prompt count, the characters in code-point
/// order, then the rounds. ParseProgress gives back what was formatted.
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

/// Both states in one, losing no update of either: per character the later update (on a tie,
/// the one with more answers, then a's); every round of either by Id (the same Id twice: the
/// one with more answers, then a's); the larger prompt count.
ProgressState MergeProgress(const ProgressState& a, const ProgressState& b);

} // namespace pelvoro

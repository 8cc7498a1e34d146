// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/shortstring.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoro
{

/// What a passage asks of the data under the chosen code version and character set: the codes
/// of a character (none where it has no code or the set leaves it out), and the characters a
/// code commits, in the order the input method offers them (the table's order).
struct PassageSource {
    std::function<std::vector<CodeText>(char32_t)> Codes;
    std::function<std::vector<char32_t>(const CodeText&)> Candidates;
};

/// How a character of the passage stands.
enum class PassageMark {
    Waiting, ///< not typed yet
    Right,   ///< the character itself was committed
    Wrong,   ///< another character was committed in its place
    Skipped, ///< nothing to type: punctuation, a blank, a character without a code
};

/// Why a character is passed over.
enum class PassageSkip {
    None,       ///< it is typed
    NotChinese, ///< punctuation, a letter, a digit, a blank
    NoCode,     ///< a Chinese character that has no code in the version or is outside the set
};

struct PassageChar {
    char32_t CodePoint = 0;
    std::vector<CodeText> Codes; ///< the ways to type it, the first first; empty when skipped
    PassageSkip Skip = PassageSkip::None;
    PassageMark Mark = PassageMark::Waiting;
    char32_t Committed = 0; ///< what was committed in its place
    std::string TypedCode;  ///< the code typed for it
    std::int64_t Ms = 0;    ///< from the commit before (or the first key) to its commit
};

/// What a commit did.
enum class CommitResult {
    Nothing, ///< no letters typed, or no candidate with that number: nothing committed
    Right,
    Wrong,
};

/// The figures of a passage, so far or at its end.
struct PassageFigures {
    std::int32_t Typed = 0; ///< characters committed
    std::int32_t Right = 0;
    std::int32_t Wrong = 0;
    std::int32_t Skipped = 0;
    std::int64_t DurationMs = 0;       ///< from the first key to the last commit
    double CharsPerMinute = 0;         ///< committed characters a minute
    double Accuracy = 0;               ///< right / committed, 0 when none
    std::vector<std::size_t> Slowest;  ///< places of the slowest typed characters, slowest first
    std::vector<std::size_t> Mistyped; ///< places of the characters committed wrong, in order
};

/// Typing a text as the input method takes it: the code letters of a character, then Space
/// commits the first candidate, a digit 1 to 9 the candidate of that number; a wrong commit is
/// marked and the passage goes on. Punctuation and characters without a code are passed over.
/// Times are milliseconds on any clock that does not go back, given with each key.
class PassageSession
{
public:
    static constexpr std::size_t SlowestShown = 5;

    /// The characters of text (UTF-8; bytes that begin no character are passed over), at most
    /// maxChars of them.
    PassageSession(std::string_view text, PassageSource source, std::size_t maxChars = 5000);

    /// Adds a code letter (a to y raised); false when it is none, five are typed, or the
    /// passage is done.
    bool Type(char letter, std::int64_t now);
    /// Takes the last letter back; false when none is typed.
    bool Backspace();
    /// Commits candidate choice (1 for Space, 1 to 9 for a digit).
    CommitResult Commit(std::int32_t choice, std::int64_t now);
    /// Ends the passage where it stands (Escape): the characters not typed stay Waiting.
    void Finish();

    bool Done() const { return done_; }
    bool Started() const { return started_.has_value(); }
    const std::vector<PassageChar>& Chars() const { return chars_; }
    /// The place of the character to type now; Chars().size() when done.
    std::size_t Current() const { return current_; }
    std::string_view Typed() const { return typed_; }
    /// The characters the typed letters commit, in order; Space takes the first.
    const std::vector<char32_t>& Candidates() const { return candidates_; }
    /// How many characters of the passage are to be typed.
    std::size_t ToType() const { return toType_; }

    PassageFigures Figures() const;

private:
    void PassSkipped();

    PassageSource source_;
    std::vector<PassageChar> chars_;
    std::size_t toType_ = 0;
    std::size_t current_ = 0;
    std::string typed_;
    std::vector<char32_t> candidates_;
    std::optional<std::int64_t> started_;
    std::int64_t lastCommit_ = 0;
    bool done_ = false;
};

/// A passage of up to count characters of chars in an order shuffled by seed (the same for the
/// same seed), as UTF-8 text.
std::string ShuffledPassage(const std::vector<char32_t>& chars, std::uint32_t seed,
                            std::size_t count);

} // namespace pelvoro

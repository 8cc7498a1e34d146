// SPDX-License-Identifier: MIT
#pragma once

#include "core/practice/progressfile.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pelvoro
{

/// How an answer went.
enum class Outcome {
    Right,  ///< typed right without a hint
    Wrong,  ///< a wrong code
    Hinted, ///< after a hint, right or not: not known yet
};

/// The highest Leitner box.
inline constexpr std::int32_t TopBox = 6;
/// How many prompts later a missed character comes back.
inline constexpr std::int64_t MissedComesBack = 3;

/// How many prompts after an answer a character in box comes back: MissedComesBack for box 0,
/// then 5, 10, 20, ... doubling up to TopBox.
std::int64_t BoxInterval(std::int32_t box);

/// Counts one answer of c in progress, answered at time now (milliseconds since 1970): the
/// prompt clock goes on by one, a right answer moves c one box up, a wrong or hinted one back
/// to box 0, and c is due again after its box's interval.
void RecordAnswer(ProgressState& progress, char32_t c, Outcome outcome, std::int64_t now);

/// Chooses what comes next from a deck: the character that is due longest (missed ones come
/// back after MissedComesBack prompts until typed right), else the next character not yet
/// practised, else the one due soonest; never the character just asked when another exists.
class PracticeScheduler
{
public:
    /// deck: the characters to practise, in order. With a seed, new characters come in an
    /// order shuffled by it (the same for the same seed); without, in the deck's order.
    PracticeScheduler(std::vector<char32_t> deck, std::optional<std::uint32_t> seed);

    /// The character to ask now, given progress; nullopt for an empty deck.
    std::optional<char32_t> Next(const ProgressState& progress);

    const std::vector<char32_t>& Deck() const { return deck_; }

private:
    std::vector<char32_t> deck_;     // the deck's order
    std::vector<char32_t> newOrder_; // the order in which new characters come
    std::size_t newAt_ = 0;          // newOrder_ before this are all practised
    std::optional<char32_t> last_;
};

} // namespace pelvoro

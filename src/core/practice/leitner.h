// SPDX-License-Identifier: MIT
#pragma once

#include "core/practice/progressfile.h"

#include <cstdint>
#include <optional>
#include <unordered_set>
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

/// Counts one answer of c in the boxes of one version, answered at time now (milliseconds since
/// 1970): the prompt clock goes on by one, a right answer moves c one box up, a wrong or hinted
/// one back to box 0, and c is due again after its box's interval. Counters stop at their
/// largest value.
void RecordAnswer(LeitnerState& leitner, char32_t c, Outcome outcome, std::int64_t now);

/// The order in which a deck's characters come for the first time.
enum class DeckOrder {
    AsGiven,  ///< the deck's order; characters practised before count as known
    Shuffled, ///< an order shuffled by a seed (the same for the same seed)
    /// A text's order: each character once in turn, whatever was practised before, a missed
    /// one back after MissedComesBack prompts until typed right; after the last, as AsGiven.
    Text,
};

/// Shuffles chars in an order given by seed, the same for the same seed whatever the standard
/// library.
void SeededShuffle(std::vector<char32_t>& chars, std::uint32_t seed);

/// Chooses what comes next from a deck: the character that is due longest (missed ones come
/// back after MissedComesBack prompts until typed right), else the next character not yet
/// practised, else the one due soonest; never the character just asked when another exists.
class PracticeScheduler
{
public:
    /// deck: the characters to practise, in order; seed is used for DeckOrder::Shuffled only.
    PracticeScheduler(std::vector<char32_t> deck, DeckOrder order, std::uint32_t seed = 0);

    /// The character to ask now, given the boxes of the version practised; nullopt for an
    /// empty deck.
    std::optional<char32_t> Next(const LeitnerState& leitner);

    const std::vector<char32_t>& Deck() const { return deck_; }

private:
    std::optional<char32_t> NextInText(const LeitnerState& leitner);

    std::vector<char32_t> deck_;     // the deck's order
    std::vector<char32_t> newOrder_; // the order in which new characters come
    std::size_t newAt_ = 0;          // newOrder_ before this are all practised (or asked)
    DeckOrder order_;
    std::unordered_set<char32_t> asked_; // a text's characters asked in its first pass
    std::optional<char32_t> last_;
};

} // namespace pelvoro

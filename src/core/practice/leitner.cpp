// SPDX-License-Identifier: MIT
#include "core/practice/leitner.h"

#include "core/practice/counters.h"

#include <algorithm>
#include <random>

namespace pelvoro
{

// Spaces practice by a clock that counts answers, not time. RecordAnswer moves that clock on by
// one, puts the character in a box and sets its Due from BoxInterval, which gives 5, 10, 20 and so
// on up to 160 prompts for boxes 1 to 6. PracticeScheduler only reads those boxes, so an answer
// must be recorded before Next is called again, or the choice rests on old Due values.
std::int64_t BoxInterval(std::int32_t box)
{
    if (box <= 0)
        return MissedComesBack;
    return std::int64_t{5} << (std::min(box, TopBox) - 1);
}

void RecordAnswer(LeitnerState& leitner, char32_t c, Outcome outcome, std::int64_t now)
{
    leitner.Prompts = AddCapped<std::int64_t>(leitner.Prompts, 1);
    CharProgress& state = leitner.Chars[c];
    state.CodePoint = c;
    switch (outcome) {
    case Outcome::Right:
        state.Right = AddCapped(state.Right, 1);
        state.Box = std::min(state.Box + 1, TopBox);
        break;
    case Outcome::Wrong:
        state.Missed = AddCapped(state.Missed, 1);
        state.Box = 0;
        break;
    case Outcome::Hinted:
        state.Hinted = AddCapped(state.Hinted, 1);
        state.Box = 0;
        break;
    }
    // Prompts and Box are already updated here: a miss that brings Prompts to 10 is due at 13.
    state.Due = AddCapped(leitner.Prompts, BoxInterval(state.Box));
    // Below its limit Updated grows with each answer, even when the clock was set back.
    state.Updated = std::max(now, AddCapped<std::int64_t>(state.Updated, 1));
}

void SeededShuffle(std::vector<char32_t>& chars, std::uint32_t seed)
{
    // A fixed engine and a shuffle of its own: std::shuffle's result differs between standard
    // libraries.
    std::mt19937 engine(seed);
    for (std::size_t k = chars.size(); k > 1; --k) {
        const std::size_t j = engine() % k;
        std::swap(chars[k - 1], chars[j]);
    }
}

// newOrder_ copies deck_, not deck, which has been moved from by then, so deck_ must stay declared
// before it.
PracticeScheduler::PracticeScheduler(std::vector<char32_t> deck, DeckOrder order,
                                     std::uint32_t seed)
    : deck_(std::move(deck)), newOrder_(deck_), order_(order)
{
    if (order == DeckOrder::Shuffled)
        SeededShuffle(newOrder_, seed);
}

std::optional<char32_t> PracticeScheduler::NextInText(const LeitnerState& leitner)
{
    // A character of this pass that was missed and is due again, the one due longest.
    std::optional<char32_t> missed;
    std::int64_t dueAt = 0;
    for (const char32_t c : asked_) {
        const auto it = leitner.Chars.find(c);
        if (it == leitner.Chars.end() || it->second.Box != 0 || it->second.Due > leitner.Prompts ||
            (c == last_ && deck_.size() > 1))
            continue;
        // asked_ has no fixed order, so equal Due values are settled by the lower code point.
        if (!missed || it->second.Due < dueAt || (it->second.Due == dueAt && c < *missed)) {
            missed = c;
            dueAt = it->second.Due;
        }
    }
    if (missed)
        return missed;
    if (newAt_ < newOrder_.size()) {
        const char32_t c = newOrder_[newAt_];
        if (c != last_ || deck_.size() == 1) {
            // newAt_ moves on when the character is asked, answered or not, so the pass does not
            // stop at it.
            ++newAt_;
            asked_.insert(c);
            return c;
        }
    }
    return std::nullopt;
}

std::optional<char32_t> PracticeScheduler::Next(const LeitnerState& leitner)
{
    if (deck_.empty())
        return std::nullopt;
    if (order_ == DeckOrder::Text && newAt_ < newOrder_.size()) {
        if (const std::optional<char32_t> c = NextInText(leitner)) {
            last_ = c;
            return c;
        }
    }
    const auto notLast = [this](char32_t c) { return deck_.size() == 1 || c != last_; };
    std::optional<char32_t> due; // the practised character due longest (or soonest)
    std::int64_t dueAt = 0;
    for (const char32_t c : deck_) {
        const auto it = leitner.Chars.find(c);
        if (it == leitner.Chars.end() || !notLast(c))
            continue;
        if (!due || it->second.Due < dueAt) {
            due = c;
            dueAt = it->second.Due;
        }
    }
    // A character already due goes before a new one; one due only later is kept as the fallback
    // when no new one is found.
    if (!due || dueAt > leitner.Prompts) {
        // newAt_ passes only practised characters here, so one asked but not answered keeps its
        // place and can come again.
        while (newAt_ < newOrder_.size() && leitner.Chars.count(newOrder_[newAt_]) != 0)
            ++newAt_;
        // The next new character, unless it is the one just asked.
        for (std::size_t k = newAt_; k < newOrder_.size(); ++k) {
            const char32_t c = newOrder_[k];
            if (leitner.Chars.count(c) == 0 && notLast(c)) {
                due = c;
                break;
            }
        }
    }
    last_ = due;
    return due;
}

} // namespace pelvoro

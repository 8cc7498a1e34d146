// SPDX-License-Identifier: MIT
#include "core/practice/leitner.h"

#include <algorithm>
#include <random>

namespace pelvoro
{

std::int64_t BoxInterval(std::int32_t box)
{
    if (box <= 0)
        return MissedComesBack;
    return std::int64_t{5} << (std::min(box, TopBox) - 1);
}

void RecordAnswer(ProgressState& progress, char32_t c, Outcome outcome, std::int64_t now)
{
    ++progress.Prompts;
    CharProgress& state = progress.Chars[c];
    state.CodePoint = c;
    switch (outcome) {
    case Outcome::Right:
        ++state.Right;
        state.Box = std::min(state.Box + 1, TopBox);
        break;
    case Outcome::Wrong:
        ++state.Missed;
        state.Box = 0;
        break;
    case Outcome::Hinted:
        ++state.Hinted;
        state.Box = 0;
        break;
    }
    state.Due = progress.Prompts + BoxInterval(state.Box);
    state.Updated = std::max(now, state.Updated + 1);
}

PracticeScheduler::PracticeScheduler(std::vector<char32_t> deck, std::optional<std::uint32_t> seed)
    : deck_(std::move(deck)), newOrder_(deck_)
{
    if (seed) {
        // A fixed engine and a shuffle of its own: std::shuffle's result differs between
        // standard libraries.
        std::mt19937 engine(*seed);
        for (std::size_t k = newOrder_.size(); k > 1; --k) {
            const std::size_t j = engine() % k;
            std::swap(newOrder_[k - 1], newOrder_[j]);
        }
    }
}

std::optional<char32_t> PracticeScheduler::Next(const ProgressState& progress)
{
    if (deck_.empty())
        return std::nullopt;
    const auto notLast = [this](char32_t c) { return deck_.size() == 1 || c != last_; };
    std::optional<char32_t> due; // the practised character due longest (or soonest)
    std::int64_t dueAt = 0;
    for (const char32_t c : deck_) {
        const auto it = progress.Chars.find(c);
        if (it == progress.Chars.end() || !notLast(c))
            continue;
        if (!due || it->second.Due < dueAt) {
            due = c;
            dueAt = it->second.Due;
        }
    }
    if (!due || dueAt > progress.Prompts) {
        while (newAt_ < newOrder_.size() && progress.Chars.count(newOrder_[newAt_]) != 0)
            ++newAt_;
        // The next new character, unless it is the one just asked.
        for (std::size_t k = newAt_; k < newOrder_.size(); ++k) {
            const char32_t c = newOrder_[k];
            if (progress.Chars.count(c) == 0 && notLast(c)) {
                due = c;
                break;
            }
        }
    }
    last_ = due;
    return due;
}

} // namespace pelvoro

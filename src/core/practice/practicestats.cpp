// SPDX-License-Identifier: MIT
#include "core/practice/practicestats.h"

#include "core/practice/counters.h"

#include <algorithm>
#include <array>
#include <limits>

namespace pelvoro
{

// Keeps the figures of a round as its answers come in, and works out accuracy, speed and the
// letters confused most from them. CountAnswer is the one function here that changes a round; the
// others only read rounds, so they can be called at any moment, even before the first answer.
void CountAnswer(RoundRecord& round, Outcome outcome, std::string_view typed,
                 const AnswerCheck& check, std::int64_t elapsedMs)
{
    // A round at its limit counts no more, so that its right and hinted answers stay within
    // its answers.
    if (round.Answers == std::numeric_limits<std::int32_t>::max())
        return;
    ++round.Answers;
    round.Right += outcome == Outcome::Right ? 1 : 0;
    round.Hinted += outcome == Outcome::Hinted ? 1 : 0;
    // A smaller elapsed time than one already counted does not shorten the round.
    round.DurationMs = std::max(round.DurationMs, elapsedMs);
    const std::string_view right = check.Nearest.View();
    // A confusion needs a letter on both sides: AB typed for ABC goes astray at index 2, where
    // nothing was typed, so no pair is counted.
    if (check.Right || check.Astray >= typed.size() || check.Astray >= right.size())
        return;
    const char expected = right[check.Astray];
    const char wrong = typed[check.Astray];
    for (Confusion& c : round.Confusions)
        if (c.Expected == expected && c.Typed == wrong) {
            c.Count = AddCapped(c.Count, 1);
            return;
        }
    round.Confusions.push_back({expected, wrong, 1});
}

double Accuracy(const RoundRecord& round)
{
    // The cast keeps the division from being done in whole numbers: 3 right of 4 is 0.75, not 0.
    return round.Answers == 0 ? 0.0 : static_cast<double>(round.Right) / round.Answers;
}

double CharsPerMinute(const RoundRecord& round)
{
    return round.DurationMs <= 0 ? 0.0 : round.Answers * 60000.0 / round.DurationMs;
}

std::vector<Confusion> MostConfused(std::span<const RoundRecord> rounds, std::size_t count)
{
    // One cell for each pair of letters A to Y, the expected one choosing the row: B expected and
    // D typed is 1 * 25 + 3 = 28. A letter outside that range would index the wrong cell or none.
    // The sums are 64 bits wide and capped only on the way out.
    std::array<std::int64_t, 25 * 25> counts{};
    for (const RoundRecord& r : rounds)
        for (const Confusion& c : r.Confusions)
            counts[static_cast<std::size_t>((c.Expected - 'A') * 25 + (c.Typed - 'A'))] += c.Count;
    std::vector<Confusion> all;
    for (std::size_t k = 0; k < counts.size(); ++k)
        if (counts[k] > 0)
            all.push_back({static_cast<char>('A' + k / 25), static_cast<char>('A' + k % 25),
                           static_cast<std::int32_t>(std::min<std::int64_t>(
                               counts[k], std::numeric_limits<std::int32_t>::max()))});
    // The list was filled in table order, and a stable sort keeps that order among equal counts.
    std::stable_sort(all.begin(), all.end(),
                     [](const Confusion& a, const Confusion& b) { return a.Count > b.Count; });
    all.resize(std::min(all.size(), count));
    return all;
}

} // namespace pelvoro

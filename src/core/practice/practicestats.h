// SPDX-License-Identifier: MIT
#pragma once

#include "core/practice/answercheck.h"
#include "core/practice/leitner.h"
#include "core/practice/progressfile.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace pelvoro
{

/// Counts one answer in round: typed is what was typed, check what CheckAnswer said of it, and
/// elapsedMs the time since the round's first prompt. A wrong letter where a right one was
/// expected counts as a confusion of the two.
void CountAnswer(RoundRecord& round, Outcome outcome, std::string_view typed,
                 const AnswerCheck& check, std::int64_t elapsedMs);

/// The share of answers typed right without a hint, 0 to 1; 0 for a round without answers.
double Accuracy(const RoundRecord& round);

/// Answers a minute; 0 for a round that took no time.
double CharsPerMinute(const RoundRecord& round);

/// The confusions of rounds added up, the most frequent first (among equals by the expected,
/// then the typed letter), at most count of them.
std::vector<Confusion> MostConfused(std::span<const RoundRecord> rounds, std::size_t count);

} // namespace pelvoro

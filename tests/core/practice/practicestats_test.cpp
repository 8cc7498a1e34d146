// SPDX-License-Identifier: MIT
#include "core/practice/practicestats.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

// Checks the figures kept about practice rounds. CountAnswer adds one checked answer to a round,
// together with the pair of letters confused in it; Accuracy and CharsPerMinute work on one round,
// and MostConfused adds the pairs up over several. Describe turns pairs into short text for
// comparing, and History supplies the rounds for the last two tables.
struct CountCase {
    const char* name;
    Outcome outcome;
    std::string typed;
    std::vector<std::string> codes;
    std::string confusions; // the round's confusions afterwards, as AB:1,...
};

std::ostream& operator<<(std::ostream& os, const CountCase& c)
{
    return os << c.name << ": typed " << c.typed;
}

std::string Describe(const std::vector<Confusion>& confusions)
{
    std::string out;
    // The letter expected comes first, then the one typed: B typed for A once is AB:1. The braces
    // make a string of the two letters; parentheses would take the first as a repeat count.
    for (const Confusion& c : confusions)
        out += (out.empty() ? "" : ",") + std::string{c.Expected, c.Typed} + ":" +
               std::to_string(c.Count);
    return out;
}

class CountCases : public testing::TestWithParam<CountCase>
{
};

TEST_P(CountCases, CountTheAnswerAndItsConfusion)
{
    const CountCase& c = GetParam();
    RoundRecord round;
    round.Answers = 4;
    round.Right = 2;
    round.Hinted = 1;
    round.DurationMs = 9000;
    // The round already holds one pair, so a case can show whether a pair is added or counted up.
    round.Confusions = {{'A', 'B', 1}};
    const std::vector<CodeText> codes(c.codes.begin(), c.codes.end());
    // The last argument is the length of the whole round so far. It replaces the 9000 ms and is
    // not added to them, which would give 21000.
    CountAnswer(round, c.outcome, c.typed, CheckAnswer(c.typed, codes), 12000);
    EXPECT_EQ(round.Answers, 5);
    // A wrong answer raises neither Right nor Hinted, only Answers.
    EXPECT_EQ(round.Right, c.outcome == Outcome::Right ? 3 : 2);
    EXPECT_EQ(round.Hinted, c.outcome == Outcome::Hinted ? 2 : 1);
    EXPECT_EQ(round.DurationMs, 12000);
    EXPECT_EQ(Describe(round.Confusions), c.confusions);
}

// OIAB for OIAR first differs at the last letter, R expected and B typed, hence RB:1 after the
// pair already there. Where one code is merely the start of the other, no letter stands against
// another and no pair is counted.
INSTANTIATE_TEST_SUITE_P(
    Answers, CountCases,
    testing::Values(
        CountCase{"right_adds_no_confusion", Outcome::Right, "OIAR", {"OIAR"}, "AB:1"},
        CountCase{"a_new_confusion_comes_last", Outcome::Wrong, "OIAB", {"OIAR"}, "AB:1,RB:1"},
        CountCase{"a_known_confusion_counts_up", Outcome::Wrong, "B", {"A"}, "AB:2"},
        CountCase{"a_code_cut_short_confuses_no_letter", Outcome::Wrong, "OI", {"OIAR"}, "AB:1"},
        CountCase{"a_code_running_on_confuses_no_letter", Outcome::Wrong, "ABC", {"AB"}, "AB:1"},
        CountCase{
            "a_hinted_wrong_answer_confuses_too", Outcome::Hinted, "HQ", {"HI"}, "AB:1,IQ:1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A history of three rounds, worked out by hand.
std::vector<RoundRecord> History()
{
    std::vector<RoundRecord> rounds(3);
    rounds[0].Answers = 20;
    rounds[0].Right = 15;
    rounds[0].DurationMs = 60000;
    // AB stands second here and first in the next round, so its counts, 1 and 3, must be found by
    // letters and not by position.
    rounds[0].Confusions = {{'H', 'Q', 2}, {'A', 'B', 1}};
    rounds[1].Answers = 10;
    rounds[1].Right = 10;
    rounds[1].DurationMs = 20000;
    rounds[1].Confusions = {{'A', 'B', 3}, {'O', 'C', 2}};
    // An empty round, for the divisions by answers and by time.
    rounds[2].Answers = 0;
    return rounds;
}

struct RoundCase {
    const char* name;
    std::size_t round;
    double accuracy;
    double perMinute;
};

std::ostream& operator<<(std::ostream& os, const RoundCase& c)
{
    return os << c.name;
}

class RoundCases : public testing::TestWithParam<RoundCase>
{
};

TEST_P(RoundCases, GiveAccuracyAndSpeed)
{
    const RoundCase& c = GetParam();
    // A copy, because History returns a temporary vector that is gone after this statement.
    const RoundRecord r = History()[c.round];
    EXPECT_DOUBLE_EQ(Accuracy(r), c.accuracy);
    EXPECT_DOUBLE_EQ(CharsPerMinute(r), c.perMinute);
}

INSTANTIATE_TEST_SUITE_P(History, RoundCases,
                         testing::Values(RoundCase{"fifteen_of_twenty_in_a_minute", 0, 0.75, 20},
                                         RoundCase{"ten_of_ten_in_twenty_seconds", 1, 1.0, 30},
                                         RoundCase{"a_round_without_answers", 2, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConfusedCase {
    const char* name;
    std::size_t count;
    std::string confused;
};

std::ostream& operator<<(std::ostream& os, const ConfusedCase& c)
{
    return os << c.name;
}

class ConfusedCases : public testing::TestWithParam<ConfusedCase>
{
};

TEST_P(ConfusedCases, AddUpOverRounds)
{
    const ConfusedCase& c = GetParam();
    EXPECT_EQ(Describe(MostConfused(History(), c.count)), c.confused);
}

// AB has 1 + 3 = 4; HQ and OC tie at 2 and go by letter. Asking for 10 gives the three there are.
INSTANTIATE_TEST_SUITE_P(History, ConfusedCases,
                         testing::Values(ConfusedCase{"all_of_them_most_often_first_then_by_letter",
                                                      10, "AB:4,HQ:2,OC:2"},
                                         ConfusedCase{"the_first_two", 2, "AB:4,HQ:2"},
                                         ConfusedCase{"none_asked", 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

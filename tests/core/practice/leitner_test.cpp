// SPDX-License-Identifier: MIT
#include "core/practice/leitner.h"

#include "core/base/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

// Pins down how RecordAnswer moves a character between boxes and how PracticeScheduler picks the
// next one from the state this leaves. The two work as a loop: Next reads the LeitnerState, the
// answer is recorded into it, and the prompt clock it holds decides what is due. The first table
// checks single answers, the second plays whole decks as strings of outcomes, and the last holds
// counters at their largest values. Due times count prompts, not time, while Updated follows the
// clock value passed in.
struct AnswerCase {
    const char* name;
    std::int32_t box;
    Outcome outcome;
    std::int32_t newBox;
    std::int64_t due; // the prompt clock starts at 10 and is 11 after the answer
};

std::ostream& operator<<(std::ostream& os, const AnswerCase& c)
{
    return os << c.name << ": box " << c.box;
}

class AnswerCases : public testing::TestWithParam<AnswerCase>
{
};

TEST_P(AnswerCases, MoveTheBoxAndTheDuePrompt)
{
    const AnswerCase& c = GetParam();
    LeitnerState progress;
    progress.Prompts = 10;
    // The fields are code point, box, due prompt, right, missed, hinted and last update. All three
    // counters start at 1, so the checks below show that just the one for the outcome moves to 2.
    progress.Chars[U'日'] = {U'日', c.box, 10, 1, 1, 1, 500};
    // The time given, 400, lies behind the stored update of 500, so the result has to be 500 + 1.
    RecordAnswer(progress, U'日', c.outcome, 400);
    const CharProgress& after = progress.Chars[U'日'];
    EXPECT_EQ(progress.Prompts, 11);
    EXPECT_EQ(after.Box, c.newBox);
    EXPECT_EQ(after.Due, c.due);
    EXPECT_EQ(after.Right, c.outcome == Outcome::Right ? 2 : 1);
    EXPECT_EQ(after.Missed, c.outcome == Outcome::Wrong ? 2 : 1);
    EXPECT_EQ(after.Hinted, c.outcome == Outcome::Hinted ? 2 : 1);
    // A clock behind the last update still moves the update on.
    EXPECT_EQ(after.Updated, 501);
}

// Due is the clock after the answer plus the gap of the new box: box 1 gives 11 + 5 = 16, box 3
// gives 11 + 20 = 31 and the top box 11 + 160. A wrong or hinted answer falls to box 0 from any
// height shown here and is due at 11 + 3 = 14.
INSTANTIATE_TEST_SUITE_P(
    Boxes, AnswerCases,
    testing::Values(AnswerCase{"right_from_box_0_goes_to_box_1", 0, Outcome::Right, 1, 16},
                    AnswerCase{"right_from_box_2_goes_to_box_3", 2, Outcome::Right, 3, 31},
                    AnswerCase{"right_in_the_top_box_stays_there", TopBox, Outcome::Right, TopBox,
                               11 + 160},
                    AnswerCase{"wrong_goes_back_to_box_0", 4, Outcome::Wrong, 0, 14},
                    AnswerCase{"hinted_goes_back_to_box_0", 4, Outcome::Hinted, 0, 14}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScheduleCase {
    const char* name;
    DeckOrder order;
    std::string deck;
    // Its length sets how many prompts the test plays, so asked must hold as many characters.
    std::string outcomes;  // one a prompt: R right, W wrong, H hinted
    std::string asked;     // the characters asked, in order
    // The default initialiser lets a case leave this out and start with nothing practised and the
    // clock at its default.
    LeitnerState before{}; // what was practised before
};

// 天 and 地 practised long ago and due, 玄 known and due later.
LeitnerState PractisedBefore()
{
    // With the clock at 100, 天 (due 10) and 地 (due 20) are overdue and 玄 (due 200) is not. A
    // scheduler going by due prompts alone would therefore not keep the order of the text in the
    // case that uses this.
    LeitnerState before;
    before.Prompts = 100;
    before.Chars[U'天'] = {U'天', 0, 10, 0, 3, 0, 1};
    before.Chars[U'地'] = {U'地', 2, 20, 2, 0, 0, 1};
    before.Chars[U'玄'] = {U'玄', 6, 200, 9, 0, 0, 1};
    return before;
}

std::ostream& operator<<(std::ostream& os, const ScheduleCase& c)
{
    return os << c.name << ": deck " << c.deck << ", answers " << c.outcomes;
}

class ScheduleCases : public testing::TestWithParam<ScheduleCase>
{
};

// Plays the outcomes one by one, feeding each answer back into the progress before asking for the
// next character, then compares the whole sequence. The expected strings depend on that order,
// since each recorded answer moves the prompt clock on by one.
TEST_P(ScheduleCases, AskMissedCharactersAgainSoon)
{
    const ScheduleCase& c = GetParam();
    const std::u32string deck = DecodeUtf8(c.deck);
    PracticeScheduler scheduler({deck.begin(), deck.end()}, c.order);
    LeitnerState progress = c.before;
    std::string asked;
    std::int64_t now = 1000;
    for (const char o : c.outcomes) {
        const std::optional<char32_t> next = scheduler.Next(progress);
        // Stops the case here, because the next line dereferences the optional.
        ASSERT_TRUE(next);
        asked += EncodeUtf8(*next);
        // Any letter but R and W counts as hinted, so a typing slip in a case would not be
        // reported.
        const Outcome outcome = o == 'R'   ? Outcome::Right
                                : o == 'W' ? Outcome::Wrong
                                           : Outcome::Hinted;
        // The time goes up by one for each answer, so later answers carry later updates.
        RecordAnswer(progress, *next, outcome, now++);
    }
    EXPECT_EQ(asked, c.asked);
}

// In the first case the clock stands at 6 after 人, while 月 is due at 7. With no new character
// left, the one due earliest is asked without waiting. A text differs: 天 answered right at prompt
// 1 is due at 6, yet 洪 still follows 宙 at that clock. A miss made during the run does break in: 地
// missed at prompt 2 is due at 5 and comes right after 宇.
INSTANTIATE_TEST_SUITE_P(
    Decks, ScheduleCases,
    testing::Values(
        // 日 missed at prompt 1 is due at prompt 4 and asked as the fifth.
        ScheduleCase{"a_missed_character_comes_back_three_prompts_later", DeckOrder::AsGiven,
                     "日月明我人", "WRRRRRR", "日月明我日人月"},
        ScheduleCase{"a_hinted_character_comes_back_as_a_missed_one", DeckOrder::AsGiven,
                     "日月明我人", "HRRRR", "日月明我日"},
        ScheduleCase{"missed_again_it_comes_back_again", DeckOrder::AsGiven, "日月明我人天",
                     "WRRRWRRRR", "日月明我日人天月日"},
        ScheduleCase{"known_characters_wait_for_new_ones", DeckOrder::AsGiven, "日月明", "RRRR",
                     "日月明日"},
        ScheduleCase{"never_the_same_twice_running", DeckOrder::AsGiven, "日月", "WWWW",
                     "日月日月"},
        ScheduleCase{"a_deck_of_one_asks_it_again", DeckOrder::AsGiven, "日", "WR", "日日"},
        ScheduleCase{"a_text_answered_right_comes_once_in_its_order", DeckOrder::Text,
                     "天地玄黃宇宙洪荒日月盈昃辰宿列張", "RRRRRRRRRRRRRRRR",
                     "天地玄黃宇宙洪荒日月盈昃辰宿列張"},
        ScheduleCase{"a_text_then_asks_what_is_due_longest", DeckOrder::Text, "天地玄黃宇宙洪荒",
                     "RRRRRRRRRR", "天地玄黃宇宙洪荒天地"},
        ScheduleCase{"a_missed_character_of_a_text_comes_back_three_prompts_later", DeckOrder::Text,
                     "天地玄黃宇宙洪荒", "RWRRRRRRRR", "天地玄黃宇地宙洪荒天"},
        ScheduleCase{"a_text_keeps_its_order_over_what_was_practised_before", DeckOrder::Text,
                     "黃玄地天宇", "RRRRR", "黃玄地天宇", PractisedBefore()},
        ScheduleCase{"a_text_of_one_asks_it_again", DeckOrder::Text, "天", "WR", "天天"}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares only the order of first appearances, because characters already answered return between
// new ones and would blur the shuffle itself.
TEST(PracticeScheduler, ShufflesNewCharactersBySeed)
{
    const std::u32string chars = U"人日月作我明倉晶頡乂乜嘅";
    const std::vector<char32_t> deck(chars.begin(), chars.end());
    const auto order = [&deck](std::uint32_t seed) {
        PracticeScheduler scheduler(deck, DeckOrder::Shuffled, seed);
        LeitnerState progress;
        // The order in which characters come for the first time (known ones come back
        // between them).
        std::vector<char32_t> firsts;
        // The limit of 200 prompts ends the loop even if some character never comes up. The
        // comparison of the sorted lists then fails instead of the test hanging.
        for (int k = 0; k < 200 && firsts.size() < deck.size(); ++k) {
            // Dereferenced without a check, which holds as long as the deck is not empty.
            const char32_t c = *scheduler.Next(progress);
            // Has to look before RecordAnswer, which gives the character its entry in Chars.
            // Afterwards every character would seem known and firsts would stay empty.
            if (progress.Chars.count(c) == 0)
                firsts.push_back(c);
            RecordAnswer(progress, c, Outcome::Right, 1);
        }
        return firsts;
    };
    const std::vector<char32_t> first = order(7);
    EXPECT_EQ(order(7), first) << "the same seed, the same order";
    EXPECT_NE(order(8), first) << "another seed, another order";
    EXPECT_NE(first, deck) << "seed 7 leaves the deck unshuffled";
    // Sorted copies are compared so that a lost or repeated character shows up whatever the
    // shuffle did.
    std::vector<char32_t> sorted = first;
    std::vector<char32_t> deckSorted = deck;
    std::sort(sorted.begin(), sorted.end());
    std::sort(deckSorted.begin(), deckSorted.end());
    EXPECT_EQ(sorted, deckSorted) << "each character once";
}

TEST(PracticeScheduler, AsksNothingOfAnEmptyDeck)
{
    // An empty deck must give no character at all, even when shuffling was asked for.
    PracticeScheduler scheduler({}, DeckOrder::Shuffled, 1);
    EXPECT_EQ(scheduler.Next(LeitnerState{}), std::nullopt);
}

// A counter at its largest value: the file was written by a very long practice, or by hand.
struct LimitCase {
    const char* name;
    CharProgress before;
    std::int64_t prompts;
    Outcome outcome;
    std::int64_t now;
    // Compared as a whole with ==, so a case also fixes the fields that must stay as they were.
    CharProgress after; // Updated and Due as they must be
    std::int64_t promptsAfter;
};

std::ostream& operator<<(std::ostream& os, const LimitCase& c)
{
    return os << c.name;
}

class LimitCases : public testing::TestWithParam<LimitCase>
{
};

constexpr std::int32_t MaxCount = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t MaxPrompt = std::numeric_limits<std::int64_t>::max();

// Each case puts one value at its maximum, where adding to it would be signed overflow. That value
// must stay at the maximum while the rest of the update goes on as usual.
TEST_P(LimitCases, StopAtTheLimitInsteadOfGoingNegative)
{
    const LimitCase& c = GetParam();
    LeitnerState progress;
    progress.Prompts = c.prompts;
    progress.Chars[U'倉'] = c.before;
    RecordAnswer(progress, U'倉', c.outcome, c.now);
    EXPECT_EQ(progress.Chars.at(U'倉'), c.after);
    EXPECT_EQ(progress.Prompts, c.promptsAfter);
}

// In the first case Right stays at MaxCount, but the clock still goes from 10 to 11 and Due
// becomes 11 + 160 = 171. With the clock itself at MaxPrompt, both clock and Due stop there,
// though box 3 still becomes 4 and Right goes from 1 to 2. An update at the maximum cannot move on
// by one, so it stays.
INSTANTIATE_TEST_SUITE_P(Counters, LimitCases,
                         testing::Values(LimitCase{"right_answers_at_the_limit",
                                                   {U'倉', 6, 5, MaxCount, 0, 0, 9},
                                                   10,
                                                   Outcome::Right,
                                                   100,
                                                   {U'倉', 6, 171, MaxCount, 0, 0, 100},
                                                   11},
                                         LimitCase{"wrong_answers_at_the_limit",
                                                   {U'倉', 1, 5, 0, MaxCount, 0, 9},
                                                   10,
                                                   Outcome::Wrong,
                                                   100,
                                                   {U'倉', 0, 14, 0, MaxCount, 0, 100},
                                                   11},
                                         LimitCase{"hinted_answers_at_the_limit",
                                                   {U'倉', 1, 5, 0, 0, MaxCount, 9},
                                                   10,
                                                   Outcome::Hinted,
                                                   100,
                                                   {U'倉', 0, 14, 0, 0, MaxCount, 100},
                                                   11},
                                         LimitCase{"the_prompt_clock_at_the_limit",
                                                   {U'倉', 3, 5, 1, 0, 0, 9},
                                                   MaxPrompt,
                                                   Outcome::Right,
                                                   100,
                                                   {U'倉', 4, MaxPrompt, 2, 0, 0, 100},
                                                   MaxPrompt},
                                         LimitCase{"the_last_update_at_the_limit",
                                                   {U'倉', 0, 5, 0, 0, 0, MaxPrompt},
                                                   10,
                                                   Outcome::Right,
                                                   100,
                                                   {U'倉', 1, 16, 1, 0, 0, MaxPrompt},
                                                   11}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

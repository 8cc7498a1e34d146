// SPDX-License-Identifier: MIT
#include "core/practice/progressfile.h"

#include "core/practice/leitner.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

const std::string Head = "pelvoro-practice 2\nprompts 3 42\nprompts 5 7\n";
const std::string CharLine = "char 3 U+5009 2 50 3 1 0 1766300000000\n";
// The version before, whose one prompt count and characters are Cangjie 3's.
const std::string Head1 = "pelvoro-practice 1\nprompts 42\n";
const std::string CharLine1 = "char U+5009 2 50 3 1 0 1766300000000\n";
const std::string RoundLine =
    "round 1766300000000-a1 1766300000000 61000 20 15 2 3 big5 grade1 AB:2,HQ:1\n";

TEST(ParseProgress, ReadsEveryField)
{
    const ProgressState state =
        ParseProgress(Head + CharLine + "char 5 U+4F5C 1 9 1 0 0 5\n" + RoundLine);
    EXPECT_EQ(state.Cangjie3.Prompts, 42);
    EXPECT_EQ(state.Cangjie5.Prompts, 7);
    ASSERT_EQ(state.Cangjie3.Chars.size(), 1u);
    ASSERT_EQ(state.Cangjie5.Chars.size(), 1u);
    EXPECT_EQ(state.Cangjie5.Chars.at(U'作'), (CharProgress{U'作', 1, 9, 1, 0, 0, 5}));
    const CharProgress& c = state.Cangjie3.Chars.at(U'倉');
    EXPECT_EQ(c.Box, 2);
    EXPECT_EQ(c.Due, 50);
    EXPECT_EQ(c.Right, 3);
    EXPECT_EQ(c.Missed, 1);
    EXPECT_EQ(c.Hinted, 0);
    EXPECT_EQ(c.Updated, 1766300000000);
    ASSERT_EQ(state.Rounds.size(), 1u);
    const RoundRecord& r = state.Rounds[0];
    EXPECT_EQ(r.Id, "1766300000000-a1");
    EXPECT_EQ(r.Started, 1766300000000);
    EXPECT_EQ(r.DurationMs, 61000);
    EXPECT_EQ(r.Answers, 20);
    EXPECT_EQ(r.Right, 15);
    EXPECT_EQ(r.Hinted, 2);
    EXPECT_EQ(r.Version, CodeVersion::Cangjie3);
    EXPECT_EQ(r.Set, CharacterSet::Big5);
    EXPECT_EQ(r.Deck, "grade1");
    ASSERT_EQ(r.Confusions.size(), 2u);
    EXPECT_EQ(r.Confusions[1].Expected, 'H');
    EXPECT_EQ(r.Confusions[1].Typed, 'Q');
    EXPECT_EQ(r.Confusions[1].Count, 1);
}

struct TextCase {
    const char* name;
    std::string text;
};

std::ostream& operator<<(std::ostream& os, const TextCase& c)
{
    return os << c.name;
}

class RoundTrips : public testing::TestWithParam<TextCase>
{
};

TEST_P(RoundTrips, FormatGivesBackTheFile)
{
    EXPECT_EQ(FormatProgress(ParseProgress(GetParam().text)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RoundTrips,
    testing::Values(TextCase{"a_fresh_file", "pelvoro-practice 2\nprompts 3 0\nprompts 5 0\n"},
                    TextCase{
                        "characters_by_version_and_code_point_then_rounds_in_time_order",
                        Head +
                            "char 3 U+4EBA 0 3 0 1 0 5\nchar 3 U+5009 2 50 3 1 0 1766300000000\n"
                            "char 3 U+2A6A9 6 900 9 0 0 7\nchar 5 U+4EBA 1 8 1 0 0 6\n" +
                            RoundLine +
                            "round b 1766300000001 0 0 0 0 5 hkscs text -\n"
                            "round c 1766300000001 5 1 0 1 3 big5 review -\n"
                            "round d 1766300000002 9 2 1 0 5 big5 passage AB:1\n"},
                    TextCase{"counters_at_their_limits",
                             "pelvoro-practice 2\nprompts 3 9223372036854775807\n"
                             "prompts 5 9223372036854775807\n"
                             "char 3 U+5009 6 9223372036854775807 2147483647 2147483647 "
                             "2147483647 9223372036854775807\n"
                             "round a 9223372036854775807 9223372036854775807 2147483647 "
                             "2147483647 0 5 hkscs text AB:2147483647\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    std::string text;
    std::int32_t line;
};

std::ostream& operator<<(std::ostream& os, const BadCase& c)
{
    return os << c.name;
}

class BadFiles : public testing::TestWithParam<BadCase>
{
};

TEST_P(BadFiles, AreRefusedAtTheirLine)
{
    const BadCase& c = GetParam();
    try {
        ParseProgress(c.text);
        ADD_FAILURE() << "parsed";
    } catch (const ProgressError& e) {
        EXPECT_EQ(e.Line(), c.line) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFiles,
    testing::Values(
        BadCase{"empty", "", 1}, BadCase{"another_program_s_file", "[General]\nprompts 0\n", 1},
        BadCase{"a_newer_version", "pelvoro-practice 3\nprompts 3 0\nprompts 5 0\n", 1},
        BadCase{"cut_off_inside_a_line", Head + "char 3 U+5009 2 50", 4},
        BadCase{"no_prompt_count", "pelvoro-practice 1\n", 1},
        BadCase{"no_prompt_count_of_cangjie_5", "pelvoro-practice 2\nprompts 3 0\n", 2},
        BadCase{"a_prompt_count_of_no_version", "pelvoro-practice 2\nprompts 0\n", 2},
        BadCase{"a_prompt_count_twice", Head + "prompts 3 1\n", 4},
        BadCase{"a_negative_count", Head + "char 3 U+5009 -2 50 3 1 0 1\n", 4},
        BadCase{"a_plus_sign", Head + "char 3 U+5009 +2 50 3 1 0 1\n", 4},
        BadCase{"a_field_missing", Head + "char 3 U+5009 2 50 3 1 0\n", 4},
        BadCase{"a_field_too_many", Head + "char 3 U+5009 2 50 3 1 0 1 1\n", 4},
        BadCase{"no_code_version", Head + "char U+5009 2 50 3 1 0 1\n", 4},
        BadCase{"an_unknown_code_version", Head + "char 4 U+5009 2 50 3 1 0 1\n", 4},
        BadCase{"two_blanks", Head + "char 3 U+5009  2 50 3 1 0 1\n", 4},
        BadCase{"a_surrogate", Head + "char 3 U+D800 2 50 3 1 0 1\n", 4},
        BadCase{"a_code_point_too_large", Head + "char 3 U+1100000 2 50 3 1 0 1\n", 4},
        BadCase{"a_character_twice", Head + CharLine + CharLine, 5},
        BadCase{"an_unknown_version", Head + "round a 1 1 1 1 0 4 big5 text -\n", 4},
        BadCase{"an_unknown_deck", Head + "round a 1 1 1 1 0 3 big5 grade7 -\n", 4},
        BadCase{"more_right_than_answers", Head + "round a 1 1 1 2 0 3 big5 text -\n", 4},
        BadCase{"right_and_hinted_at_their_limits_beyond_the_answers",
                Head + "round a 1 1 2147483647 2147483647 2147483647 3 big5 text -\n", 4},
        BadCase{"a_confusion_of_z", Head + "round a 1 1 1 0 0 3 big5 text AZ:1\n", 4},
        BadCase{"a_confusion_with_itself", Head + "round a 1 1 1 0 0 3 big5 text AA:1\n", 4},
        BadCase{"a_trailing_comma", Head + "round a 1 1 1 0 0 3 big5 text AB:1,\n", 4},
        BadCase{"a_blank_line", Head + "\n", 4},
        BadCase{"a_carriage_return", "pelvoro-practice 2\r\nprompts 3 0\r\n", 1},
        BadCase{"zeros_in_the_middle", Head + std::string("char\0U+5009", 11) + "\n", 4},
        BadCase{"version_1_with_a_versioned_character", Head1 + CharLine, 3},
        BadCase{"version_1_with_two_prompt_counts", Head1 + "prompts 5 0\n", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A version 1 file is read as Cangjie 3's progress, and written again in this version.
TEST(ParseProgress, ReadsVersion1AsCangjie3)
{
    const ProgressState state = ParseProgress(Head1 + CharLine1 + RoundLine);
    EXPECT_EQ(state.Cangjie3.Prompts, 42);
    EXPECT_EQ(state.Cangjie5.Prompts, 0);
    EXPECT_EQ(state.Cangjie3.Chars.at(U'倉'), (CharProgress{U'倉', 2, 50, 3, 1, 0, 1766300000000}));
    EXPECT_TRUE(state.Cangjie5.Chars.empty());
    ASSERT_EQ(state.Rounds.size(), 1u);
    EXPECT_EQ(FormatProgress(state),
              "pelvoro-practice 2\nprompts 3 42\nprompts 5 0\n" + CharLine + RoundLine);
}

// Numbers too large for their fields stop at the field's largest value, as the counters do; a
// box above the top one is the top one.
TEST(ParseProgress, TakesNumbersBeyondTheirFieldsAsTheLargest)
{
    const ProgressState state = ParseProgress(
        "pelvoro-practice 2\nprompts 3 99999999999999999999\nprompts 5 0\n"
        "char 3 U+5009 99 99999999999999999999 2147483648 99999999999 3 99999999999999999999\n"
        "round a 99999999999999999999 1 99999999999 5 0 3 big5 text AB:99999999999\n");
    const std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
    const std::int32_t max32 = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(state.Cangjie3.Prompts, max64);
    EXPECT_EQ(state.Cangjie3.Chars.at(U'倉'),
              (CharProgress{U'倉', TopBox, max64, max32, max32, 3, max64}));
    EXPECT_EQ(state.Rounds.at(0).Started, max64);
    EXPECT_EQ(state.Rounds.at(0).Answers, max32);
    EXPECT_EQ(state.Rounds.at(0).Confusions.at(0).Count, max32);
}

// What is formatted is always read back: no field is written below 0.
TEST(FormatProgress, WritesNothingBelowZero)
{
    ProgressState state;
    state.Cangjie5.Prompts = -4;
    state.Cangjie3.Chars[U'倉'] = {U'倉', 0, -1, 0, 0, 0, -1766300000000};
    RoundRecord r;
    r.Id = "a";
    r.Started = -5;
    r.DurationMs = -9;
    r.Deck = "text";
    state.Rounds.push_back(r);
    const std::string text = FormatProgress(state);
    EXPECT_EQ(text, "pelvoro-practice 2\nprompts 3 0\nprompts 5 0\nchar 3 U+5009 0 0 0 0 0 0\n"
                    "round a 0 0 0 0 0 3 big5 text -\n");
    EXPECT_NO_THROW(ParseProgress(text));
}

RoundRecord Round(std::string id, std::int64_t started, std::int32_t answers)
{
    RoundRecord r;
    r.Id = std::move(id);
    r.Started = started;
    r.Answers = answers;
    r.Deck = "text";
    return r;
}

CharProgress Char(char32_t c, std::int32_t box, std::int32_t right, std::int64_t updated)
{
    return {c, box, 0, right, 0, 0, updated};
}

struct PutCase {
    const char* name;
    RoundRecord round;
    std::string rounds; // the Ids and answers afterwards
};

std::ostream& operator<<(std::ostream& os, const PutCase& c)
{
    return os << c.name;
}

class PutCases : public testing::TestWithParam<PutCase>
{
};

TEST_P(PutCases, ReplaceByIdOrInsertInTime)
{
    ProgressState state;
    state.Rounds = {Round("a", 1, 3), Round("b", 5, 4)};
    PutRound(state, GetParam().round);
    std::string got;
    for (const RoundRecord& r : state.Rounds)
        got += r.Id + std::to_string(r.Answers) + " ";
    EXPECT_EQ(got, GetParam().rounds);
}

INSTANTIATE_TEST_SUITE_P(
    States, PutCases,
    testing::Values(PutCase{"the_same_id_is_replaced", Round("a", 1, 9), "a9 b4 "},
                    PutCase{"a_later_round_comes_last", Round("c", 6, 1), "a3 b4 c1 "},
                    PutCase{"an_earlier_round_goes_before", Round("c", 2, 1), "a3 c1 b4 "}),
    [](const auto& info) { return std::string(info.param.name); });

// A change between two saves of the same writer.
struct WriterCase {
    const char* name;
    void (*change)(ProgressState&);
};

std::ostream& operator<<(std::ostream& os, const WriterCase& c)
{
    return os << c.name;
}

class WriterCases : public testing::TestWithParam<WriterCase>
{
};

TEST_P(WriterCases, WriteWhatFormatWrites)
{
    ProgressState state;
    state.Rounds = {Round("a", 1, 3), Round("b", 2, 4), Round("c", 3, 5)};
    state.Cangjie3.Chars[U'日'] = Char(U'日', 1, 1, 10);
    ProgressWriter writer;
    ASSERT_EQ(writer.Format(state), FormatProgress(state));
    GetParam().change(state);
    EXPECT_EQ(writer.Format(state), FormatProgress(state));
    EXPECT_EQ(writer.Format(state), FormatProgress(state)) << "a third time, unchanged";
}

INSTANTIATE_TEST_SUITE_P(
    Saves, WriterCases,
    testing::Values(
        WriterCase{"the_last_round_grows", [](ProgressState& s) { ++s.Rounds.back().Answers; }},
        WriterCase{"the_first_round_changes", [](ProgressState& s) { s.Rounds[0].Right = 1; }},
        WriterCase{"a_round_comes_in_between",
                   [](ProgressState& s) { PutRound(s, Round("b2", 2, 1)); }},
        WriterCase{"a_confusion_is_added",
                   [](ProgressState& s) {
                       s.Rounds[1].Confusions.push_back({'A', 'B', 1});
                   }},
        WriterCase{"rounds_are_fewer", [](ProgressState& s) { s.Rounds.resize(1); }},
        WriterCase{"only_a_character_changes",
                   [](ProgressState& s) { s.Cangjie3.Chars[U'月'] = Char(U'月', 0, 0, 11); }},
        WriterCase{"only_a_cangjie_5_character_changes",
                   [](ProgressState& s) { s.Cangjie5.Chars[U'月'] = Char(U'月', 0, 0, 11); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

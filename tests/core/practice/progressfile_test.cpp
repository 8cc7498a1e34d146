// SPDX-License-Identifier: MIT
#include "core/practice/progressfile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

// Checks the text form of saved progress and the operations on its state. The text is a line with
// the format version, a prompt count, then characters and rounds; ParseProgress reads it or throws
// a ProgressError with the line, and FormatProgress writes it. MergeProgress joins two states,
// PutRound replaces or inserts a round, and a ProgressWriter formats one state again and again.
// Most comparisons are made on formatted text, so the reading and writing tests are the ground for
// the rest.
const std::string Head = "pelvoro-practice 1\nprompts 42\n";
// After the code point come Box, Due, Right, Missed, Hinted and Updated.
const std::string CharLine = "char U+5009 2 50 3 1 0 1766300000000\n";
// The fields are Id, Started, DurationMs, Answers, Right, Hinted, version, character set, deck and
// confusions. A round without confusions has a dash at the end.
const std::string RoundLine =
    "round 1766300000000-a1 1766300000000 61000 20 15 2 3 big5 grade1 AB:2,HQ:1\n";

TEST(ParseProgress, ReadsEveryField)
{
    const ProgressState state = ParseProgress(Head + CharLine + RoundLine);
    EXPECT_EQ(state.Prompts, 42);
    // Stops the test here if the character is missing, since at would throw on the next line.
    ASSERT_EQ(state.Chars.count(U'倉'), 1u);
    const CharProgress& c = state.Chars.at(U'倉');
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
    // The second entry is read below, so the size has to be certain first; an index past the end
    // of a vector is undefined.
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

// The text must come back byte for byte, so a case has to be written in the order that
// FormatProgress uses.
TEST_P(RoundTrips, FormatGivesBackTheFile)
{
    EXPECT_EQ(FormatProgress(ParseProgress(GetParam().text)), GetParam().text);
}

// Code points are ordered as numbers: U+2A6A9 comes after U+5009, although as text its first digit
// is smaller. Rounds b and c start in the same millisecond and must keep their places.
INSTANTIATE_TEST_SUITE_P(
    Files, RoundTrips,
    testing::Values(TextCase{"a_fresh_file", "pelvoro-practice 1\nprompts 0\n"},
                    TextCase{"characters_in_code_point_order_then_rounds_in_time_order",
                             Head +
                                 "char U+4EBA 0 3 0 1 0 5\nchar U+5009 2 50 3 1 0 1766300000000\n"
                                 "char U+2A6A9 6 900 9 0 0 7\n" +
                                 RoundLine +
                                 "round b 1766300000001 0 0 0 0 5 hkscs text -\n"
                                 "round c 1766300000001 5 1 0 1 3 big5 review -\n"}),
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
        // Reached only when the bad text was accepted; without it such a case would pass
        // unnoticed.
        ADD_FAILURE() << "parsed";
    } catch (const ProgressError& e) {
        EXPECT_EQ(e.Line(), c.line) << e.what();
    }
}

// A character given twice is refused at its second line, 4, as the first is still good. The text
// with a zero byte is built with its length, 4 + 1 + 6 = 11, because a string made from the bare
// literal would end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFiles,
    testing::Values(
        BadCase{"empty", "", 1}, BadCase{"another_program_s_file", "[General]\nprompts 0\n", 1},
        BadCase{"a_newer_version", "pelvoro-practice 2\nprompts 0\n", 1},
        BadCase{"cut_off_inside_a_line", Head + "char U+5009 2 50", 3},
        BadCase{"no_prompt_count", "pelvoro-practice 1\n", 1},
        BadCase{"a_negative_count", Head + "char U+5009 -2 50 3 1 0 1\n", 3},
        BadCase{"a_field_missing", Head + "char U+5009 2 50 3 1 0\n", 3},
        BadCase{"a_field_too_many", Head + "char U+5009 2 50 3 1 0 1 1\n", 3},
        BadCase{"two_blanks", Head + "char U+5009  2 50 3 1 0 1\n", 3},
        BadCase{"a_surrogate", Head + "char U+D800 2 50 3 1 0 1\n", 3},
        BadCase{"a_character_twice", Head + CharLine + CharLine, 4},
        BadCase{"an_unknown_version", Head + "round a 1 1 1 1 0 4 big5 text -\n", 3},
        BadCase{"an_unknown_deck", Head + "round a 1 1 1 1 0 3 big5 grade7 -\n", 3},
        BadCase{"more_right_than_answers", Head + "round a 1 1 1 2 0 3 big5 text -\n", 3},
        BadCase{"a_confusion_of_z", Head + "round a 1 1 1 0 0 3 big5 text AZ:1\n", 3},
        BadCase{"a_confusion_with_itself", Head + "round a 1 1 1 0 0 3 big5 text AA:1\n", 3},
        BadCase{"a_trailing_comma", Head + "round a 1 1 1 0 0 3 big5 text AB:1,\n", 3},
        BadCase{"a_blank_line", Head + "\n", 3},
        BadCase{"a_carriage_return", "pelvoro-practice 1\r\nprompts 0\r\n", 1},
        BadCase{"zeros_in_the_middle", Head + std::string("char\0U+5009", 11) + "\n", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Due, Missed and Hinted are 0, so cases differ in the box, the right answers and the time of the
// update.
CharProgress Char(char32_t c, std::int32_t box, std::int32_t right, std::int64_t updated)
{
    return {c, box, 0, right, 0, 0, updated};
}

// The deck is one that ParseProgress accepts, as the merge cases are formatted and then parsed
// again.
RoundRecord Round(std::string id, std::int64_t started, std::int32_t answers)
{
    RoundRecord r;
    r.Id = std::move(id);
    r.Started = started;
    r.Answers = answers;
    r.Deck = "text";
    return r;
}

// A state as text, to compare and print.
std::string Text(const std::vector<CharProgress>& chars, const std::vector<RoundRecord>& rounds,
                 std::int64_t prompts)
{
    ProgressState s;
    s.Prompts = prompts;
    for (const CharProgress& c : chars)
        s.Chars[c.CodePoint] = c;
    s.Rounds = rounds;
    return FormatProgress(s);
}

struct MergeCase {
    const char* name;
    std::string a, b, merged;
};

std::ostream& operator<<(std::ostream& os, const MergeCase& c)
{
    return os << c.name;
}

class MergeCases : public testing::TestWithParam<MergeCase>
{
};

// Two windows may save in either order, so merging must give the same text both ways round.
TEST_P(MergeCases, LoseNoUpdate)
{
    const MergeCase& c = GetParam();
    EXPECT_EQ(FormatProgress(MergeProgress(ParseProgress(c.a), ParseProgress(c.b))), c.merged);
    EXPECT_EQ(FormatProgress(MergeProgress(ParseProgress(c.b), ParseProgress(c.a))), c.merged)
        << "merged the other way round";
}

// The prompt count is the larger of the two, 7 for 5 and 7, not their sum. A later Updated wins
// even with a lower box: 11 with box 0 beats 10 with box 1. When the times are equal, two answers
// beat one. A round found in both states is matched by its Id and keeps the form with 5 answers,
// not the one with 3.
INSTANTIATE_TEST_SUITE_P(
    States, MergeCases,
    testing::Values(
        MergeCase{"characters_of_either_are_kept", Text({Char(U'日', 1, 1, 10)}, {}, 5),
                  Text({Char(U'月', 2, 2, 20)}, {}, 7),
                  Text({Char(U'日', 1, 1, 10), Char(U'月', 2, 2, 20)}, {}, 7)},
        MergeCase{"the_later_update_of_a_character_wins", Text({Char(U'日', 1, 1, 10)}, {}, 5),
                  Text({Char(U'日', 0, 1, 11)}, {}, 5), Text({Char(U'日', 0, 1, 11)}, {}, 5)},
        MergeCase{"on_a_tie_the_one_with_more_answers_wins", Text({Char(U'日', 1, 1, 10)}, {}, 5),
                  Text({Char(U'日', 2, 2, 10)}, {}, 5), Text({Char(U'日', 2, 2, 10)}, {}, 5)},
        MergeCase{"rounds_of_either_are_kept_in_time_order",
                  Text({}, {Round("a", 1, 3), Round("c", 3, 1)}, 0),
                  Text({}, {Round("b", 2, 4)}, 0),
                  Text({}, {Round("a", 1, 3), Round("b", 2, 4), Round("c", 3, 1)}, 0)},
        MergeCase{"a_round_saved_twice_keeps_its_longer_form",
                  Text({}, {Round("a", 1, 3), Round("b", 2, 4)}, 0),
                  Text({}, {Round("a", 1, 5)}, 0),
                  Text({}, {Round("a", 1, 5), Round("b", 2, 4)}, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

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
    // The gap between the start times 1 and 5 leaves room for a round that belongs in the middle.
    state.Rounds = {Round("a", 1, 3), Round("b", 5, 4)};
    PutRound(state, GetParam().round);
    std::string got;
    for (const RoundRecord& r : state.Rounds)
        got += r.Id + std::to_string(r.Answers) + " ";
    EXPECT_EQ(got, GetParam().rounds);
}

// Each round is written as its Id and its answers. Round c starting at 2 goes between a and b,
// while a second a takes the place of the first and the number of rounds stays the same.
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
    state.Chars[U'日'] = Char(U'日', 1, 1, 10);
    // One writer serves all three calls, so whatever it keeps from an earlier call must not show
    // in a later text.
    ProgressWriter writer;
    // The first text has to be right before the change, or the comparisons after it would say
    // nothing about the change.
    ASSERT_EQ(writer.Format(state), FormatProgress(state));
    GetParam().change(state);
    EXPECT_EQ(writer.Format(state), FormatProgress(state));
    EXPECT_EQ(writer.Format(state), FormatProgress(state)) << "a third time, unchanged";
}

// The changes fall at the end, at the start, in between and outside the rounds. Setting Right in
// the first round leaves its Id, start time and answers as they were, so a writer that compared
// only those would give back an old line.
INSTANTIATE_TEST_SUITE_P(
    Saves, WriterCases,
    testing::Values(
        WriterCase{"the_last_round_grows", [](ProgressState& s) { ++s.Rounds.back().Answers; }},
        WriterCase{"the_first_round_changes", [](ProgressState& s) { s.Rounds[0].Right = 1; }},
        WriterCase{"a_round_comes_in_between",
                   [](ProgressState& s) { PutRound(s, Round("b2", 2, 1)); }},
        WriterCase{"a_confusion_is_added",
                   [](ProgressState& s) {
                       // Again the Id and the counts stay the same; only the list of confusions
                       // tells the new round from the old.
                       s.Rounds[1].Confusions.push_back({'A', 'B', 1});
                   }},
        WriterCase{"rounds_are_fewer", [](ProgressState& s) { s.Rounds.resize(1); }},
        WriterCase{"only_a_character_changes",
                   [](ProgressState& s) { s.Chars[U'月'] = Char(U'月', 0, 0, 11); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

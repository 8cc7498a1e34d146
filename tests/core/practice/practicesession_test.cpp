// SPDX-License-Identifier: MIT
#include "core/practice/practicesession.h"

#include "core/base/utf8.h"
#include "core/practice/learnerfixture.h"
#include "core/practice/progressbook.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

// Drives a practice session with key presses and checks what is shown, counted and kept. A Learner
// holds the session together with its progress book, a sink for changes and two clocks that a test
// can set. Keys go in through Type, with Enter to check or go on, the blank for a hint and
// backspace to take a letter back; results come out through Prompt, Verdict, Round, Progress and
// Notice. PractiseText or ChooseDeck comes before the keys, because it decides which character is
// asked. The later cases cover limits, the two code versions and the order of notices.
struct KeyCase {
    const char* name;
    CodeVersion version;
    std::string text;
    std::vector<std::string> steps;
    std::string shown; // the character shown at first and after each step
    std::int32_t right, missed, hinted;
};

// GoogleTest prints a parameter through this operator, so a failure shows the name of the case and
// not the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const KeyCase& c)
{
    return os << c.name;
}

class Keys : public testing::TestWithParam<KeyCase>
{
};

TEST_P(Keys, AskCheckAndBringBack)
{
    const KeyCase& c = GetParam();
    Learner run(c.version);
    ASSERT_TRUE(run.session.PractiseText(c.text));
    std::string seen = run.Shown();
    // Shown is read once before the loop and once after each step, so the expected string has one
    // character more than there are steps. A mistake or a hint leaves the same character up and it
    // appears again.
    for (const std::string& step : c.steps) {
        run.Type(step);
        seen += run.Shown();
    }
    EXPECT_EQ(seen, c.shown);
    const RoundRecord& round = run.session.Round();
    EXPECT_EQ(round.Right, c.right);
    EXPECT_EQ(round.Hinted, c.hinted);
    // Mistakes are what remains of the answers after the right and the hinted ones, so this also
    // checks that the three kinds add up to the total.
    EXPECT_EQ(round.Answers - round.Right - round.Hinted, c.missed);
    EXPECT_EQ(round.Deck, "text");
    // One change goes to the sink for each checked answer. Hints, refused keys and the Enter after
    // a mistake send none.
    EXPECT_EQ(run.sink.Changes.size(), static_cast<std::size_t>(round.Answers));
}

const auto CJ3 = CodeVersion::Cangjie3;
const auto CJ5 = CodeVersion::Cangjie5;

// In the second case B is wrong for 日, so 日 stays until Enter; 月, 明 and 我 follow, then 日 comes
// back before 人. That makes five answers, four of them right and one missed. A hinted character
// comes back after the same distance, even when its code was then typed correctly. The names
// become part of the test names, so they must be unique and hold only ASCII letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, Keys,
    testing::Values(
        KeyCase{"a_text_comes_once_in_its_order",
                CJ3,
                "人日月作我明倉晶",
                {"O\n", "A\n", "B\n", "OOS\n", "HQI\n", "AB\n", "OIAR\n", "AAA\n"},
                "人日月作我明倉晶人",
                8,
                0,
                0},
        KeyCase{"a_mistake_waits_for_enter_and_comes_back_three_prompts_later",
                CJ3,
                "日月明我人",
                {"B\n", "\n", "B\n", "AB\n", "HQI\n", "A\n"},
                "日日月明我日人",
                4,
                1,
                0},
        KeyCase{"the_blank_goes_on_after_a_mistake", CJ3, "日月", {"B\n", " "}, "日日月", 0, 1, 0},
        KeyCase{"a_hinted_answer_counts_as_not_known",
                CJ3,
                "我日月明人",
                {" ", " ", "HQI\n", "A\n", "B\n", "AB\n"},
                "我我我日月明我",
                3,
                0,
                1},
        KeyCase{"a_fifth_letter_checks", CJ3, "頡日", {"grmbc"}, "頡日", 1, 0, 0},
        KeyCase{"z_digits_and_a_sixth_letter_are_refused",
                CJ3,
                "我日",
                {"hz7qx", "\b", "i\n"},
                "我我我日",
                1,
                0,
                0},
        KeyCase{"enter_on_nothing_checks_nothing", CJ3, "我日", {"\n", "HQI\n"}, "我我日", 1, 0, 0},
        KeyCase{"cangjie_3_takes_either_code", CJ3, "作日作", {"OHS\n", "A\n"}, "作日作", 2, 0, 0},
        KeyCase{"cangjie_5_takes_only_its_own",
                CJ5,
                "作日",
                {"OHS\n", "\n", "A\n"},
                "作作日作",
                1,
                1,
                0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PracticeSession, ExplainsAMistake)
{
    Learner run;
    ASSERT_TRUE(run.session.PractiseText("作日"));
    run.Type("OI");
    EXPECT_EQ(run.session.Prompt().Typed, "OI");
    run.Type("S\n");
    ASSERT_TRUE(run.session.Verdict());
    // Read the verdict before the Enter further down, which goes on to the next character and
    // leaves no verdict.
    const PracticeVerdict& verdict = *run.session.Verdict();
    EXPECT_FALSE(verdict.Check.Right);
    EXPECT_EQ(verdict.Typed, "OIS");
    EXPECT_EQ(verdict.Check.Nearest.View(), "OHS");
    EXPECT_EQ(verdict.Check.Astray, 1u);
    ASSERT_EQ(verdict.Codes.size(), 2u);
    EXPECT_EQ(verdict.Codes[1].View(), "OOS");
    EXPECT_TRUE(run.session.Prompt().Waiting);
    // Checking empties the letters being typed; the verdict keeps its own copy for the
    // explanation.
    EXPECT_EQ(run.session.Prompt().Typed, "");
    run.session.Hint();
    EXPECT_EQ(run.session.Prompt().Hints, 0u) << "no hint while a mistake is shown";
    run.Type("\n");
    EXPECT_FALSE(run.session.Verdict());
    EXPECT_EQ(run.Shown(), "日");
}

TEST(PracticeSession, HintsOneLetterMoreEachTime)
{
    Learner run;
    ASSERT_TRUE(run.session.PractiseText("倉"));
    // The code of 倉 is OIAR, so the count goes 1, 2, 3, 4 and then stays at 4 on the fifth call,
    // as there is no further letter to show.
    for (std::size_t k = 1; k <= 5; ++k) {
        run.session.Hint();
        EXPECT_EQ(run.session.Prompt().Hints, std::min<std::size_t>(k, 4));
    }
    run.Type("OIAR\n");
    // The code is typed correctly, yet the answer goes to Hinted because hints were shown for this
    // prompt.
    EXPECT_EQ(run.session.Progress().Cangjie3.Chars.at(U'倉').Hinted, 1);
}

// Twenty answers make a round; the next begins with the next answer's character.
TEST(PracticeSession, RoundsOfTwentyWithTheirFigures)
{
    Learner run;
    ASSERT_TRUE(run.session.PractiseText("日月"));
    // The Id is copied, since Round gives the record of the next round once the twentieth answer
    // is in.
    const std::string first = run.session.Round().Id;
    // The answer follows the character shown, so all twenty are right whatever order the two
    // characters come in.
    for (int k = 0; k < 20; ++k)
        run.Type(run.Shown() == "日" ? "A\n" : "B\n");
    EXPECT_NE(run.session.Round().Id, first);
    const RoundFigures figures = run.session.Figures();
    ASSERT_TRUE(figures.Previous);
    EXPECT_EQ(figures.Previous->Id, first);
    EXPECT_EQ(figures.Previous->Answers, 20);
    EXPECT_EQ(figures.Previous->Right, 20);
    // Two keys a second each answer, the first answer's keys counted from the prompt.
    EXPECT_EQ(figures.Previous->DurationMs, 40000);
    // The new round already exists, with its own Id, before it has an answer.
    EXPECT_EQ(figures.Current->Answers, 0);
}

// A wall clock set long before 1970 (22,000 days back) and a steady clock that goes back still
// give a file that can be read.
TEST(PracticeSession, ClocksOutOfRangeWriteWhatCanBeRead)
{
    Learner run;
    // This comes to -134500000000 ms, well below zero. The LL matters: 22000 times 86400000 does
    // not fit in a 32-bit int.
    run.wall = 1766300000000 - 22000LL * 86400000;
    ASSERT_TRUE(run.session.PractiseText("日月"));
    // The clock goes back after the prompt was shown. The two keys add 2000 ms, so the time since
    // the prompt would be -98000 ms, and the round must record 0.
    run.steady -= 100000;
    run.Type("A\n");
    // Times below zero are held at 0, both in the round and in the change sent to the sink.
    EXPECT_EQ(run.session.Round().Started, 0);
    EXPECT_EQ(run.session.Round().DurationMs, 0);
    EXPECT_EQ(run.sink.Changes.at(0).When, 0);
    const std::string text = FormatProgress(run.session.Progress());
    EXPECT_NO_THROW(ParseProgress(text)) << text;
}

// Counters at their limits stay there, and what is written is read again as it was.
TEST(PracticeSession, CountersAtTheirLimitsStayReadable)
{
    constexpr std::int32_t max32 = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
    ProgressState progress;
    progress.Cangjie3.Prompts = max64;
    // Box 6, then Due, the counts of right, missed and hinted answers, and Updated, all but the
    // box at the largest value of their type.
    progress.Cangjie3.Chars[U'日'] = {U'日', 6, max64, max32, max32, max32, max64};
    Learner run(CJ3, CharacterSet::Big5, &Details(), progress);
    ASSERT_TRUE(run.session.PractiseText("日"));
    // One answer of each kind, so that each counter is pushed once: A is right, B is a mistake
    // that the extra Enter leaves, and the last A comes after a hint. The Enter straight after the
    // blank checks nothing, as no letter has been typed.
    run.Type("A\nB\n\n \nA\n");
    const ProgressState read = ParseProgress(FormatProgress(run.session.Progress()));
    EXPECT_EQ(read.Cangjie3.Prompts, max64);
    EXPECT_EQ(read.Cangjie3.Chars.at(U'日'),
              (CharProgress{U'日', 0, max64, max32, max32, max32, max64}));
}

// Cangjie 3 and Cangjie 5 keep their own boxes, and so their own review decks.
TEST(PracticeSession, EachVersionHasItsOwnBoxes)
{
    Learner run;
    ASSERT_TRUE(run.session.PractiseText("作日"));
    // 作 is answered correctly with OHS, then 日 is missed with B; the last Enter leaves the
    // mistake.
    run.Type("OHS\nB\n\n");
    run.session.SetSettings(CJ5, CharacterSet::Big5);
    EXPECT_EQ(run.session.Round().Version, CJ5);
    run.session.ChooseDeck("review");
    // A Char of 0 means that there is nothing to ask.
    EXPECT_EQ(run.session.Prompt().Char, 0u) << "日 was missed in Cangjie 3 only";
    EXPECT_EQ(run.session.Notice().Kind, NoticeKind::NothingToReview);
    ASSERT_TRUE(run.session.PractiseText("作"));
    run.Type("OOS\n");
    const ProgressState& progress = run.session.Progress();
    EXPECT_EQ(progress.Cangjie3.Chars.at(U'作').Right, 1);
    EXPECT_EQ(progress.Cangjie5.Chars.at(U'作').Right, 1);
    EXPECT_EQ(progress.Cangjie3.Chars.at(U'日').Missed, 1);
    EXPECT_EQ(progress.Cangjie5.Chars.count(U'日'), 0u);
    // Prompts counts answers for each version apart: 作 and 日 here, and 作 alone in Cangjie 5.
    EXPECT_EQ(progress.Cangjie3.Prompts, 2);
    EXPECT_EQ(progress.Cangjie5.Prompts, 1);
    run.session.SetSettings(CJ3, CharacterSet::Big5);
    run.session.ChooseDeck("review");
    EXPECT_EQ(run.Shown(), "日");
}

// What the notice says after some steps: the most serious of what holds now.
struct NoticeCase {
    const char* name;
    // When false, the session gets a null pointer in place of the character details.
    bool details;
    ProgressFileState file;
    // May be null for a case without steps. It is a plain function pointer, so a lambda given here
    // cannot capture anything.
    void (*steps)(Learner&);
    NoticeKind expected;
};

std::ostream& operator<<(std::ostream& os, const NoticeCase& c)
{
    return os << c.name;
}

class Notices : public testing::TestWithParam<NoticeCase>
{
};

TEST_P(Notices, SayWhatHoldsNow)
{
    const NoticeCase& c = GetParam();
    Learner run(CJ3, CharacterSet::Big5, c.details ? &Details() : nullptr, {}, c.file);
    if (c.steps)
        c.steps(run);
    EXPECT_EQ(run.session.Notice().Kind, c.expected);
}

ProgressFileState SetAside()
{
    ProgressFileState file;
    file.SetAside = "practice.txt.damaged-20270104-120000";
    file.SetAsideDamage = {2, "a damaged prompt count"};
    return file;
}

// Starts from a file already set aside, so both conditions hold at once and the case shows which
// of them the notice prefers.
ProgressFileState Problem(FileProblem problem)
{
    ProgressFileState file = SetAside();
    file.Problem = problem;
    file.Path = "/home/a/.local/share/Pelvoro";
    return file;
}

// Read together, the cases give an order: a problem with the progress file comes before a file set
// aside or missing details, and either of those comes before an empty review. The last case has a
// file problem, a file set aside, missing details and a bad text all at once, and the file problem
// is told.
INSTANTIATE_TEST_SUITE_P(
    States, Notices,
    testing::Values(NoticeCase{"nothing_wrong_says_nothing", true, {}, nullptr, NoticeKind::None},
                    NoticeCase{"review_with_nothing_missed",
                               true,
                               {},
                               [](Learner& r) { r.session.ChooseDeck("review"); },
                               NoticeKind::NothingToReview},
                    NoticeCase{"without_details_the_failure_and_not_the_empty_review",
                               false,
                               {},
                               [](Learner& r) { r.session.ChooseDeck("review"); },
                               NoticeKind::DetailsUnreadable},
                    NoticeCase{"the_text_box_chosen_empty",
                               true,
                               {},
                               [](Learner& r) { r.session.ChooseDeck("text", ""); },
                               NoticeKind::NoText},
                    NoticeCase{"a_text_of_no_character",
                               true,
                               {},
                               [](Learner& r) { r.session.PractiseText("abc。"); },
                               NoticeKind::TextWithoutChars},
                    NoticeCase{"a_good_text_after_a_bad_one",
                               true,
                               {},
                               [](Learner& r) {
                                   // The refused text leaves a notice behind, which the accepted
                                   // text after it must clear.
                                   r.session.PractiseText("abc");
                                   r.session.PractiseText("日");
                               },
                               NoticeKind::None},
                    NoticeCase{"another_deck_after_a_bad_text",
                               true,
                               {},
                               [](Learner& r) {
                                   r.session.PractiseText("abc");
                                   r.session.ChooseDeck("grade1");
                               },
                               NoticeKind::None},
                    NoticeCase{"a_file_set_aside_over_an_empty_review", true, SetAside(),
                               [](Learner& r) { r.session.ChooseDeck("review"); },
                               NoticeKind::ProgressSetAside},
                    NoticeCase{"cannot_save_over_a_file_set_aside", true,
                               Problem(FileProblem::CannotSave), nullptr, NoticeKind::CannotSave},
                    NoticeCase{"an_unreadable_file_over_missing_details", false,
                               Problem(FileProblem::Unreadable), nullptr,
                               NoticeKind::ProgressUnreadable},
                    NoticeCase{"a_damaged_file_kept_over_all", false,
                               Problem(FileProblem::DamagedKept),
                               [](Learner& r) { r.session.PractiseText("abc"); },
                               NoticeKind::ProgressDamagedKept}),
    [](const auto& info) { return std::string(info.param.name); });

// A save report changes the notice: a problem that no longer holds is no longer said.
TEST(PracticeSession, ANoticeGoesWhenItNoLongerHolds)
{
    Learner run(CJ3, CharacterSet::Big5, &Details(), {}, Problem(FileProblem::Unreadable));
    EXPECT_EQ(run.session.Notice().Kind, NoticeKind::ProgressUnreadable);
    EXPECT_EQ(run.session.Notice().Path, "/home/a/.local/share/Pelvoro");
    ASSERT_TRUE(run.session.PractiseText("日"));
    run.Type("A\n");
    SaveReport saved;
    saved.SavedThrough = 1;
    // The report names a file set aside but no problem, so the less serious notice that was hidden
    // until now comes forward.
    saved.File = SetAside();
    // Taking the report is enough: the session's next Notice follows the book without any call on
    // the session in between. SavedThrough covers answer 1, the only one given, so nothing is left
    // unsaved.
    run.book.Take(saved);
    EXPECT_EQ(run.session.Notice().Kind, NoticeKind::ProgressSetAside);
    EXPECT_EQ(run.session.Notice().Name, "practice.txt.damaged-20270104-120000");
    EXPECT_EQ(run.book.Unsaved(), 0u);
}

} // namespace
} // namespace pelvoro

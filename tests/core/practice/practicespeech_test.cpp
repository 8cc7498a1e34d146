// SPDX-License-Identifier: MIT
#include "core/practice/practicespeech.h"

#include "core/practice/learnerfixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace pelvoro
{
namespace
{

// Checks the sentences told to a learner as practice goes on. PracticeAnnouncement turns the state
// of a session after its latest step into text, while PromptSpeech, HintSpeech, TypedSpeech,
// RoundLine and DeckName give single parts of it. The table types keys into a Learner and compares
// the announcement after the last key; the tests below it cover chosen decks, a refused text and
// the parts by themselves.
struct SaidCase {
    const char* name;
    std::string text; // the text practised
    std::string keys; // as Learner::Type takes them
    std::string said; // what is told after the last key
};

std::ostream& operator<<(std::ostream& os, const SaidCase& c)
{
    return os << c.name;
}

class Said : public testing::TestWithParam<SaidCase>
{
};

// The announcement is asked for once, at the end, so a case shows what its last key tells and
// nothing of the keys before it. An empty string means that this key has nothing to tell.
TEST_P(Said, AfterTheLastKey)
{
    const SaidCase& c = GetParam();
    Learner run;
    ASSERT_TRUE(run.session.PractiseText(c.text));
    run.Type(c.keys);
    EXPECT_EQ(PracticeAnnouncement(run.session), c.said);
}

// Places are told from 1, so OI for OIAR goes astray at letter 3, where the A is missing. Twenty
// answers of two keys, a second each, take 40 seconds, which gives 30.0 characters a minute; one
// mistake in twenty gives 95%. The figures come with the answer that completes the round and are
// gone after the next one.
INSTANTIATE_TEST_SUITE_P(
    Steps, Said,
    testing::Values(
        SaidCase{"a_text_started_names_its_deck_and_the_first_prompt", "倉日", "",
                 "貼上的文字：打出「倉」的倉頡碼"},
        SaidCase{"each_letter_typed_tells_the_letters_and_their_radicals", "倉日", "oi",
                 "OI：人戈"},
        SaidCase{"backspace_tells_what_is_left", "倉日", "oi\b", "O：人"},
        SaidCase{"backspace_down_to_nothing_tells_nothing_more", "倉日", "o\b", ""},
        SaidCase{"a_refused_key_tells_nothing", "倉日", "oz", ""},
        SaidCase{"a_hint_tells_the_radicals_shown_so_far", "倉日", "  ", "提示：人戈 OI…"},
        SaidCase{"the_whole_code_as_a_hint_has_no_ellipsis", "日月", " ", "提示：日 A"},
        SaidCase{"a_right_answer_tells_the_verdict_and_the_next_prompt", "日月", "A\n",
                 "答對：日 A 日。打出「月」的倉頡碼"},
        SaidCase{"a_fifth_letter_checks_and_tells_the_verdict", "頡日", "GRMBC",
                 "答對：頡 GRMBC 土口一月金。打出「日」的倉頡碼"},
        SaidCase{"a_wrong_answer_tells_where_it_went_astray_and_how_to_go_on", "日月", "B\n",
                 "答錯：你打的 B，第 1 個字母起不對；正確的是 A 日。按 Enter 繼續"},
        SaidCase{"a_wrong_answer_tells_every_right_code", "作日", "OIS\n",
                 "答錯：你打的 OIS，第 2 個字母起不對；正確的是 OHS 人竹尸，OOS 人人尸。按 Enter "
                 "繼續"},
        SaidCase{"a_code_cut_short_is_astray_where_the_letter_is_missing", "倉日", "OI\n",
                 "答錯：你打的 OI，第 3 個字母起不對；正確的是 OIAR 人戈日口。按 Enter 繼續"},
        SaidCase{"going_on_after_a_mistake_tells_the_next_prompt", "日月", "B\n\n",
                 "打出「月」的倉頡碼"},
        SaidCase{"the_blank_after_a_mistake_goes_on_too", "日月", "B\n ", "打出「月」的倉頡碼"},
        SaidCase{"enter_on_nothing_typed_tells_nothing", "日月", "\n", ""},
        SaidCase{"the_answer_that_completes_a_round_tells_its_figures", "日月",
                 "A\nB\nA\nB\nA\nB\nA\nB\nA\nB\nA\nB\nA\nB\nA\nB\nA\nB\nA\nB\n",
                 "答對：月 B 月。這一輪完了：答了 20 個，準確率 100%，每分鐘 30.0 "
                 "字。打出「日」的倉頡碼"},
        SaidCase{"a_wrong_answer_that_completes_a_round_tells_them_before_going_on", "日月",
                 "A\nB\nA\nB\nA\nB\nA\nB\nA\nB\nA\nB\nA\nB\nA\nB\nA\nB\nA\nA\n",
                 "答錯：你打的 A，第 1 個字母起不對；正確的是 B 月。這一輪完了：答了 20 個，準確率 "
                 "95%，每分鐘 30.0 字。按 Enter 繼續"},
        SaidCase{"the_first_answer_of_the_next_round_tells_no_figures", "日月",
                 "A\nB\nA\nB\nA\nB\nA\nB\nA\nB\nA\nB\nA\nB\nA\nB\nA\nB\nA\nB\nA\n",
                 "答對：日 A 日。打出「月」的倉頡碼"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PracticeSpeech, ADeckChosenIsNamedWithItsPrompt)
{
    Learner run;
    run.session.ChooseDeck("grade4");
    EXPECT_EQ(PracticeAnnouncement(run.session), "小四（1 字）：打出「倉」的倉頡碼");
    // Nothing has been missed yet, so the review deck is named but has no character to ask, and
    // its name comes without a count.
    run.session.ChooseDeck("review");
    EXPECT_EQ(PracticeAnnouncement(run.session), "溫習常錯字：沒有字可以練習");
}

TEST(PracticeSpeech, ATextWithoutCharactersTellsNothingAndKeepsTheDeck)
{
    Learner run;
    ASSERT_TRUE(run.session.PractiseText("日"));
    // The letter gives the session something to tell, so the empty text below shows that a refused
    // text does not repeat it.
    run.Type("A");
    EXPECT_FALSE(run.session.PractiseText("abc"));
    EXPECT_EQ(PracticeAnnouncement(run.session), "");
}

TEST(PracticeSpeech, PartsReadAsTheWindowShowsThem)
{
    Learner run;
    ASSERT_TRUE(run.session.PractiseText("作"));
    EXPECT_EQ(PromptSpeech(run.session.Prompt()), "打出「作」的倉頡碼");
    run.Type(" ");
    // One letter of a three-letter code is shown, so the ellipsis marks that more follows.
    EXPECT_EQ(HintSpeech(run.session.Prompt()), "提示：人 O…");
    EXPECT_EQ(TypedSpeech(""), "");
    EXPECT_EQ(TypedSpeech("OHS"), "OHS：人竹尸");
    EXPECT_EQ(PromptSpeech(PracticePrompt{}), "沒有字可以練習");

    // A new record has no answers and no time; both figures must come out as 0 and not as a
    // division by zero.
    RoundRecord round;
    EXPECT_EQ(RoundLine("這一輪", round), "這一輪：答了 0 個，準確率 0%，每分鐘 0.0 字");
    round.Answers = 3;
    round.Right = 2;
    round.DurationMs = 40000;
    // Two of three is rounded to 67%. The speed counts all three answers, right or not: 3 in 40
    // seconds is 4.5 a minute, where the two right ones alone would give 3.0.
    EXPECT_EQ(RoundLine("上一輪", round), "上一輪：答了 3 個，準確率 67%，每分鐘 4.5 字");
}

TEST(PracticeSpeech, DeckNames)
{
    EXPECT_EQ(DeckName({"grade1", LevelKind::Grade, 1, 6, true}), "小一（6 字）");
    EXPECT_EQ(DeckName({"grade6", LevelKind::Grade, 6, 1, true}), "小六（1 字）");
    EXPECT_EQ(DeckName({"common", LevelKind::Common, 0, 1, true}), "常用字（1 字）");
    EXPECT_EQ(DeckName({"rest", LevelKind::Rest, 0, 3, true}), "其餘字（3 字）");
    // The review and text decks differ in nothing but their id, and both carry LevelKind::Grade,
    // so the id has to be looked at before the kind.
    EXPECT_EQ(DeckName({"review", LevelKind::Grade, 0, 0, false}), "溫習常錯字");
    EXPECT_EQ(DeckName({"text", LevelKind::Grade, 0, 0, false}), "貼上的文字");
}

} // namespace
} // namespace pelvoro

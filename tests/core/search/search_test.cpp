// SPDX-License-Identifier: MIT
#include "core/search/search.h"

#include "support/searchreference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace pelvoro
{
namespace
{

// Runs small hand-written tables and large random ones through three ways of searching and checks
// the levels, Exact and the same-code list left in TSearchLists. SearchLevel rebuilds the level of
// the input's length from the one below, ReplayInput builds the levels from the first letter on,
// and SearchInput keeps lower levels whose letters and settings are unchanged. The lists carry
// state between calls, so the order of searches in a test is part of what it checks. The property
// tests make the same calls on a reference and compare.
struct Row {
    std::string code;
    int strokes;
};

std::unique_ptr<TCodeTable> MakeTable(const std::vector<Row>& rows)
{
    auto table = std::make_unique<TCodeTable>();
    for (const Row& r : rows) {
        // Counting up before the write puts the first row in entry 1, so a row's place in the list
        // is the Idx the tests expect. The table must be fresh, with its count at 0.
        TCodeEntry& e = table->Raw[++table->CJcount];
        e.Code.Assign(r.code);
        e.Strokes = static_cast<std::int8_t>(r.strokes);
        e.Character.Assign(std::to_string(table->CJcount % 100));
    }
    return table;
}

// Index: code, strokes. Small enough to read every case by hand.
const std::vector<Row> fixture = {
    {"ABA", 5},    // 1
    {"BCD", 5},    // 2
    {"AAB", 5},    // 3
    {"AB", 5},     // 4
    {"CAB", 5},    // 5
    {"A", 3},      // 6
    {"A", 9},      // 7
    {"BA", 7},     // 8
    {"", 5},       // 9
    {"ABCDE", 12}, // 10
    {"EDCBA", 12}, // 11
    {"BADCE", 15}, // 12
};

using Level = std::vector<std::pair<int, std::string>>; // Idx, Rest
using Indices = std::vector<int>;

Level LevelOf(const TSearchLists& lists, std::int32_t L)
{
    Level level;
    for (std::int32_t j = 1; j <= lists.ChoiceLen[L]; ++j)
        level.emplace_back(lists.Choice[L][j].Idx, std::string(lists.Choice[L][j].Rest.View()));
    return level;
}

Indices ExactOf(const TSearchLists& lists)
{
    Indices v;
    for (std::int32_t j = 1; j <= lists.ExactLen; ++j)
        v.push_back(lists.Exact[j].Idx);
    return v;
}

Indices SameOf(const TSearchLists& lists, std::int32_t n)
{
    // n is the count the search returned, not SameLen: after an empty input the search returns 0
    // while SameLen keeps its old value. With n at 0 the two pointers are equal and the result is
    // empty.
    return Indices(&lists.Same[1], &lists.Same[1] + n);
}

struct SearchCase {
    const char* name;
    const char* input;
    bool headOrder;
    int lo, hi;
    Level level;
    Indices exact;
    Indices same;
};

std::ostream& operator<<(std::ostream& os, const SearchCase& c)
{
    return os << c.name;
}

// Rest is what stays of a code when each input letter has taken out its first match: for BA, EDCBA
// loses B to give EDCA, then A to give EDC. Exact holds the codes of the level with the input as
// an unbroken run, so CAB is in the level for BA but not in Exact; a one-letter input leaves Exact
// empty. Same holds the codes equal to the input.
const SearchCase searchCases[] = {
    {"A_off_takes_out_the_first_A",
     "A",
     false,
     1,
     48,
     {{1, "BA"},
      {3, "AB"},
      {4, "B"},
      {5, "CB"},
      {6, ""},
      {7, ""},
      {8, "B"},
      {10, "BCDE"},
      {11, "EDCB"},
      {12, "BDCE"}},
     {},
     {6, 7}},
    {"AA_off_needs_two_As_and_a_run_for_exact", "AA", false, 1, 48, {{1, "B"}, {3, "B"}}, {3}, {}},
    {"BA_off_finds_the_run_inside_ABA",
     "BA",
     false,
     1,
     48,
     {{1, "A"}, {3, "A"}, {4, ""}, {5, "C"}, {8, ""}, {10, "CDE"}, {11, "EDC"}, {12, "DCE"}},
     {1, 8, 11, 12},
     {8}},
    {"AB_off_lists_CAB_in_level_and_exact",
     "AB",
     false,
     1,
     48,
     {{1, "A"}, {3, "A"}, {4, ""}, {5, "C"}, {8, ""}, {10, "CDE"}, {11, "EDC"}, {12, "DCE"}},
     {1, 3, 4, 5, 10},
     {4}},
    {"AB_on_lists_only_codes_beginning_with_AB",
     "AB",
     true,
     1,
     48,
     {{1, "A"}, {4, ""}, {10, "CDE"}},
     {1, 4, 10},
     {4}},
    {"A_on_keeps_the_one_letter_codes",
     "A",
     true,
     1,
     48,
     {{1, "BA"}, {3, "AB"}, {4, "B"}, {6, ""}, {7, ""}, {10, "BCDE"}},
     {},
     {6, 7}},
    {"lo_equal_hi_admits_one_stroke_count", "A", true, 3, 3, {{6, ""}}, {}, {6}},
    {"bounds_are_inclusive",
     "A",
     false,
     5,
     9,
     {{1, "BA"}, {3, "AB"}, {4, "B"}, {5, "CB"}, {7, ""}, {8, "B"}},
     {},
     {7}},
    {"empty_range_finds_nothing", "AB", false, 20, 30, {}, {}, {}},
    {"lo_above_hi_finds_nothing", "A", false, 9, 3, {}, {}, {}},
    {"five_letters_off_are_rearrangements",
     "ABCDE",
     false,
     1,
     48,
     {{10, ""}, {11, ""}, {12, ""}},
     {10},
     {10}},
    {"five_letters_on_are_the_code_itself", "EDCBA", true, 1, 48, {{11, ""}}, {11}, {11}},
};

class SearchTest : public ::testing::TestWithParam<SearchCase>
{
};

TEST_P(SearchTest, ReplayGivesLevelExactAndSameCode)
{
    const SearchCase& c = GetParam();
    const auto table = MakeTable(fixture);
    auto lists = std::make_unique<TSearchLists>();
    const CodeText s(c.input);
    const std::int32_t n = ReplayInput(
        *table, *lists, s, SearchSettings{.HeadOrder = c.headOrder, .Lo = c.lo, .Hi = c.hi});
    EXPECT_EQ(LevelOf(*lists, s.Length()), c.level);
    EXPECT_EQ(ExactOf(*lists), c.exact);
    EXPECT_EQ(SameOf(*lists, n), c.same);
}

INSTANTIATE_TEST_SUITE_P(Fixture, SearchTest, ::testing::ValuesIn(searchCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SearchState : public ::testing::Test
{
protected:
    std::unique_ptr<TCodeTable> table = MakeTable(fixture);
    std::unique_ptr<TSearchLists> lists = std::make_unique<TSearchLists>();

    // Calls SearchLevel, which takes the level below as it finds it. A two-letter input therefore
    // needs its first letter searched before it, while a one-letter input starts again from the
    // table.
    std::int32_t Search(const char* s, bool headOrder, int lo = 1, int hi = 48)
    {
        return SearchLevel(*table, *lists, CodeText(s),
                           SearchSettings{.HeadOrder = headOrder, .Lo = lo, .Hi = hi});
    }
};

TEST_F(SearchState, HeadOrderOffAfterLevelsBuiltWithItOnKeepsTheStaleLevel)
{
    Search("A", true);
    Search("AB", true);
    Search("AB", false); // only the current level is rebuilt
    // Level 1 was built with head order on and holds entries 1, 3, 4, 6, 7 and 10. Without head
    // order level 2 keeps those with a B left, so AAB comes in, but CAB, BA, EDCBA and BADCE
    // cannot return because level 1 lacks them.
    EXPECT_EQ(LevelOf(*lists, 2), (Level{{1, "A"}, {3, "A"}, {4, ""}, {10, "CDE"}}));
    EXPECT_EQ(ExactOf(*lists), (Indices{1, 3, 4, 10}));

    ReplayInput(*table, *lists, CodeText("AB"), SearchSettings{});
    EXPECT_EQ(LevelOf(*lists, 2).size(), 8u) << "a replay brings back every code holding A and B";
}

TEST_F(SearchState, HeadOrderOnOverAnyLowerLevelGivesTheCodesBeginningWithTheInput)
{
    Search("A", false);
    Search("AB", false);
    // Level 1 here holds every code with an A, yet the result is that of head order on from the
    // start: AAB and CAB drop out because the code itself does not begin with AB.
    Search("AB", true);
    EXPECT_EQ(LevelOf(*lists, 2), (Level{{1, "A"}, {4, ""}, {10, "CDE"}}));

    Search("AB", false); // ticked and unticked again with no typing
    Search("A", false);
    Search("AB", false);
    EXPECT_EQ(LevelOf(*lists, 2).size(), 8u);
}

TEST_F(SearchState, EmptyInputChangesNothing)
{
    Search("A", false);
    Search("AB", false);
    const Level level1 = LevelOf(*lists, 1);
    const Level level2 = LevelOf(*lists, 2);
    const Indices exact = ExactOf(*lists);
    const std::int32_t sameLen = lists->SameLen;
    EXPECT_EQ(Search("", false), 0);
    EXPECT_EQ(LevelOf(*lists, 1), level1);
    EXPECT_EQ(LevelOf(*lists, 2), level2);
    EXPECT_EQ(ExactOf(*lists), exact);
    EXPECT_EQ(lists->SameLen, sameLen);
}

TEST_F(SearchState, ShorterInputRecomputesOnlyItsLevel)
{
    ReplayInput(*table, *lists, CodeText("ABC"), SearchSettings{});
    const Level level3 = LevelOf(*lists, 3);
    // The range changes, but backspace rebuilds level 2 from level 1 as stored.
    Search("AB", false, 12, 12);
    // Level 1 still has the wide range of the replay, and only this step applies 12 to 12: entries
    // 10 and 11 have 12 strokes, BADCE has 15 and falls out. EDCBA has no run AB, so Exact keeps
    // entry 10 alone.
    EXPECT_EQ(LevelOf(*lists, 2), (Level{{10, "CDE"}, {11, "EDC"}}));
    EXPECT_EQ(LevelOf(*lists, 3), level3) << "levels above the input are left alone";
    EXPECT_EQ(ExactOf(*lists), (Indices{10}));
}

TEST_F(SearchState, InputSearchRebuildsLevelsOfChangedLetters)
{
    const auto expected = std::make_unique<TSearchLists>();
    ReplayInput(*table, *expected, CodeText("BA"), SearchSettings{});

    // A paste into the empty box, and an edit at the front of ABA.
    for (const char* before : {"", "ABA", "B"}) {
        lists = std::make_unique<TSearchLists>();
        ReplayInput(*table, *lists, CodeText(before), SearchSettings{});
        SearchInput(*table, *lists, CodeText("BA"), SearchSettings{});
        EXPECT_EQ(LevelOf(*lists, 2), LevelOf(*expected, 2)) << "before=" << before;
        // Exact is the check that tells the two orders apart. Without head order AB and BA leave
        // the same level 2, but Exact is 1, 3, 4, 5, 10 for AB and 1, 8, 11, 12 for BA.
        EXPECT_EQ(ExactOf(*lists), ExactOf(*expected)) << "before=" << before;
    }
}

// Levels are kept only for the same letters under the same settings: after a switch of head
// order or of the stroke range the lists are those of the input typed afresh, not a narrowing of
// levels built under the old settings (AB with head order, then without: CAB and BAM, whose codes
// do not begin with A, are listed again).
TEST_F(SearchState, InputSearchRebuildsLevelsBuiltUnderOtherSettings)
{
    const Level afresh = {{1, "A"}, {3, "A"},    {4, ""},     {5, "C"},
                          {8, ""},  {10, "CDE"}, {11, "EDC"}, {12, "DCE"}};
    SearchInput(*table, *lists, CodeText("A"), SearchSettings{.HeadOrder = true});
    SearchInput(*table, *lists, CodeText("AB"), SearchSettings{.HeadOrder = true});
    // Only the settings differ from the call before. Keeping level 1 would leave out entries 5, 8,
    // 11 and 12, as happens with SearchLevel in the stale-level test, so SearchInput has to start
    // again from the table.
    SearchInput(*table, *lists, CodeText("AB"), SearchSettings{});
    EXPECT_EQ(LevelOf(*lists, 2), afresh) << "head order off after AB typed with it on";
    EXPECT_EQ(ExactOf(*lists), (Indices{1, 3, 4, 5, 10}));
    SearchInput(*table, *lists, CodeText("ABC"), SearchSettings{.Lo = 12, .Hi = 12});
    SearchInput(*table, *lists, CodeText("AB"), SearchSettings{.Lo = 12, .Hi = 12});
    EXPECT_EQ(LevelOf(*lists, 2), (Level{{10, "CDE"}, {11, "EDC"}}))
        << "backspace under the range level 1 was built with";
    // Levels kept from the 12 to 12 range would hold entries 10 and 11 alone; widening must bring
    // back the other six.
    SearchInput(*table, *lists, CodeText("AB"), SearchSettings{});
    EXPECT_EQ(LevelOf(*lists, 2), afresh) << "the range widened again";
}

// Under the same settings the levels of the same letters are kept as they are, not searched
// again: a level written over by hand stays.
TEST_F(SearchState, InputSearchKeepsLevelsOfTheSameLettersUnderTheSameSettings)
{
    SearchInput(*table, *lists, CodeText("AB"), SearchSettings{});
    lists->ChoiceLen[1] = 1; // only ABA left in level 1
    SearchInput(*table, *lists, CodeText("ABA"), SearchSettings{});
    // The full level 2 has two codes with an A left, ABA and AAB. Had it been rebuilt from the
    // shortened level 1, AAB would be missing.
    EXPECT_EQ(LevelOf(*lists, 3), (Level{{1, ""}, {3, ""}})) << "level 2 was kept";
    SearchInput(*table, *lists, CodeText("AB"), SearchSettings{});
    // The level of the input's own length is searched again here, and only the level below it is
    // kept. Level 1 now has ABA alone, so level 2 shrinks to it.
    EXPECT_EQ(LevelOf(*lists, 2), (Level{{1, "A"}})) << "backspace narrows level 1 as kept";
}

TEST_F(SearchState, StrokesAreSigned)
{
    table->Raw[1].Strokes = -5;
    EXPECT_EQ(Search("A", false, 1, 48), 2);
    EXPECT_EQ(LevelOf(*lists, 1).front().first, 3) << "a negative count lies below every range";
}

TEST(Search, EveryQualifyingEntryFitsWhenTheWholeTableQualifies)
{
    // Every row has the code AA, so each entry passes both levels, Exact and the same-code test at
    // once. The lists count from 1, so each must have room for index MaxEntries itself.
    std::vector<Row> rows(static_cast<std::size_t>(MaxEntries), Row{"AA", 10});
    const auto table = MakeTable(rows);
    auto lists = std::make_unique<TSearchLists>();
    EXPECT_EQ(ReplayInput(*table, *lists, CodeText("AA"), SearchSettings{}), MaxEntries);
    EXPECT_EQ(lists->ChoiceLen[1], MaxEntries);
    EXPECT_EQ(lists->ChoiceLen[2], MaxEntries);
    EXPECT_EQ(lists->ExactLen, MaxEntries);
    EXPECT_EQ(lists->Exact[MaxEntries].Idx, MaxEntries);
}

// Three letters in four come from common, so that inputs drawn from the same few letters match
// many rows; the rest range over A to Y.
std::vector<Row> RandomRows(std::mt19937& rng, const std::string& common)
{
    std::vector<Row> rows;
    for (int i = 0; i < 3000; ++i) {
        // Length 0 is drawn too, so the table has empty codes. The standard does not fix what this
        // distribution makes of the generator's numbers, so another standard library may give
        // another table from the same seed.
        const int len = std::uniform_int_distribution<int>(0, 5)(rng);
        std::string code;
        for (int k = 0; k < len; ++k)
            code += rng() % 4 ? common[rng() % common.size()] : static_cast<char>('A' + rng() % 25);
        // Mostly valid counts, some outside every range.
        const int strokes = rng() % 20 ? 1 + static_cast<int>(rng() % 48)
                                       : std::uniform_int_distribution<int>(-9, 99)(rng);
        rows.push_back({code, strokes});
    }
    return rows;
}

// Every state the core reaches must be the plain reading of the rules': after each replay, the
// step-by-step rules in full (every level with its Rest, Exact, the same-code list), and the
// table of what a replay leaves.
TEST(SearchProperty, ReplayAgreesWithTheRulesOverARandomTable)
{
    std::mt19937 rng(20261221);
    const std::string common = "ABCDEF";
    const auto table = MakeTable(RandomRows(rng, common));
    auto lists = std::make_unique<TSearchLists>();
    reference::Lists expected;

    std::vector<std::string> inputs;
    for (char a = 'A'; a <= 'Y'; ++a) {
        inputs.emplace_back(1, a);
        for (char b = 'A'; b <= 'Y'; ++b)
            inputs.push_back(std::string{a, b});
    }
    for (int i = 0; i < 300; ++i) {
        std::string s;
        const int len = 3 + static_cast<int>(rng() % 3);
        for (int k = 0; k < len; ++k)
            s += common[rng() % common.size()];
        inputs.push_back(s);
    }
    const std::pair<int, int> ranges[] = {{1, 48}, {5, 5}, {10, 30}, {30, 10}};
    for (const auto& [lo, hi] : ranges) {
        for (const bool headOrder : {false, true}) {
            for (const std::string& s : inputs) {
                const std::int32_t n =
                    ReplayInput(*table, *lists, CodeText(s),
                                SearchSettings{.HeadOrder = headOrder, .Lo = lo, .Hi = hi});
                const std::int32_t m = reference::ReplayInput(
                    *table, expected, s,
                    SearchSettings{.HeadOrder = headOrder, .Lo = lo, .Hi = hi});
                const auto where = "input=" + s + " head=" + std::to_string(headOrder) +
                                   " range=" + std::to_string(lo) + "-" + std::to_string(hi);
                ASSERT_EQ(reference::Difference(*lists, expected), "") << where;
                ASSERT_EQ(n, m) << where;
                // AfterReplay gets no earlier lists, only the table, the input and the settings,
                // so it is a check of its own beside the reference's step-by-step state.
                ASSERT_EQ(
                    reference::CurrentDifference(
                        *lists,
                        reference::AfterReplay(
                            *table, s, SearchSettings{.HeadOrder = headOrder, .Lo = lo, .Hi = hi}),
                        s),
                    "")
                    << where;
            }
        }
    }
}

// Typing, backspace, edits inside the input, head-order switches and range changes in a random
// order, as the window runs them: each state, every level included, is the reference's, and the
// current lists are what a replay of the input under the settings gives.
TEST(SearchProperty, InputSearchAgreesWithTheRulesOverRandomEdits)
{
    std::mt19937 rng(11);
    const std::string common = "ABCD";
    const auto table = MakeTable(RandomRows(rng, common));
    auto lists = std::make_unique<TSearchLists>();
    // expected must get the same calls in the same order as lists. A call on one side alone could
    // leave different kept levels and fail later comparisons.
    reference::Lists expected;
    std::string s;
    bool headOrder = false;
    int lo = 1, hi = 48;
    auto letter = [&] { return rng() % 5 ? common[rng() % common.size()] : 'E'; };
    for (int step = 0; step < 20000; ++step) {
        std::string what;
        // Six equal chances: two type, and one each goes to backspace, head order, edit and range.
        // Typing at five letters or backspace on an empty input changes nothing and searches the
        // same input again.
        switch (rng() % 6) {
        case 0:
        case 1:
            if (s.size() < 5)
                s += letter();
            what = "type";
            break;
        case 2:
            if (!s.empty())
                s.pop_back();
            what = "backspace";
            break;
        case 3:
            headOrder = !headOrder;
            what = "head order";
            break;
        case 4:
            if (!s.empty())
                s[rng() % s.size()] = letter();
            what = "edit";
            break;
        default:
            // lo falls in 1 to 20 and hi in lo to lo + 29, so lo is never above hi here and hi is
            // at most 49.
            lo = 1 + static_cast<int>(rng() % 20);
            hi = lo + static_cast<int>(rng() % 30);
            // A range change replays the input on both sides first, so the SearchInput after the
            // switch runs on levels already built under the new range.
            ReplayInput(*table, *lists, CodeText(s),
                        SearchSettings{.HeadOrder = headOrder, .Lo = lo, .Hi = hi});
            reference::ReplayInput(*table, expected, s,
                                   SearchSettings{.HeadOrder = headOrder, .Lo = lo, .Hi = hi});
            what = "range";
            break;
        }
        const std::int32_t n =
            SearchInput(*table, *lists, CodeText(s),
                        SearchSettings{.HeadOrder = headOrder, .Lo = lo, .Hi = hi});
        const std::int32_t m = reference::SearchInput(
            *table, expected, s, SearchSettings{.HeadOrder = headOrder, .Lo = lo, .Hi = hi});
        const auto where = "step " + std::to_string(step) + " (" + what + "): input=" + s +
                           " head=" + std::to_string(headOrder) + " range=" + std::to_string(lo) +
                           "-" + std::to_string(hi);
        ASSERT_EQ(reference::Difference(*lists, expected), "") << where;
        ASSERT_EQ(n, m) << where;
        // An empty input searches nothing and leaves the lists as they were.
        if (s.empty())
            continue;
        // Shows that keeping levels changed nothing: a computation from the table alone must give
        // the same current lists. The reference above keeps state as well, so agreement with it
        // alone would not prove this.
        ASSERT_EQ(reference::CurrentDifference(
                      *lists,
                      reference::AfterReplay(
                          *table, s, SearchSettings{.HeadOrder = headOrder, .Lo = lo, .Hi = hi}),
                      s),
                  "")
            << where;
    }
}

} // namespace
} // namespace pelvoro

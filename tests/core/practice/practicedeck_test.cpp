// SPDX-License-Identifier: MIT
#include "core/practice/practicedeck.h"

#include "core/base/utf8.h"
#include "core/practice/progressfile.h"
#include "support/practicefixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

// Checks the three ways of building a practice deck from the small details file: by level, from a
// text, and from what was missed before. The details are parsed once, on first use, and shared by
// all tests here. Decks come back as lists of code points and are turned into UTF-8 strings, so
// that a case can state its expected deck as plain text and a failure can be read directly.
const DetailsTable& Fixture()
{
    static const DetailsTable table = ParseDetails(test::PracticeDetails());
    return table;
}

std::string Utf8(const std::vector<char32_t>& chars)
{
    std::string out;
    for (const char32_t c : chars)
        out += EncodeUtf8(c);
    return out;
}

// A level as text: g1 for grade 1, common, rest; then its characters.
std::string Describe(const PracticeLevel& level)
{
    // Any kind other than Grade and Common is written as rest.
    const std::string kind = level.Kind == LevelKind::Grade    ? "g" + std::to_string(level.Grade)
                             : level.Kind == LevelKind::Common ? "common"
                                                               : "rest";
    return kind + ":" + Utf8(level.Chars);
}

struct LevelCase {
    const char* name;
    CodeVersion version;
    CharacterSet set;
    std::vector<std::string> levels;
};

std::ostream& operator<<(std::ostream& os, const LevelCase& c)
{
    return os << c.name;
}

class LevelCases : public testing::TestWithParam<LevelCase>
{
};

// Compares the complete list, so both the order of the levels and the characters within each one
// are fixed. A grade without characters must not appear: the expected lists go from g1 straight to
// g4 and g6.
TEST_P(LevelCases, GoGradesThenCommonThenTheRest)
{
    const LevelCase& c = GetParam();
    std::vector<std::string> got;
    for (const PracticeLevel& level : PracticeLevels(Fixture(), c.version, c.set))
        got.push_back(Describe(level));
    EXPECT_EQ(got, c.levels);
}

// The set makes the difference between the two cases: 嘅 is missing under Big5 and ends the rest
// level under Hkscs.
INSTANTIATE_TEST_SUITE_P(
    Details, LevelCases,
    testing::Values(LevelCase{"big5_leaves_out_hong_kong_characters",
                              CodeVersion::Cangjie3,
                              CharacterSet::Big5,
                              {"g1:人日月作我明", "g4:倉", "g6:晶", "common:頡", "rest:乂乜"}},
                    LevelCase{"hong_kong_characters_join_the_rest",
                              CodeVersion::Cangjie5,
                              CharacterSet::Hkscs,
                              {"g1:人日月作我明", "g4:倉", "g6:晶", "common:頡", "rest:乂乜嘅"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    std::string text;
    CharacterSet set;
    std::string deck;
};

std::ostream& operator<<(std::ostream& os, const TextCase& c)
{
    return os << c.name << ": " << c.text;
}

class TextCases : public testing::TestWithParam<TextCase>
{
};

// The deck follows the first appearance of each character: 明月明日月 gives 明, 月, 日, and the later 明
// and 月 add nothing.
TEST_P(TextCases, TakeEachCharacterOnceInTextOrder)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(Utf8(TextDeck(c.text, Fixture(), CodeVersion::Cangjie3, c.set)), c.deck);
}

// In the broken text, \xE6\x98 is the start of a three-byte character cut off before its last
// byte, and \xFF never occurs in UTF-8. Both are dropped without losing the whole characters next
// to them.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextCases,
    testing::Values(
        TextCase{"repeats_come_once", "明月明日月", CharacterSet::Big5, "明月日"},
        TextCase{"blanks_punctuation_and_latin_are_left_out", "我, 人 abc。日\n",
                 CharacterSet::Big5, "我人日"},
        TextCase{"characters_not_in_the_details_are_left_out", "天明", CharacterSet::Big5, "明"},
        TextCase{"a_hong_kong_character_needs_the_hong_kong_set", "嘅我", CharacterSet::Big5, "我"},
        TextCase{"with_the_hong_kong_set_it_is_practised", "嘅我", CharacterSet::Hkscs, "嘅我"},
        // The details file holds no larger set: every Chinese character practises its part.
        TextCase{"every_chinese_character_practises_the_hong_kong_ones", "嘅我",
                 PracticeSet(CharacterSet::All), "嘅我"},
        TextCase{"broken_utf8_is_skipped", "\xE6\x98明\xFF日", CharacterSet::Big5, "明日"},
        TextCase{"an_empty_text_gives_an_empty_deck", "", CharacterSet::Big5, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets only what the review order depends on. The other fields, such as the box, keep their
// defaults.
CharProgress Missed(char32_t c, int missed, int hinted, std::int64_t updated)
{
    CharProgress p;
    p.CodePoint = c;
    p.Missed = missed;
    p.Hinted = hinted;
    p.Updated = updated;
    return p;
}

struct ReviewCase {
    const char* name;
    std::vector<CharProgress> chars;
    CharacterSet set;
    std::size_t count;
    std::string deck;
};

std::ostream& operator<<(std::ostream& os, const ReviewCase& c)
{
    return os << c.name;
}

class ReviewCases : public testing::TestWithParam<ReviewCase>
{
};

// Builds the progress directly instead of through RecordAnswer, so a case can hold counts that
// would take far too many answers to reach.
TEST_P(ReviewCases, TakeTheMostOftenMissedFirst)
{
    const ReviewCase& c = GetParam();
    LeitnerState progress;
    // Stored by code point, so a second entry for the same character in a case would replace the
    // first.
    for (const CharProgress& p : c.chars)
        progress.Chars[p.CodePoint] = p;
    EXPECT_EQ(Utf8(ReviewDeck(progress, Fixture(), CodeVersion::Cangjie3, c.set, c.count)), c.deck);
}

// Misses and hints are added up: 月 has 2 + 1 = 3, 明 0 + 2 = 2 and 日 1, hence 月明日. On equal sums
// the larger Updated comes first, 9 before 5. At the limits the sum is 4294967294, which does not
// fit 32 signed bits; if it wrapped to a negative number, 日 would fall behind 月. Under Big5, 嘅 is
// left out although its 3 misses would put it first.
INSTANTIATE_TEST_SUITE_P(
    Progress, ReviewCases,
    testing::Values(
        ReviewCase{"more_misses_first_hints_counting_as_misses",
                   {Missed(U'日', 1, 0, 5), Missed(U'月', 2, 1, 1), Missed(U'明', 0, 2, 2)},
                   CharacterSet::Big5,
                   10,
                   "月明日"},
        ReviewCase{"among_equals_the_later_missed_first",
                   {Missed(U'日', 1, 0, 5), Missed(U'月', 1, 0, 9)},
                   CharacterSet::Big5,
                   10,
                   "月日"},
        ReviewCase{"a_character_never_missed_is_not_reviewed",
                   {Missed(U'日', 0, 0, 5), Missed(U'月', 1, 0, 9)},
                   CharacterSet::Big5,
                   10,
                   "月"},
        ReviewCase{"the_count_cuts_the_deck",
                   {Missed(U'日', 3, 0, 5), Missed(U'月', 2, 0, 9), Missed(U'我', 1, 0, 9)},
                   CharacterSet::Big5,
                   2,
                   "日月"},
        ReviewCase{"misses_at_their_limits_still_come_first",
                   {Missed(U'日', 2147483647, 2147483647, 5), Missed(U'月', 1, 0, 9)},
                   CharacterSet::Big5,
                   10,
                   "日月"},
        ReviewCase{"a_hong_kong_character_only_with_its_set",
                   {Missed(U'嘅', 3, 0, 5), Missed(U'月', 2, 0, 9)},
                   CharacterSet::Big5,
                   10,
                   "月"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

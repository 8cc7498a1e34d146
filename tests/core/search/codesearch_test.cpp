// SPDX-License-Identifier: MIT
#include "core/search/codesearch.h"

#include "core/details/details.h"
#include "core/search/search.h"
#include "core/search/wildcard.h"
#include "core/table/codetable.h"
#include "support/sanitizers.h"
#include "support/shippedfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace pelvoro
{
namespace
{

using Hits = std::vector<CodeHit>;
using Pairs = std::vector<std::pair<std::int32_t, std::string>>; // index, code

// Leaves out character and strokes so that expected lists stay short; the first test checks those
// two fields separately.
Pairs PairsOf(const Hits& hits)
{
    Pairs pairs;
    for (const CodeHit& h : hits)
        pairs.emplace_back(h.Index, std::string(h.Code.View()));
    return pairs;
}

// A list of characters with the given codes, each of 5 strokes but the last of 12.
struct Fixture {
    // Holds the codes that the views in chars refer to. A copied Fixture would have views into the
    // original's codes, so the tests use it in place.
    std::vector<std::vector<CodeText>> codes;
    std::vector<CodedChar> chars;

    explicit Fixture(const std::vector<std::vector<std::string>>& lists)
    {
        for (const auto& list : lists)
            codes.emplace_back(list.begin(), list.end());
        // Indices start at 1, as in the expected pairs. The 12 strokes of the last character let
        // an upper limit of 10 remove that one and no other.
        for (std::size_t i = 0; i < codes.size(); ++i)
            chars.push_back({codes[i], static_cast<std::int32_t>(i + 1), ShortString<4>("x"),
                             static_cast<std::int8_t>(i + 1 == codes.size() ? 12 : 5)});
    }
};

TEST(SearchCodes, EachListTakesTheFirstCodeThatQualifiesForIt)
{
    // 0: AB then BA; 1: BAC; 2: CB then BA; 3 (12 strokes): BA.
    const Fixture f({{"AB", "BA"}, {"BAC"}, {"CB", "BA"}, {"BA"}});
    // Without head order a code is near when it holds the input's letters in any order. The third
    // character's CB has no A, so its second code is the hit. The lists choose independently,
    // which is why the first character shows AB in Near but BA in Ordered.
    const CodeSearchResult off = SearchCodes(f.chars, CodeText("BA"), SearchSettings{});
    EXPECT_EQ(PairsOf(off.Near), (Pairs{{1, "AB"}, {2, "BAC"}, {3, "BA"}, {4, "BA"}}))
        << "AB holds B and A";
    EXPECT_EQ(PairsOf(off.Ordered), (Pairs{{1, "BA"}, {2, "BAC"}, {3, "BA"}, {4, "BA"}}))
        << "BA is the run, not AB";
    EXPECT_EQ(PairsOf(off.Same), (Pairs{{1, "BA"}, {3, "BA"}, {4, "BA"}}));
    EXPECT_EQ(off.Near[3].Strokes, 12);
    EXPECT_EQ(off.Near[3].Character.View(), "x");

    // With head order the code must begin with the input, so AB no longer qualifies and the first
    // character falls to its second code. Hi = 10 drops the fourth. A code that begins with BA
    // also contains the run BA, hence Ordered equals Near.
    const CodeSearchResult on =
        SearchCodes(f.chars, CodeText("BA"), SearchSettings{.HeadOrder = true, .Hi = 10});
    EXPECT_EQ(PairsOf(on.Near), (Pairs{{1, "BA"}, {2, "BAC"}, {3, "BA"}})) << "head order, strokes";
    EXPECT_EQ(on.Ordered, on.Near);
    EXPECT_EQ(PairsOf(on.Same), (Pairs{{1, "BA"}, {3, "BA"}}));

    const CodeSearchResult one = SearchCodes(f.chars, CodeText("C"), SearchSettings{});
    EXPECT_EQ(PairsOf(one.Near), (Pairs{{2, "BAC"}, {3, "CB"}}));
    EXPECT_TRUE(one.Ordered.empty()) << "one letter has no ordered-code list";
    EXPECT_TRUE(one.Same.empty());
}

// The list has a code holding '[', so a search that merely compared bytes would find it for the
// input "[". Lower case is not raised here, a star belongs to patterns, and an empty input must
// not count as held by every code.
TEST(SearchCodes, NothingForInputThatIsNoCode)
{
    const Fixture f({{"A"}, {"A["}});
    for (const char* input : {"", "[", "a", "A*"}) {
        const CodeSearchResult r = SearchCodes(f.chars, CodeText(input), SearchSettings{});
        EXPECT_TRUE(r.Near.empty() && r.Ordered.empty() && r.Same.empty()) << input;
    }
}

// The shipped files, read once for every test below.
std::vector<std::string> Inputs(int longer)
{
    return test::CodeInputs(longer, 13);
}

// Lowest and highest stroke count, both included. Patterns demands hits where the low end is 1,
// and QuickCodes writes both pairs out again and expects the default settings to allow 1 to 48, so
// a change here has to be carried there.
const std::pair<int, int> ranges[] = {{1, 48}, {10, 20}};

// The table search's lists carry indices without codes, so the codes are dropped before comparing.
std::vector<std::int32_t> IndicesOf(const Hits& hits)
{
    std::vector<std::int32_t> v;
    for (const CodeHit& h : hits)
        v.push_back(h.Index);
    return v;
}

// With the table's own code alone, the lists are the table search's, entry for entry.
TEST(SearchCodes, TheTablesCodesGiveWhatSearchLevelGives)
{
    const test::ShippedFiles& files = test::Shipped();
    const CodeList all = MakeCodeList(files.details, CodeVersion::Cangjie3, CharacterSet::Big5);
    std::vector<CodedChar> chars;
    // first(1) narrows the view to the first code without copying it; it requires that the entry
    // has at least one code.
    for (const CodedChar& c : all.Chars())
        chars.push_back({c.Codes.first(1), c.Index, c.Character, c.Strokes});
    // A differing count would make the indices of the two searches incomparable, so the test stops
    // here.
    ASSERT_EQ(static_cast<std::int32_t>(chars.size()), files.table->CJcount);
    // One set of lists serves all inputs. ReplayInput fills it anew, so the results are copied out
    // before the next input.
    auto lists = std::make_unique<TSearchLists>();
    const std::vector<std::string> inputs = Inputs(300);
    for (const auto& [lo, hi] : ranges) {
        for (const bool headOrder : {false, true}) {
            for (const std::string& s : inputs) {
                const CodeText input(s);
                const std::int32_t same =
                    ReplayInput(*files.table, *lists, input,
                                SearchSettings{.HeadOrder = headOrder, .Lo = lo, .Hi = hi});
                const CodeSearchResult r = SearchCodes(
                    chars, input, SearchSettings{.HeadOrder = headOrder, .Lo = lo, .Hi = hi});
                std::vector<std::int32_t> near, ordered;
                // The table's lists count from 1, and Choice has one list for each input length.
                // For a three-letter input the entries are Choice[3][1] to
                // Choice[3][ChoiceLen[3]].
                for (std::int32_t j = 1; j <= lists->ChoiceLen[input.Length()]; ++j)
                    near.push_back(lists->Choice[input.Length()][j].Idx);
                for (std::int32_t j = 1; j <= lists->ExactLen; ++j)
                    ordered.push_back(lists->Exact[j].Idx);
                const auto where = "input=" + s + " head=" + std::to_string(headOrder) +
                                   " range=" + std::to_string(lo) + "-" + std::to_string(hi);
                ASSERT_EQ(IndicesOf(r.Near), near) << where;
                ASSERT_EQ(IndicesOf(r.Ordered), ordered) << where;
                // ReplayInput returned how many entries Same has, and they begin at Same[1]; with
                // 0 the two pointers are equal and the vector is empty.
                ASSERT_EQ(IndicesOf(r.Same),
                          std::vector<std::int32_t>(&lists->Same[1], &lists->Same[1] + same))
                    << where;
            }
        }
    }
}

// The rules read plainly: a code holds the input's letters when the sorted input is a
// sub-multiset of the sorted code (sorted gives each code sorted, computed once).
CodeSearchResult Reference(std::span<const CodedChar> list,
                           const std::vector<std::vector<std::string>>& sorted,
                           const std::string& s, bool headOrder, int lo, int hi)
{
    // std::includes needs both sides sorted. Input BA becomes AB, which is found in ABC (from BAC)
    // but not in BC (from CB). Repeats count: AA is not included in AB.
    std::string letters = s;
    std::sort(letters.begin(), letters.end());
    CodeSearchResult r;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].Strokes < lo || list[i].Strokes > hi)
            continue;
        // Adds the first code that fits and leaves the lambda, so a character appears at most once
        // in a list, and a hit in one list does not affect the others.
        const auto first = [&](auto fits, Hits& hits) {
            for (std::size_t k = 0; k < list[i].Codes.size(); ++k) {
                if (fits(list[i].Codes[k].View(), sorted[i][k])) {
                    hits.push_back(HitOf(list[i], k));
                    return;
                }
            }
        };
        // In head order a code shorter than the input fails by itself: substr then gives the whole
        // code, which cannot equal the longer input.
        const auto near = [&](std::string_view code, const std::string& inOrder) {
            return headOrder ? code.substr(0, s.size()) == s
                             : std::includes(inOrder.begin(), inOrder.end(), letters.begin(),
                                             letters.end());
        };
        first(near, r.Near);
        // The letters must stand together in the input's order, and a single letter has no such
        // list.
        first(
            [&](std::string_view c, const std::string& inOrder) {
                return s.size() > 1 && near(c, inOrder) && c.find(s) != c.npos;
            },
            r.Ordered);
        // Equality with the whole code is enough here, so head order makes no difference to Same.
        first([&](std::string_view c, const std::string&) { return c == s; }, r.Same);
    }
    return r;
}

struct SetCase {
    const char* name;
    CodeVersion version;
    CharacterSet set;
};

std::ostream& operator<<(std::ostream& os, const SetCase& c)
{
    return os << c.name;
}

class OtherSets : public ::testing::TestWithParam<SetCase>
{
};

TEST_P(OtherSets, ListExactlyWhatTheRulesGive)
{
    const CodeList list = MakeCodeList(test::Shipped().details, GetParam().version, GetParam().set);
    // The number of characters in the shipped file for each set. It depends on the set and not on
    // the version: both versions with Hkscs expect 17599. Adding or removing characters in that
    // file changes these numbers.
    const std::size_t expected = GetParam().set == CharacterSet::Big5 ? 13051 : 17599;
    ASSERT_EQ(list.Chars().size(), expected);
    // sorted[i][k] belongs to code k of character i; Reference reads the two side by side, so
    // neither may be filtered or reordered alone.
    std::vector<std::vector<std::string>> sorted;
    for (const CodedChar& c : list.Chars()) {
        sorted.emplace_back();
        for (const CodeText& code : c.Codes) {
            std::string letters(code.View());
            std::sort(letters.begin(), letters.end());
            sorted.back().push_back(letters);
        }
    }
    // Under the sanitizers each range and order checks a different fourth of the inputs.
    const std::vector<std::string> all = Inputs(200);
    std::size_t part = 0;
    for (const auto& [lo, hi] : ranges) {
        for (const bool headOrder : {false, true}) {
            // The range expression is evaluated once per loop, so part grows by one for each pair
            // of range and order, from 0 to 3, and not for each input.
            for (const std::string& s : test::SampledInputs(all, part++)) {
                const CodeSearchResult r =
                    SearchCodes(list.Chars(), CodeText(s),
                                SearchSettings{.HeadOrder = headOrder, .Lo = lo, .Hi = hi});
                const CodeSearchResult x = Reference(list.Chars(), sorted, s, headOrder, lo, hi);
                const auto where = "input=" + s + " head=" + std::to_string(headOrder) +
                                   " range=" + std::to_string(lo) + "-" + std::to_string(hi);
                ASSERT_EQ(r.Near, x.Near) << where;
                ASSERT_EQ(r.Ordered, x.Ordered) << where;
                ASSERT_EQ(r.Same, x.Same) << where;
            }
        }
    }
}

// Patterns takes sets[2] by position, so the order matters. Cangjie 3 with Big5 is left to the
// comparison with the table search and to Patterns, which adds it itself.
const SetCase sets[] = {
    {"cangjie5_big5", CodeVersion::Cangjie5, CharacterSet::Big5},
    {"cangjie3_hkscs", CodeVersion::Cangjie3, CharacterSet::Hkscs},
    {"cangjie5_hkscs", CodeVersion::Cangjie5, CharacterSet::Hkscs},
};

INSTANTIATE_TEST_SUITE_P(Shipped, OtherSets, ::testing::ValuesIn(sets),
                         [](const auto& info) { return std::string(info.param.name); });

// The lean load gives the list that the full load gives, character for character.
TEST_P(OtherSets, LoadCodeListEqualsTheFullLoadsList)
{
    const CodeList full = MakeCodeList(test::Shipped().details, GetParam().version, GetParam().set);
    const CodeList lean = LoadCodeList(PELVORO_DETAILS, GetParam().version, GetParam().set);
    ASSERT_EQ(lean.Chars().size(), full.Chars().size());
    // The sizes were asserted equal just before, so an index into the full list is also valid in
    // the lean one.
    for (std::size_t i = 0; i < full.Chars().size(); ++i) {
        const CodedChar& a = lean.Chars()[i];
        const CodedChar& b = full.Chars()[i];
        ASSERT_EQ(a.Index, b.Index);
        ASSERT_EQ(a.Character, b.Character) << a.Index;
        ASSERT_EQ(a.Strokes, b.Strokes) << a.Index;
        // The form with four iterators compares the lengths as well, so a code missing from the
        // end of either list fails.
        ASSERT_TRUE(std::equal(a.Codes.begin(), a.Codes.end(), b.Codes.begin(), b.Codes.end()))
            << a.Index;
    }
}

// Quick codes and patterns against a regular expression of the rule, over the shipped file.
struct PatternCase {
    const char* name;
    const char* text;
    const char* regex; // empty: the text is refused
};

std::ostream& operator<<(std::ostream& os, const PatternCase& c)
{
    return os << c.name;
}

// regex_match must cover the whole code, not a part of it. As in the searches, the first matching
// code stands for its character and the later ones are not looked at.
Hits RegexHits(std::span<const CodedChar> list, const std::regex& re, int lo, int hi)
{
    Hits hits;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].Strokes < lo || list[i].Strokes > hi)
            continue;
        for (std::size_t k = 0; k < list[i].Codes.size(); ++k) {
            if (std::regex_match(std::string(list[i].Codes[k].View()), re)) {
                hits.push_back(HitOf(list[i], k));
                break;
            }
        }
    }
    return hits;
}

class Patterns : public ::testing::TestWithParam<PatternCase>
{
};

TEST_P(Patterns, MatchWhatTheRegularExpressionMatches)
{
    const PatternCase& c = GetParam();
    const std::optional<std::string> pattern = ParsePattern(c.text);
    // A refused text ends the test here; otherwise the empty expression would be compiled and
    // compared as if it were a rule.
    if (std::string(c.regex).empty()) {
        EXPECT_EQ(pattern, std::nullopt);
        return;
    }
    ASSERT_TRUE(pattern);
    const std::regex re(c.regex);
    // The smaller set with Cangjie 3 and the larger one with Cangjie 5, so both versions and both
    // sets are met in two rounds.
    for (const SetCase& set : {SetCase{"", CodeVersion::Cangjie3, CharacterSet::Big5}, sets[2]}) {
        const CodeList list = MakeCodeList(test::Shipped().details, set.version, set.set);
        for (const auto& [lo, hi] : ranges) {
            const Hits hits =
                SearchPattern(list.Chars(), *pattern, SearchSettings{.Lo = lo, .Hi = hi});
            EXPECT_EQ(hits, RegexHits(list.Chars(), re, lo, hi)) << *pattern;
            // Two empty lists would compare equal and prove nothing, so the wide range must find
            // something. The narrow one may rightly be empty for a rare pattern.
            if (lo == 1) {
                EXPECT_FALSE(hits.empty()) << *pattern;
            }
        }
    }
}

// The limit of five counts letters and not stars: "*h*l*j*b*v*" is eleven bytes long and accepted,
// while "ab*cdef" has six letters and is refused. Small letters are raised by ParsePattern, so the
// expressions are written in capitals.
const PatternCase patterns[] = {
    {"star_first", "*c", "[A-Y]*C"},
    {"star_last", "a*", "A[A-Y]*"},
    {"two_stars_between", "a*b*c", "A[A-Y]*B[A-Y]*C"},
    {"two_stars_alone", "**", "[A-Y]*"},
    {"a_star_only", "*", "[A-Y]*"},
    {"star_inside", "O*F", "O[A-Y]*F"},
    {"five_letters_and_stars", "*h*l*j*b*v*", "[A-Y]*H[A-Y]*L[A-Y]*J[A-Y]*B[A-Y]*V[A-Y]*"},
    {"lower_case", "h*u", "H[A-Y]*U"},
    {"six_letters_with_stars", "ab*cdef", ""},
    {"z_is_no_letter", "z*", ""},
    {"other_bytes", "a*?", ""},
};

INSTANTIATE_TEST_SUITE_P(Shipped, Patterns, ::testing::ValuesIn(patterns),
                         [](const auto& info) { return std::string(info.param.name); });

// One A cannot serve both ends of A*A. For *AB against ABAB the star has to reach past the first
// AB, because a match there would leave letters over. A star may stand for nothing, so it matches
// an empty code, and a run of stars is folded into one.
TEST(MatchesPattern, EveryLetterOfTheCodeIsMatched)
{
    EXPECT_TRUE(MatchesPattern("A*A", "AA"));
    EXPECT_FALSE(MatchesPattern("A*A", "A"));
    EXPECT_TRUE(MatchesPattern("*AB", "ABAB"));
    EXPECT_FALSE(MatchesPattern("AB", "ABC")) << "no star: the whole code";
    EXPECT_TRUE(MatchesPattern("*", ""));
    EXPECT_EQ(ParsePattern("a***b"), std::string("A*B"));
}

// Reuses PatternCase with another meaning for an empty regex: the search finds nothing, as there
// is no parsing step that could refuse the text.
class QuickCodes : public ::testing::TestWithParam<PatternCase>
{
};

TEST_P(QuickCodes, ListWhatTheRegularExpressionMatches)
{
    const PatternCase& c = GetParam();
    const CodeList list =
        MakeCodeList(test::Shipped().details, CodeVersion::Cangjie5, CharacterSet::Hkscs);
    const Hits hits = SearchQuick(list.Chars(), CodeText(c.text), SearchSettings{});
    if (std::string(c.regex).empty()) {
        EXPECT_TRUE(hits.empty());
        return;
    }
    EXPECT_FALSE(hits.empty());
    EXPECT_EQ(hits, RegexHits(list.Chars(), std::regex(c.regex), 1, 48));
    EXPECT_EQ(SearchQuick(list.Chars(), CodeText(c.text), SearchSettings{.Lo = 10, .Hi = 20}),
              RegexHits(list.Chars(), std::regex(c.regex), 10, 20));
}

// Two letters are the first and last of a code with anything or nothing between, so AA needs two
// A's and does not find the code A. One letter finds just the code that is that letter. Unlike
// patterns, small letters are not raised.
const PatternCase quickCodes[] = {
    {"two_letters", "OU", "O[A-Y]*U"},
    {"same_letter_twice", "AA", "A[A-Y]*A"},
    {"one_letter_is_the_code_alone", "A", "A"},
    {"x_begins_cangjie5_codes", "XU", "X[A-Y]*U"},
    {"z_is_no_letter", "ZZ", ""},
    {"lower_case_is_no_code_here", "ou", ""},
    {"three_letters", "OAU", ""},
};

INSTANTIATE_TEST_SUITE_P(Shipped, QuickCodes, ::testing::ValuesIn(quickCodes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

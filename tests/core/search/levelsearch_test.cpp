// SPDX-License-Identifier: MIT
// The level search gives what SearchCodes gives (itself held to the plain rules by
// codesearch_test.cpp), whatever way the input got where it is.
#include "core/search/levelsearch.h"

#include "core/details/details.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

// Runs series of inputs through one kept LevelSearch and compares each answer with SearchCodes,
// which is given nothing but the characters, the input and the settings. Routes does this for
// hand-picked series, and Sets for short inputs and a random walk, both over code lists made from
// one shared details table. ExpectSame compares the three lists of a step, and the text from Where
// names the input and settings in a failure. The search object must live through a whole series,
// since the state it carries between steps is what is tested.
const DetailsTable& Details()
{
    static const DetailsTable details = LoadDetails(PELVORO_DETAILS);
    return details;
}

std::string Where(const std::string& s, bool headOrder, int lo, int hi)
{
    return "input=" + s + " head=" + std::to_string(headOrder) + " range=" + std::to_string(lo) +
           "-" + std::to_string(hi);
}

// The hits a list shows, each read twice: whole, and by its place in the details file alone.
std::vector<CodeHit> Hits(const HitList& list, const std::string& where)
{
    std::vector<CodeHit> hits;
    for (std::int32_t i = 0; i < list.Size(); ++i) {
        hits.push_back(list[i]);
        // IndexAt must agree with the Index of the whole hit. EXPECT lets the loop go on, so one
        // run reports every entry that differs.
        EXPECT_EQ(list.IndexAt(i), hits.back().Index) << where << " entry " << i;
    }
    return hits;
}

void ExpectSame(const CodeLists& got, const CodeSearchResult& want, const std::string& where)
{
    // A failed ASSERT returns from this helper only: the remaining lists of the step are skipped,
    // but the calling loop goes on with the next input.
    ASSERT_EQ(Hits(got.Near, where), want.Near) << where;
    ASSERT_EQ(Hits(got.Ordered, where), want.Ordered) << where;
    ASSERT_EQ(Hits(got.Same, where), want.Same) << where;
}

// How the input reaches each of its states: one letter at a time, or a jump to another
// input (a paste, an edit inside the input).
struct Route {
    const char* name;
    std::vector<std::string> inputs;
};

std::ostream& operator<<(std::ostream& os, const Route& r)
{
    return os << r.name;
}

// Each route runs from left to right on one search object, so an entry tests the move from the
// input before it. In the last route ONFA comes back twice: once after a step to ONF, once after
// the input went down to ON.
const Route routes[] = {
    {"typed_letter_by_letter", {"M", "MR", "MRY", "MRYT", "MRYTR"}},
    {"typed_then_backspaced", {"O", "ON", "ONF", "ON", "O", "OI", "OIA", "OIAR"}},
    {"repeated_letters", {"A", "AA", "AAA", "AA", "A"}},
    {"the_same_input_again", {"HQ", "HQ", "HQI", "HQI"}},
    {"jumps_between_unrelated_inputs", {"RAIU", "ONF", "ONFA", "HQI", "Y", "MRYTR"}},
    {"an_edit_inside_the_input", {"ABCD", "AXCD", "AXC"}},
    {"input_that_is_no_code_and_back", {"AB", "", "Z", "ab", "AB", "ABC"}},
    {"a_one_letter_input_after_a_long_one", {"OIAR", "O", "ON"}},
    {"letters_and_pairs_searched_again_after_others", {"MR", "AB", "MR", "A", "M", "MRY", "AB"}},
    {"backspace_then_the_same_letter_again", {"ONF", "ONFA", "ONF", "ONFA", "ON", "ONF", "ONFA"}},
};

struct SetCase {
    const char* name;
    CodeVersion version;
    CharacterSet set;
};

std::ostream& operator<<(std::ostream& os, const SetCase& s)
{
    return os << s.name;
}

const SetCase sets[] = {
    {"cangjie3_big5", CodeVersion::Cangjie3, CharacterSet::Big5},
    {"cangjie5_big5", CodeVersion::Cangjie5, CharacterSet::Big5},
    {"cangjie3_hkscs", CodeVersion::Cangjie3, CharacterSet::Hkscs},
    {"cangjie5_hkscs", CodeVersion::Cangjie5, CharacterSet::Hkscs},
};

const std::pair<int, int> ranges[] = {{1, 48}, {10, 20}};

class Routes : public ::testing::TestWithParam<std::tuple<Route, SetCase>>
{
};

TEST_P(Routes, EveryStepListsWhatSearchCodesLists)
{
    const auto& [route, setCase] = GetParam();
    const CodeList list = MakeCodeList(Details(), setCase.version, setCase.set);
    for (const auto& [lo, hi] : ranges) {
        for (const bool headOrder : {false, true}) {
            const SearchSettings settings{setCase.version, setCase.set, headOrder, lo, hi};
            // Made outside the input loop so that the state left by one input meets the next.
            // Settings are given at construction, so each of the four pairs of range and head
            // order gets its own object.
            LevelSearch search(list.Chars(), settings);
            for (const std::string& s : route.inputs) {
                const CodeText input(s);
                ExpectSame(search.Search(input), SearchCodes(list.Chars(), input, settings),
                           Where(s, headOrder, lo, hi));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, Routes,
                         ::testing::Combine(::testing::ValuesIn(routes), ::testing::ValuesIn(sets)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

class Sets : public ::testing::TestWithParam<SetCase>
{
};

// Every one- and two-letter input typed after its first letter, then a walk of 400 steps of
// typing and backspace over letters of real codes.
TEST_P(Sets, EveryShortInputAndRandomWalksListWhatSearchCodesLists)
{
    const CodeList list = MakeCodeList(Details(), GetParam().version, GetParam().set);
    // A span owns nothing: list has to stay alive as long as chars is used.
    const std::span<const CodedChar> chars = list.Chars();
    for (const bool headOrder : {false, true}) {
        const SearchSettings settings{GetParam().version, GetParam().set, headOrder, 1, 48};
        LevelSearch search(chars, settings);
        const auto check = [&](const std::string& s) {
            ExpectSame(search.Search(CodeText(s)), SearchCodes(chars, CodeText(s), settings),
                       Where(s, headOrder, 1, 48));
        };
        for (char a = 'A'; a <= 'Y'; ++a) {
            check(std::string{a});
            for (char b = 'A'; b <= 'Y'; ++b)
                check(std::string{a, b});
        }
        // The seed is fixed and mt19937 gives the same numbers on every platform, so a failing
        // step can be repeated. The walk goes on with the search object as the pairs above left
        // it.
        std::mt19937 rng(22);
        std::string s;
        for (int step = 0; step < 400; ++step) {
            const CodedChar& c = chars[rng() % chars.size()];
            const std::string_view code = c.Codes[rng() % c.Codes.size()].View();
            // Five letters force a backspace and an empty input forces a letter; in between, one
            // draw in three takes a letter away.
            if (s.size() == 5 || (!s.empty() && rng() % 3 == 0))
                s.pop_back();
            else
                s += code[rng() % code.size()];
            check(s);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, Sets, ::testing::ValuesIn(sets),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

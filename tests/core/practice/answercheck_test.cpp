// SPDX-License-Identifier: MIT
#include "core/practice/answercheck.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

// Checks how CheckAnswer judges a typed code against the codes that would be right. Each CheckCase
// goes through one parameterised test, which turns the code strings into CodeText and compares the
// verdict, the nearest code and the index where the typing left it. gtest prints a failing case
// through the stream operator.
struct CheckCase {
    const char* name;
    std::string typed;
    std::vector<std::string> codes;
    bool right;
    std::string nearest;
    // Number of leading letters typed and nearest code share: OIS against OHS gives 1, and a right
    // answer gives the full length, 4 for OIAR.
    std::size_t astray;
};

std::ostream& operator<<(std::ostream& os, const CheckCase& c)
{
    os << c.name << ": typed " << c.typed << " against";
    for (const std::string& code : c.codes)
        os << ' ' << code;
    return os;
}

class CheckAnswerTest : public testing::TestWithParam<CheckCase>
{
};

TEST_P(CheckAnswerTest, SaysRightOrWhereItWentAstray)
{
    const CheckCase& c = GetParam();
    std::vector<CodeText> codes(c.codes.begin(), c.codes.end());
    const AnswerCheck check = CheckAnswer(c.typed, codes);
    EXPECT_EQ(check.Right, c.right);
    EXPECT_EQ(check.Nearest.View(), c.nearest);
    EXPECT_EQ(check.Astray, c.astray);
}

// Typing OOA shares one letter with OHS and two with OOS, so OOS is nearest and astray is 2. OX
// shares one with both, so the earlier code wins.
INSTANTIATE_TEST_SUITE_P(
    Codes, CheckAnswerTest,
    testing::Values(
        CheckCase{"the_only_code_is_right", "OIAR", {"OIAR"}, true, "OIAR", 4},
        CheckCase{"the_second_code_counts_too", "OOS", {"OHS", "OOS"}, true, "OOS", 3},
        CheckCase{"a_wrong_second_letter_goes_astray_at_1", "OIS", {"OHS"}, false, "OHS", 1},
        CheckCase{"a_wrong_first_letter_goes_astray_at_0", "HIAR", {"OIAR"}, false, "OIAR", 0},
        CheckCase{"the_nearest_of_two_codes_is_the_one_sharing_more",
                  "OOA",
                  {"OHS", "OOS"},
                  false,
                  "OOS",
                  2},
        CheckCase{"on_a_tie_the_first_code_is_nearest", "OX", {"OHS", "OOS"}, false, "OHS", 1},
        CheckCase{"a_code_cut_short_goes_astray_where_it_stops", "OIA", {"OIAR"}, false, "OIAR", 3},
        CheckCase{
            "a_code_running_on_goes_astray_after_the_right_one", "ABC", {"AB"}, false, "AB", 2},
        CheckCase{"nothing_typed_goes_astray_at_once", "", {"A"}, false, "A", 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

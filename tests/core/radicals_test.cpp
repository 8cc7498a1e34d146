// SPDX-License-Identifier: MIT
#include "lookup/codeletters.h"
#include "lookup/radicals.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace pelvoro
{
namespace
{

// Joining the names in letter order makes two swapped radicals fail as surely as a wrong one. The
// size of 3 is one such character in UTF-8. A lower-case letter gives the same name as its
// capital, and the bytes tried last include '@' and '[', the neighbours of the capital range, and
// one beyond ASCII, which is negative where char is signed.
TEST(RadicalName, NamesEachOfTheTwentyFiveLetters)
{
    const std::string expected = "日月金木水火土竹戈十大中一弓人心手口尸廿山女田難卜";
    std::string names;
    for (char c = 'A'; c <= 'Y'; ++c) {
        EXPECT_EQ(RadicalName(c).size(), 3u) << "letter=" << c;
        names += RadicalName(c);
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(RadicalName('o'), "人");
    for (const char c : {'Z', 'z', '@', '[', '\0', '1', ' ', '\xA4'})
        EXPECT_EQ(RadicalName(c), "") << "byte=" << static_cast<int>(c);
}

struct CodeCase {
    const char* name;
    std::string code;
    std::string radicals;
    std::string quick;
};

std::ostream& operator<<(std::ostream& os, const CodeCase& c)
{
    return os << c.name << " '" << c.code << "'";
}

// The quick code is the first and last letter, or the letter itself when there is one; a refused
// code gives empty text for both results. The NUL row passes its length, since a plain literal
// would end at the NUL and test the valid code "A".
const CodeCase codeCases[] = {
    {"four_letters", "OIAR", "人戈日口", "OR"},
    {"one_letter_is_its_own_quick_code", "A", "日", "A"},
    {"two_letters", "AB", "日月", "AB"},
    {"five_letters", "GRMBC", "土口一月金", "GC"},
    {"first_and_last_the_same_letter", "MRYTM", "一口卜廿一", "MM"},
    {"x_is_a_letter_too", "XJLN", "難十中弓", "XN"},
    {"lower_case_raised", "oiar", "人戈日口", "OR"},
    {"empty", "", "", ""},
    {"six_letters", "ABCDEF", "", ""},
    {"z_is_no_code_letter", "AZ", "", ""},
    {"blank_inside", "A B", "", ""},
    {"not_ascii", "\xE5\x80\x89", "", ""},
    {"nul_byte", std::string("A\0B", 3), "", ""},
};

class CodeCases : public testing::TestWithParam<CodeCase>
{
};

TEST_P(CodeCases, GiveRadicalsAndQuickCode)
{
    const CodeCase& c = GetParam();
    EXPECT_EQ(CodeRadicals(c.code), c.radicals);
    EXPECT_EQ(QuickCode(c.code).View(), c.quick);
}

INSTANTIATE_TEST_SUITE_P(Codes, CodeCases, testing::ValuesIn(codeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

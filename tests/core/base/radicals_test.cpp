// SPDX-License-Identifier: MIT
#include "core/base/codeletters.h"
#include "core/base/radicals.h"
#include "core/details/details.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoro
{
namespace
{

// Codes the letter alone, in both versions and with no other code.
bool CodedByAlone(const CharDetails& d, char letter)
{
    // Both lists must pass, and a list with a second code fails even if its first is the letter.
    // The view spans the one char of the parameter, so it needs no ending NUL.
    const auto alone = [&](std::span<const CodeText> codes) {
        return codes.size() == 1 && codes[0].View() == std::string_view(&letter, 1);
    };
    return alone(d.Cangjie3) && alone(d.Cangjie5);
}

// Each letter but X names the one character of the details file that its letter alone codes;
// X, the letter of shapes too hard to split, codes none and is named for that: 難, "difficult".
TEST(RadicalName, IsTheCharacterItsLetterAloneCodes)
{
    const DetailsTable details = LoadDetails(PELVORO_DETAILS);
    std::set<std::string_view> names;
    for (char c = 'A'; c <= 'Y'; ++c) {
        std::vector<std::string_view> coded;
        for (const CharDetails& d : details.Records())
            if (CodedByAlone(d, c))
                coded.push_back(d.Character);
        // X has to be told apart before the size check below, which would fail on its empty list.
        if (c == 'X') {
            EXPECT_TRUE(coded.empty()) << "letter=X";
            EXPECT_EQ(RadicalName(c), "難");
        } else {
            // An ASSERT, because coded[0] on the next line must not be read from an empty list.
            ASSERT_EQ(coded.size(), 1u) << "letter=" << c;
            EXPECT_EQ(RadicalName(c), coded[0]) << "letter=" << c;
        }
        names.insert(RadicalName(c));
    }
    // The set drops repeats, so 25 entries for the 25 letters A to Y mean that all the names
    // differ.
    EXPECT_EQ(names.size(), 25u) << "a name for two letters";
}

TEST(RadicalName, RaisesLowerCaseAndNamesNoOtherByte)
{
    for (char c = 'a'; c <= 'y'; ++c)
        EXPECT_EQ(RadicalName(c), RadicalName(static_cast<char>(c - 'a' + 'A'))) << "letter=" << c;
    // Z is the first letter past Y; '@' and '[', '`' and '{' stand right beside the two letter
    // ranges. '\xA4' is negative where char is signed, so a range check on the upper end alone
    // would let it in.
    for (const char c : {'Z', 'z', '@', '[', '`', '{', '\0', '1', ' ', '\xA4'})
        EXPECT_EQ(RadicalName(c), "") << "byte=" << static_cast<int>(c);
}

// The quick code is the first and last letter, so GRMBC gives GC, while a single A stays A. A code
// that is refused has both results empty.
struct CodeCase {
    const char* name;
    // A std::string, so that the nul_byte case keeps all three of its bytes.
    std::string code;
    std::string radicals;
    std::string quick;
};

std::ostream& operator<<(std::ostream& os, const CodeCase& c)
{
    return os << c.name << " '" << c.code << "'";
}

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

// GoogleTest needs each name to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Codes, CodeCases, testing::ValuesIn(codeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

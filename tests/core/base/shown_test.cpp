// SPDX-License-Identifier: MIT
// Text from outside as messages and answers show it.
#include "core/base/shown.h"

#include "core/base/codeletters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace pelvoro
{
namespace
{

struct ShownCase {
    const char* name;
    std::string text;
    std::size_t maxChars;
    std::string shown;
};

std::ostream& operator<<(std::ostream& os, const ShownCase& c)
{
    return os << c.name;
}

const std::string Replacement = "\xEF\xBF\xBD";
const std::string Ellipsis = "\xE2\x80\xA6";
constexpr std::size_t All = std::string::npos;

const ShownCase shownCases[] = {
    {"plain_ascii_stays", "--bogus", All, "--bogus"},
    {"chinese_characters_stay", "倉頡", All, "倉頡"},
    {"escape_becomes_a_replacement", "--bo\x1b[2Jgus", All, "--bo" + Replacement + "[2Jgus"},
    {"line_break_and_tab_become_replacements", "a\nb\tc", All,
     "a" + Replacement + "b" + Replacement + "c"},
    {"nul_becomes_a_replacement", std::string("a\0b", 3), All, "a" + Replacement + "b"},
    {"delete_becomes_a_replacement", "a\x7f", All, "a" + Replacement},
    {"c1_control_csi_becomes_a_replacement",
     "a\xC2\x9B"
     "31m",
     All, "a" + Replacement + "31m"},
    {"u_00a0_stays",
     "a\xC2\xA0"
     "b",
     All,
     "a\xC2\xA0"
     "b"},
    {"lone_byte_becomes_a_replacement",
     "a\xFF"
     "b",
     All, "a" + Replacement + "b"},
    {"cut_character_becomes_a_replacement", "\xE5\x80", All, Replacement + Replacement},
    {"overlong_form_is_broken_utf8", "\xC0\xAF", All, Replacement + Replacement},
    {"surrogate_is_broken_utf8", "\xED\xA0\x80", All, Replacement + Replacement + Replacement},
    {"cut_after_the_limit_with_an_ellipsis", "abcdef", 3, "abc" + Ellipsis},
    {"text_of_the_limit_is_not_cut", "abc", 3, "abc"},
    {"limit_counts_characters_not_bytes", "倉頡倉頡", 2, "倉頡" + Ellipsis},
    {"empty_text", "", All, ""},
};

class Shown : public testing::TestWithParam<ShownCase>
{
};

TEST_P(Shown, ShowsTextByTheOneRule)
{
    const ShownCase& c = GetParam();
    EXPECT_EQ(c.maxChars == All ? ShownText(c.text) : ShownText(c.text, c.maxChars), c.shown);
}

// ShownAsIs is ShownText's rule as a test; the texts are also tried after 16 and 17 blanks and
// before letters, so that a fault is found after a long printable run, wherever it stands.
TEST_P(Shown, AsIsWhenShownTextKeepsIt)
{
    const ShownCase& c = GetParam();
    for (const std::string& text : {c.text, std::string(16, ' ') + c.text,
                                    std::string(17, ' ') + c.text + "abcdefghijklmnop"})
        EXPECT_EQ(ShownAsIs(text), ShownText(text) == text) << text;
}

INSTANTIATE_TEST_SUITE_P(Texts, Shown, testing::ValuesIn(shownCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShownQuote, CutsAfterFortyCharacters)
{
    const std::string forty(40, 'a');
    EXPECT_EQ(ShownQuote(forty), forty);
    EXPECT_EQ(ShownQuote(forty + "b"), forty + Ellipsis);
}

// A path is named whole unless it is very long; then its head and its file name stay, counted
// in characters, and it is shown as any outside text is.
TEST(ShownPath, KeepsTheFileNameOfALongPath)
{
    const std::string whole = "/home/" + std::string(107, 'a') + "/倉頡.txt";
    ASSERT_EQ(whole.size(), 120u + 4u); // 120 characters, two of them of three bytes
    EXPECT_EQ(ShownPath(whole), whole);
    const std::string folder = "/home/" + std::string(200, 'b');
    const std::string path = folder + "/" + std::string(70, 'c') + "/倉頡.txt";
    const std::string shown = ShownPath(path);
    // The last 79 characters: 倉頡 take six bytes.
    EXPECT_EQ(shown, folder.substr(0, 40) + Ellipsis + path.substr(path.size() - (79 + 4)));
    EXPECT_TRUE(shown.ends_with("/" + std::string(70, 'c') + "/倉頡.txt")) << shown;
    EXPECT_EQ(ShownPath("/tmp/a\x1b[31m/\xFF"), "/tmp/a" + Replacement + "[31m/" + Replacement);
}

TEST(WellFormedText, KeepsControlsForJsonAndReplacesBrokenUtf8)
{
    EXPECT_EQ(WellFormedText("a\x1b\xC2\x9B\n倉"), "a\x1b\xC2\x9B\n倉");
    EXPECT_EQ(WellFormedText("a\xFF\xE5\x80"), "a" + Replacement + Replacement + Replacement);
}

// A code from a table file, as every printer shows it.
struct ShownCodeCase {
    const char* name;
    std::string code;
    std::string shown;
};

std::ostream& operator<<(std::ostream& os, const ShownCodeCase& c)
{
    return os << c.name;
}

const ShownCodeCase shownCodeCases[] = {
    {"letters_stay", "OIAR", "OIAR"},
    {"five_letters_stay", "ABCDE", "ABCDE"},
    {"empty_stays_empty", "", ""},
    {"escape_is_a_replacement", "A\x1b[31", "A" + Replacement + "[31"},
    {"nul_is_a_replacement", std::string("A\0B", 3), "A" + Replacement + "B"},
    {"delete_is_a_replacement", "A\x7f", "A" + Replacement},
    {"each_byte_from_0x80_is_a_replacement",
     "A\xFF\xFE"
     "B",
     "A" + Replacement + Replacement + "B"},
    {"a_big5_character_is_two_replacements", "\xA9\xFA", Replacement + Replacement},
    {"a_c1_control_in_utf8_is_two_replacements",
     "\xC2\x9B"
     "1",
     Replacement + Replacement + "1"},
    {"well_formed_utf8_is_replaced_too", "\xC3\xA9", Replacement + Replacement},
    {"printable_ascii_stays_as_it_stands", "a Z1%", "a Z1%"},
};

class ShownCodes : public testing::TestWithParam<ShownCodeCase>
{
};

// Printable ASCII as it is and every other byte as U+FFFD: always well-formed UTF-8 without a
// control character, a byte for a character.
TEST_P(ShownCodes, KeepPrintableBytesAndReplaceEveryOtherByte)
{
    const ShownCodeCase& c = GetParam();
    EXPECT_EQ(ShownCode(c.code), c.shown);
    EXPECT_TRUE(ShownAsIs(ShownCode(c.code)));
}

INSTANTIATE_TEST_SUITE_P(Codes, ShownCodes, testing::ValuesIn(shownCodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

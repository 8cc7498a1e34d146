// SPDX-License-Identifier: MIT
#include "core/base/codeletters.h"
#include "core/table/codepage.h"

#include <gtest/gtest.h>

namespace pelvoro
{
namespace
{

// Checks conversion between Big5 and UTF-8, and the short texts and code letters that build on it.
// Well-formed pairs run in both directions, while broken Big5 runs one way only, because a
// replacement character does not tell which byte it stood for. Single tests then cover UTF-8 that
// Big5 cannot hold, cutting to a fixed number of bytes and the filtering of code letters.
struct Conversion {
    const char* name;
    std::string ansi;
    std::string utf8;
};

std::ostream& operator<<(std::ostream& os, const Conversion& c)
{
    return os << c.name;
}

const Conversion conversions[] = {
    {"ascii_code", "OIAR", "OIAR"},
    {"one_character", "\xA4\xE9", "日"},
    {"level_2_character", "\xC9\x40", "乂"},
    {"placeholder", "\xB3\xCC\xA4\xD6\xA8\xE2\xBD\x58", "最少兩碼"},
    {"empty", "", ""},
};

class RoundTrip : public ::testing::TestWithParam<Conversion>
{
};

TEST_P(RoundTrip, ConvertsBothWays)
{
    EXPECT_EQ(AnsiToUtf8(GetParam().ansi), GetParam().utf8);
    EXPECT_EQ(Utf8ToAnsi(GetParam().utf8), GetParam().ansi);
}

INSTANTIATE_TEST_SUITE_P(Big5, RoundTrip, ::testing::ValuesIn(conversions),
                         [](const auto& info) { return std::string(info.param.name); });

// The digit 0 is byte 0x30, below the range of Big5 trail bytes, so only the lead byte is
// replaced. Its literal is split because \xA40 would be read as one escape.
const Conversion broken[] = {
    {"half_character_at_the_end", "A\xA4", "A\xEF\xBF\xBD"},
    {"lead_byte_before_a_digit_keeps_the_digit",
     "\xA4"
     "0",
     "\xEF\xBF\xBD"
     "0"},
    {"byte_that_starts_nothing", "\xFF\xA4\xE9", "\xEF\xBF\xBD日"},
};

class BrokenBig5 : public ::testing::TestWithParam<Conversion>
{
};

TEST_P(BrokenBig5, BecomesReplacementCharacters)
{
    EXPECT_EQ(AnsiToUtf8(GetParam().ansi), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Big5, BrokenBig5, ::testing::ValuesIn(broken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8ToAnsi, MarksWhatBig5CannotHold)
{
    EXPECT_EQ(Utf8ToAnsi("a😀b"), "a?b");
    EXPECT_EQ(Utf8ToAnsi("\xC3(日"), "?(\xA4\xE9");
    // A sequence cut after two of its three bytes gives one mark, not two.
    EXPECT_EQ(Utf8ToAnsi("日\xE6\x97"), "\xA4\xE9?");
}

TEST(ShortFromUtf8, KeepsTheLeadingBytesThatFit)
{
    EXPECT_EQ((ShortFromUtf8<2>("最少兩碼").View()), "\xB3\xCC");
    EXPECT_EQ((ShortFromUtf8<2>("ABCDE").View()), "AB");
    EXPECT_EQ((ShortFromUtf8<2>("A").View()), "A");
    EXPECT_EQ(ToUtf8(ShortFromUtf8<2>("倉")), "倉");
}

TEST(CodeLetters, RaiseAToYAndDropTheRest)
{
    EXPECT_EQ(KeepCodeLetters("ab Z9y-Yz日"), "ABYY");
    EXPECT_EQ(ParseCode("hqi")->View(), "HQI");
    EXPECT_FALSE(ParseCode(""));
    EXPECT_FALSE(ParseCode("abcdef"));
    // ParseCode refuses the whole text for one wrong letter, where KeepCodeLetters drops just that
    // letter.
    EXPECT_FALSE(ParseCode("az"));
    EXPECT_FALSE(ParseCode("a b"));
}

} // namespace
} // namespace pelvoro

// SPDX-License-Identifier: MIT
#include "core/base/utf8.h"
#include "core/table/codepage.h"

#include <gtest/gtest.h>

#include <optional>

#include <iconv.h>

namespace pelvoro
{
namespace
{

// One case fills either values or offset, and the test takes its path by whether offset is set.
struct Utf8Case {
    const char* name;
    std::string text;
    std::u32string values;             // when the text is well-formed
    std::optional<std::size_t> offset; // the first bad byte, when it is not
};

// Prints the name only, since the text may hold broken bytes or a NUL.
std::ostream& operator<<(std::ostream& os, const Utf8Case& c)
{
    return os << c.name;
}

// The offset is that of the sequence's lead byte, not of the byte where it breaks: F0 9F 98
// followed by 'a' gives 0, and the surrogate after the three bytes of 倉 gives 3. Some literals are
// split because a hex escape takes in every hex digit after it, so "\x80b" would not be two
// characters.
const Utf8Case utf8Cases[] = {
    {"empty", "", U"", {}},
    {"ascii_and_nul", std::string("a\0~", 3), std::u32string(U"a\0~", 3), {}},
    {"two_bytes_lowest_and_highest", "\xC2\x80\xDF\xBF", U"\u0080\u07FF", {}},
    {"three_bytes_lowest", "\xE0\xA0\x80", U"\u0800", {}},
    {"three_bytes_around_the_surrogates", "\xED\x9F\xBF\xEE\x80\x80", U"\uD7FF\uE000", {}},
    {"three_bytes_cangjie", "倉頡", U"倉頡", {}}, // 倉 U+5009, 頡 U+9821
    {"three_bytes_highest", "\xEF\xBF\xBF", U"\uFFFF", {}},
    {"four_bytes_lowest", "\xF0\x90\x80\x80", U"\U00010000", {}},
    {"four_bytes_highest", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", {}},
    {"mixed_lengths", "a\xC3\xA9倉😀", U"a\u00E9倉\U0001F600", {}},
    {"overlong_two_bytes_C0", "ab\xC0\xAF", {}, 2},
    {"overlong_two_bytes_C1", "\xC1\xBF", {}, 0},
    {"overlong_three_bytes", "\xE0\x80\xAF", {}, 0},
    {"overlong_three_bytes_highest", "x\xE0\x9F\xBF", {}, 1},
    {"overlong_four_bytes", "\xF0\x8F\xBF\xBF", {}, 0},
    {"surrogate_high", "\xED\xA0\x80", {}, 0},
    {"surrogate_low_after_a_character", "倉\xED\xBF\xBF", {}, 3},
    {"above_10FFFF", "\xF4\x90\x80\x80", {}, 0},
    {"lead_F5", "\xF5\x80\x80\x80", {}, 0},
    {"byte_FF", "a\xFF", {}, 1},
    {"stray_continuation",
     "a\x80"
     "b",
     {},
     1},
    {"continuation_after_a_whole_character", "\xC3\xA9\xA9", {}, 2},
    {"two_bytes_cut_short_at_the_end", "ab\xC3", {}, 2},
    {"three_bytes_cut_short_at_the_end", "\xE5\x80", {}, 0},
    {"four_bytes_cut_short_before_ascii",
     "\xF0\x9F\x98"
     "a",
     {},
     0},
    {"lead_followed_by_a_lead", "\xE5\xE5\x80\x89", {}, 0},
};

class Utf8Cases : public ::testing::TestWithParam<Utf8Case>
{
};

TEST_P(Utf8Cases, DecodeAndSplitAgreeOnValuesOrTheOffset)
{
    const Utf8Case& c = GetParam();
    if (!c.offset) {
        EXPECT_EQ(DecodeUtf8(c.text), c.values);
        const std::vector<TextChar> chars = SplitUtf8(c.text);
        // An ASSERT, because the loop indexes values by the positions of chars.
        ASSERT_EQ(chars.size(), c.values.size());
        std::string joined;
        for (std::size_t k = 0; k < chars.size(); ++k) {
            EXPECT_EQ(chars[k].Value, c.values[k]) << "character " << k;
            // Each piece decoded on its own must fill its whole length, and encoding its value
            // must give the same bytes back.
            EXPECT_EQ(DecodeUtf8Char(chars[k].Bytes)->Length, chars[k].Bytes.size());
            EXPECT_EQ(EncodeUtf8(chars[k].Value), chars[k].Bytes) << "character " << k;
            joined += chars[k].Bytes;
        }
        EXPECT_EQ(joined, c.text) << "the pieces are the text";
        return;
    }
    // Reaching ADD_FAILURE means nothing was thrown. SplitUtf8 has its own try block, as the first
    // throw would otherwise skip it.
    try {
        (void)DecodeUtf8(c.text);
        ADD_FAILURE() << "DecodeUtf8 accepted it";
    } catch (const Utf8Error& e) {
        EXPECT_EQ(e.Offset(), *c.offset);
        EXPECT_NE(std::string(e.what()).find("byte offset " + std::to_string(*c.offset)),
                  std::string::npos)
            << e.what();
    }
    try {
        (void)SplitUtf8(c.text);
        ADD_FAILURE() << "SplitUtf8 accepted it";
    } catch (const Utf8Error& e) {
        EXPECT_EQ(e.Offset(), *c.offset);
    }
    // The single-character decoder refuses the same spot by an empty optional instead of an
    // exception.
    EXPECT_FALSE(DecodeUtf8Char(std::string_view(c.text).substr(*c.offset)));
}

INSTANTIATE_TEST_SUITE_P(Utf8, Utf8Cases, ::testing::ValuesIn(utf8Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every two-byte sequence: exactly those that the shortest-form rule allows decode, to the
// value the bits give.
TEST(DecodeUtf8Char, EveryLeadAndSecondByte)
{
    // Leads start at 0x80, as an ASCII byte would decode alone with length 1. The counters are int
    // so that they can pass 0xFF and end the loop.
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int second = 0; second <= 0xFF; ++second) {
            const std::string text = {static_cast<char>(lead), static_cast<char>(second)};
            const auto c = DecodeUtf8Char(text);
            // C0 and C1 are left out because their values fit in one byte: C1 BF would give 0x7F.
            // Leads from E0 up need more than two bytes.
            const bool wellFormed =
                lead >= 0xC2 && lead <= 0xDF && second >= 0x80 && second <= 0xBF;
            ASSERT_EQ(c.has_value(), wellFormed) << std::hex << lead << " " << second;
            if (c) {
                EXPECT_EQ(c->Length, 2u);
                // Five bits come from the lead and six from the second byte: C3 A9 gives 3 << 6 |
                // 0x29 = 0xE9.
                EXPECT_EQ(c->Value, static_cast<char32_t>(((lead & 0x1F) << 6) | (second & 0x3F)));
            }
        }
    }
}

// glibc's UTF-8 decoder is strict too: it reads the first character of each sequence of two to
// four bytes around every boundary of the rules (second to fourth bytes from 0x70 to 0xC7, which
// hold 0x7F/0x80, 0x8F/0x90, 0x9F/0xA0 and 0xBF/0xC0) as DecodeUtf8Char does, or refuses it.
TEST(DecodeUtf8Char, AgreesWithIconvAroundEveryBoundary)
{
    // The target encoding comes first. Naming the byte order keeps iconv from writing a byte order
    // mark, which would fill the one unit read below.
    const iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    const auto iconvFirst = [cd](std::string text) -> std::optional<Utf8Char> {
        // A call with null buffers puts the descriptor back in its initial state, so that no
        // sequence affects the next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = text.data();
        std::size_t inLeft = text.size();
        unsigned char unit[4];
        char* out = reinterpret_cast<char*>(unit);
        // Room for a single UTF-32 unit makes iconv stop after the first character. With more
        // input left it then reports an error even on success, so the result is ignored and
        // outLeft tells whether a character was written.
        std::size_t outLeft = sizeof unit;
        iconv(cd, &in, &inLeft, &out, &outLeft);
        if (outLeft != 0)
            return std::nullopt;
        // The unit is put together from its lowest byte up, and the distance that iconv moved the
        // input pointer is the character's length in bytes.
        return Utf8Char{
            static_cast<char32_t>(unit[0] | unit[1] << 8 | unit[2] << 16 | unit[3] << 24),
            static_cast<std::size_t>(in - text.data())};
    };
    std::size_t checked = 0;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int second = 0x70; second <= 0xC7; ++second) {
            for (int third = 0x70; third <= 0xC7; ++third) {
                // An ASCII letter, then the bytes on both sides of each end of the continuation
                // range 80 to BF.
                for (const int fourth : {0x41, 0x7F, 0x80, 0xBF, 0xC0}) {
                    const std::string text = {static_cast<char>(lead), static_cast<char>(second),
                                              static_cast<char>(third), static_cast<char>(fourth)};
                    const auto ours = DecodeUtf8Char(text);
                    const auto theirs = iconvFirst(text);
                    // With both known to hold a value or both empty, checking ours alone is enough
                    // before theirs is read.
                    ASSERT_EQ(ours.has_value(), theirs.has_value())
                        << std::hex << lead << " " << second << " " << third << " " << fourth;
                    if (ours) {
                        ASSERT_EQ(ours->Value, theirs->Value) << std::hex << lead;
                        ASSERT_EQ(ours->Length, theirs->Length) << std::hex << lead;
                    }
                    ++checked;
                }
            }
        }
    }
    iconv_close(cd);
    // 128 leads, 88 values each for the second and third bytes and 5 for the fourth make 4,956,160
    // sequences, which shows that no loop was cut short.
    EXPECT_EQ(checked, 128u * 88 * 88 * 5);
}

TEST(EncodeUtf8, GivesNothingForWhatIsNoScalarValue)
{
    // The two ends of the surrogate range, the first value past 10FFFF and the largest char32_t.
    // Zero is a scalar value and gives one NUL byte, not an empty string.
    EXPECT_EQ(EncodeUtf8(0xD800), "");
    EXPECT_EQ(EncodeUtf8(0xDFFF), "");
    EXPECT_EQ(EncodeUtf8(0x110000), "");
    EXPECT_EQ(EncodeUtf8(0xFFFFFFFF), "");
    EXPECT_EQ(EncodeUtf8(0), std::string(1, '\0'));
}

// Broken bytes anywhere (a stray continuation, an overlong form, a cut sequence at the end) are
// passed over, and the good characters around them come out in order, the text used up.
TEST(TakeWellFormedChar, PassesOverBrokenBytes)
{
    std::string_view text = "\x80倉\xC0\xAF"
                            "a\xF0\x9F\x98\x80\xE5\x80";
    std::u32string taken;
    // Each call shortens text from the front. The loop ends on an empty optional, not on a zero
    // value, so a NUL character would not stop it.
    while (const std::optional<char32_t> c = TakeWellFormedChar(text))
        taken += *c;
    EXPECT_EQ(taken, U"倉a\U0001F600");
    // The last call finds no character in the cut E5 80, yet it must still use up those two bytes.
    EXPECT_TRUE(text.empty());
}

TEST(Utf8ToAnsi, MarksEachByteOfABadSequence)
{
    // One question mark stands for each bad byte, three here, and the good character after them
    // still comes out as its two code page bytes.
    EXPECT_EQ(Utf8ToAnsi("\xE0\x80\xAF" // overlong '/'
                         "倉"),
              "???\xAD\xDC");
    EXPECT_EQ(Utf8ToAnsi("\xED\xA0\x80"), "???"); // a surrogate
    EXPECT_EQ(Utf8ToAnsi("\xF4\x90\x80\x80"), "????");
}

} // namespace
} // namespace pelvoro

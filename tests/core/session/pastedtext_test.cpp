// SPDX-License-Identifier: MIT
// What a text pasted or dropped into the input does: letters are typed, a character the lists
// show puts its code in the input, one they lack is named; of a long text the first
// PasteLimit characters, counted as characters whatever their size, are read.
#include "core/session/searchsession.h"

#include "core/base/charclass.h"
#include "core/base/utf8.h"
#include "support/shippedfiles.h"

#include <gtest/gtest.h>

#include <string>

namespace pelvoro
{
namespace
{

// Runs two tables of named cases through GoogleTest. A paste case opens a session over the shipped
// data, searches for the typed input so that the session holds it, pastes the text and compares
// the returned action with the row. A blank case asks IsBlankOrControl about one code point, the
// question behind skipping blanks in a paste. One plain test points the session at a details path
// that does not exist, to see when a paste first needs that file.
struct PasteCase {
    const char* name;
    SearchSettings settings;
    std::string typed; // the input before the paste
    std::u32string text;
    PasteKind kind;
    std::string input;      // Letters and Found: what the input is to hold
    char32_t character = 0; // HongKong and Missing: the character a hint names
    std::string code = {};  // HongKong and OtherSet: its code
    bool punctuation = {};  // OtherSet: the punctuation set lists it
};

// GoogleTest prints a failing parameter through this operator; without it the report would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const PasteCase& c)
{
    return os << c.name;
}

// Gives n copies of c with after behind them, one element per character. Repeated(U'1', PasteLimit
// - 1, U"x") puts x in the last place that is read, while PasteLimit copies push what follows just
// out of reach.
std::u32string Repeated(char32_t c, std::size_t n, std::u32string_view after)
{
    return std::u32string(n, c) + std::u32string(after);
}

// The rows below copy these settings, so they have to be defined above the table.
const SearchSettings Hkscs{.Set = CharacterSet::Hkscs};
const SearchSettings Cangjie5{.Version = CodeVersion::Cangjie5};
const SearchSettings All{.Set = CharacterSet::All};
const SearchSettings Punctuation{.Punctuation = true};

// Row names become test names, so they must be unique and hold only letters, digits and
// underscores. Letters join the typed input up to five: AB and abc give ABABC. A character found
// replaces it: for 嘅倉作 over AB, 嘅 is passed over without Hkscs and 倉 gives OIAR alone. Kinds that
// put nothing in the input expect an empty Input, even with AB typed.
const PasteCase pasteCases[] = {
    {"letters_are_typed_after_the_input", {}, "AB", U"c", PasteKind::Letters, "ABC"},
    {"letters_win_over_characters", {}, "AB", U"abc倉", PasteKind::Letters, "ABABC"},
    {"letters_beyond_the_fifth_are_not_taken", {}, "", U"abcdefg", PasteKind::Letters, "ABCDE"},
    {"z_is_no_code_letter", {}, "", U"z倉", PasteKind::Found, "OIAR"},
    {"a_fullwidth_letter_is_no_code_letter", {}, "", U"ａ倉", PasteKind::Found, "OIAR"},
    {"the_first_character_of_the_table_wins", {}, "AB", U"嘅倉作", PasteKind::Found, "OIAR"},
    {"a_table_character_in_cangjie5", Cangjie5, "", U"作", PasteKind::Found, "OOS"},
    {"a_hong_kong_character_with_hkscs", Hkscs, "", U"嘅", PasteKind::Found, "RAIU"},
    {"a_hong_kong_character_without_hkscs", {}, "", U"嘅", PasteKind::HongKong, "", U'嘅', "RAIU"},
    {"the_first_character_the_lists_lack_is_named", {}, "", U" 1嘅", PasteKind::Missing, "", U'1'},
    {"a_character_no_file_knows", Hkscs, "", U"😀", PasteKind::Missing, "", U'😀'},
    {"an_extension_character_names_every_chinese_character",
     {},
     "",
     U"𠮷",
     PasteKind::OtherSet,
     "",
     U'𠮷',
     "GR"},
    {"a_punctuation_mark_names_the_punctuation", All, "", U"，", PasteKind::OtherSet, "", U'，',
     "ZXAB", true},
    {"an_extension_character_with_every_chinese_character", All, "", U"𠮷", PasteKind::Found, "GR"},
    {"a_punctuation_mark_with_the_punctuation", Punctuation, "", U"，", PasteKind::Found, "ZXAB"},
    {"z_is_a_letter_with_the_punctuation", Punctuation, "", U"z倉", PasteKind::Letters, "Z"},
    {"zhuyin_is_in_no_set", All, "", U"ㄅ", PasteKind::Missing, "", U'ㄅ'},
    {"blanks_controls_and_format_characters_are_no_characters",
     {},
     "AB",
     U" \n\t\u00A0\u3000\u200B\u2028\u00AD\uFEFF",
     PasteKind::NothingIn,
     ""},
    {"nothing_at_all", {}, "AB", U"", PasteKind::NothingIn, ""},
    {"a_letter_after_999998_characters_beyond_the_bmp_is_found",
     {},
     "",
     Repeated(U'\U0001F600', PasteLimit - 2, U"ab"),
     PasteKind::Letters,
     "AB"},
    {"a_letter_after_the_limit_is_not_looked_for",
     {},
     "",
     Repeated(U'\U0001F600', PasteLimit, U"ab"),
     PasteKind::Missing,
     "",
     U'\U0001F600'},
    {"a_letter_at_the_limit_is_found",
     {},
     "AB",
     Repeated(U'1', PasteLimit - 1, U"x"),
     PasteKind::Letters,
     "ABX"},
};

class Pastes : public testing::TestWithParam<PasteCase>
{
};

TEST_P(Pastes, DoWhatTheTextAsks)
{
    const PasteCase& c = GetParam();
    test::ShippedSession shipped;
    SearchSession& session = *shipped.session;
    // Paste is not handed the current input, so this search has to come first: it is where the AB
    // that pasted letters are added to comes from.
    session.Search(CodeText(c.typed), c.settings);
    const SearchSession::PasteAction paste = session.Paste(c.text, c.settings);
    EXPECT_EQ(paste.Kind, c.kind);
    EXPECT_EQ(paste.Input, c.input);
    // Other kinds leave these columns at their defaults, which are not expectations. A Missing row
    // leaves code empty on purpose, so the comparison also demands that no code is reported.
    if (c.kind == PasteKind::HongKong || c.kind == PasteKind::Missing ||
        c.kind == PasteKind::OtherSet) {
        EXPECT_EQ(paste.Character, c.character);
        EXPECT_EQ(paste.Code.View(), c.code);
    }
    // Tells apart the two ways of being in another set: 𠮷 expects false, the fullwidth comma true.
    if (c.kind == PasteKind::OtherSet) {
        EXPECT_EQ(paste.Other.Punctuation, c.punctuation);
    }
}

// The prefix names this suite Session/Pastes, which keeps it apart from the plain Pastes suite of
// the next test.
INSTANTIATE_TEST_SUITE_P(Session, Pastes, testing::ValuesIn(pasteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A table character's code needs no details file: a paste reads none for it.
TEST(Pastes, ReadNoDetailsFileForATableCharacter)
{
    test::ShippedSession shipped({PELVORO_TABLE, "/nonexistent/characters.tsv"});
    EXPECT_EQ(shipped.session->Paste(U"倉", {}).Input, "OIAR");
    // Has to stand before the next paste, which does need the details and so records the failure.
    EXPECT_EQ(shipped.data->DetailsFailure(), nullptr);
    // With the shipped details this character is HongKong under the same settings; when they
    // cannot be read it is reported as Missing.
    EXPECT_EQ(shipped.session->Paste(U"嘅", {}).Kind, PasteKind::Missing);
    EXPECT_NE(shipped.data->DetailsFailure(), nullptr);
}

struct BlankCase {
    const char* name;
    char32_t c;
    bool blank;
};

std::ostream& operator<<(std::ostream& os, const BlankCase& c)
{
    return os << c.name;
}

// Neighbouring values pin the edges: tilde (0x7E) is a character and 0x7F is not, 0xE007F is blank
// and 0xE0080 is not.
const BlankCase blankCases[] = {
    {"nul", 0, true},
    {"blank", U' ', true},
    {"delete", 0x7F, true},
    {"no_break_space", 0xA0, true},
    {"soft_hyphen", 0xAD, true},
    {"ideographic_space", 0x3000, true},
    {"zero_width_space", 0x200B, true},
    {"byte_order_mark", 0xFEFF, true},
    {"the_last_tag", 0xE007F, true},
    {"a_letter", U'a', false},
    {"tilde", U'~', false},
    {"a_chinese_character", U'倉', false},
    {"beyond_the_last_tag", 0xE0080, false},
    {"the_last_code_point", 0x10FFFF, false},
};

class Blanks : public testing::TestWithParam<BlankCase>
{
};

TEST_P(Blanks, AreNoCharacters)
{
    EXPECT_EQ(IsBlankOrControl(GetParam().c), GetParam().blank);
}

INSTANTIATE_TEST_SUITE_P(Characters, Blanks, testing::ValuesIn(blankCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

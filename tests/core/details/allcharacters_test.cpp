// SPDX-License-Identifier: MIT
#include "core/details/allcharacters.h"

#include "core/files/loaderror.h"
#include "core/lookup/characterdata.h"
#include "core/lookup/lookup.h"
#include "support/detailsfixture.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

// Tests the fourteen-column list of all characters: how its rows are parsed, which set each
// character belongs to, how damaged rows are refused and when the file is read at all. The sample
// rows are joined into Good, which is parsed directly or written to a temporary folder; the
// damaged texts are mostly one sample row with one column replaced. The last tests reach the file
// through CharacterData and Lookup, where reading waits until something needs it.
const std::string Header = std::string(AllCharactersHeader) + "\n";
// A table character, a Hong Kong one, one beyond both, a punctuation mark, a symbol and a
// zhuyin letter, one of each kind of line.
const std::string Cang =
    "倉\tU+5009\tADDC\t0\tOIAR\tOIAR\t10\tcong1\tcāng\tgranary\t4\tbig5 chinese kanji\tCJK\t";
const std::string Ge =
    "嘅\tU+5605\t\t1\tRAIU RHPU\tRAIU RHPU\t12\tge3\tkǎi\t\t\thkscs chinese\tCJK\t";
// Neither a Big5 code nor the HKSCS flag, so only CharacterSet::All lists it.
const std::string Ji = "𠮷\tU+20BB7\t\t0\tGR\tGR\t6\t\t\t\t\tchinese\tCJK_Ext_B\t";
const std::string Comma =
    "，\tU+FF0C\t\t0\tZXAB\tZXAB\t\t\t\t\t\tpunctuation\tHalf_And_Full_Forms\tU+002C";
const std::string Star = "★\tU+2605\t\t0\tZXBZ\t\t\t\t\t\t\tsymbols\tMisc_Symbols\t";
const std::string Bo = "ㄅ\tU+3105\t\t0\tYYYXA\tYYYXA\t\t\t\t\t\tzhuyin\tBopomofo\t";
// Namespace-scope strings in one file are initialised in the order they stand, so the rows and
// Header must come before this.
const std::string Good =
    Header + Cang + "\n" + Ge + "\n" + Ji + "\n" + Comma + "\n" + Star + "\n" + Bo + "\n";

// The characters of a code list, in order.
std::vector<std::string> CharsOf(const CodeList& list)
{
    std::vector<std::string> chars;
    for (const CodedChar& c : list.Chars())
        chars.emplace_back(c.Character.View());
    return chars;
}

TEST(AllCharacters, ParsesEveryKindOfLine)
{
    const AllCharacters all = AllCharacters::Parse(Good);
    ASSERT_EQ(all.Records().size(), 6u);
    const AllCharRecord* comma = all.Find(U'，');
    ASSERT_NE(comma, nullptr);
    EXPECT_EQ(comma->Flags, CharFlag::Punctuation);
    EXPECT_EQ(comma->ShortCode, U',');
    EXPECT_EQ(comma->Block, "Half_And_Full_Forms");
    // An empty stroke column reads as 0.
    EXPECT_EQ(comma->Details.Strokes, 0);
    ASSERT_EQ(comma->Details.Cangjie3.size(), 1u);
    EXPECT_EQ(comma->Details.Cangjie3[0].View(), "ZXAB");
    const AllCharRecord* ge = all.Find(U'嘅');
    ASSERT_NE(ge, nullptr);
    EXPECT_TRUE(ge->Details.Hkscs);
    EXPECT_EQ(ge->Flags, CharFlag::Hkscs | CharFlag::Chinese);
    const AllCharRecord* ji = all.Find(U'𠮷');
    ASSERT_NE(ji, nullptr);
    EXPECT_FALSE(ji->Details.Hkscs);
    EXPECT_FALSE(ji->Details.Big5);
    EXPECT_EQ(all.Find(U'日'), nullptr);
}

struct SetCase {
    const char* name;
    CharacterSet set;
    bool punctuation;
    std::vector<std::string> chars; // the list, in the file's order
};

std::ostream& operator<<(std::ostream& os, const SetCase& c)
{
    return os << c.name;
}

// The sets nest: Big5 gives 倉, Hkscs adds 嘅 and All adds 𠮷. Punctuation is a separate switch that
// adds ， and ★ to the chosen set.
const SetCase setCases[] = {
    {"big5_is_the_table_characters", CharacterSet::Big5, false, {"倉"}},
    {"hkscs_adds_the_hong_kong_ones", CharacterSet::Hkscs, false, {"倉", "嘅"}},
    {"all_is_every_chinese_character", CharacterSet::All, false, {"倉", "嘅", "𠮷"}},
    {"punctuation_adds_marks_and_symbols_to_big5", CharacterSet::Big5, true, {"倉", "，", "★"}},
    {"all_with_punctuation_is_the_largest", CharacterSet::All, true, {"倉", "嘅", "𠮷", "，", "★"}},
};

class AllCharacterSets : public testing::TestWithParam<SetCase>
{
};

// Zhuyin is in no set; each set keeps the file's order, the table's characters first.
TEST_P(AllCharacterSets, ListTheirCharactersInFileOrder)
{
    const SetCase& c = GetParam();
    const AllCharacters all = AllCharacters::Parse(Good);
    // ★ has no Cangjie 5 code, yet the expected list is the same for both versions: a set depends
    // on the character and not on whether the version has a code for it.
    for (const CodeVersion version : {CodeVersion::Cangjie3, CodeVersion::Cangjie5})
        EXPECT_EQ(CharsOf(all.List(version, c.set, c.punctuation)), c.chars);
    // InCharacterSet has to agree with List record by record. Walking all of Good also covers the
    // characters left out, such as ㄅ, which no case lists.
    for (const AllCharRecord& r : all.Records()) {
        const std::string ch(r.Details.Character);
        const bool listed = std::find(c.chars.begin(), c.chars.end(), ch) != c.chars.end();
        EXPECT_EQ(InCharacterSet(r, c.set, c.punctuation), listed) << ch;
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, AllCharacterSets, testing::ValuesIn(setCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DamageCase {
    const char* name;
    std::string text;
    std::int32_t line;
    std::string says;
};

std::ostream& operator<<(std::ostream& os, const DamageCase& c)
{
    return os << c.name;
}

// Cang with column k (from 0) replaced by value.
std::string CangWith(std::size_t k, const std::string& value)
{
    return Header + Ge + "\n" + test::LineWith(Cang, k, value) + "\n";
}

const DamageCase damageCases[] = {
    {"details_header", std::string(DetailsHeader) + "\n" + Cang + "\n", 1, "first line"},
    {"no_characters", Header, 2, "lists no characters"},
    {"eleven_columns", Header + "倉\tU+5009\tADDC\t0\tOIAR\tOIAR\t10\tcong1\tcāng\tgranary\t4\n", 2,
     "11 columns, not 14"},
    {"fifteen_columns", Header + Cang + "\tmore\n", 2, "15 columns, not 14"},
    {"a_code_with_a_digit", CangWith(4, "OIA1"), 3, "Cangjie code"},
    {"a_hundred_strokes", CangWith(6, "100"), 3, "stroke count"},
    {"no_flag", CangWith(11, ""), 3, "list of flags"},
    {"an_unknown_flag", CangWith(11, "big5 korean"), 3, "list of flags"},
    {"flags_out_of_order", CangWith(11, "chinese big5"), 3, "list of flags"},
    {"a_flag_twice", CangWith(11, "big5 big5"), 3, "list of flags"},
    {"a_block_with_a_blank", CangWith(12, "CJK Ext"), 3, "Unicode block"},
    {"no_block", CangWith(12, ""), 3, "Unicode block"},
    {"a_letter_as_short_code", CangWith(13, "U+0041"), 3, "short code"},
    {"a_control_as_short_code", CangWith(13, "U+0009"), 3, "short code"},
    {"a_short_code_of_five_digits", CangWith(13, "U+0002C"), 3, "short code"},
    {"a_character_twice", Header + Cang + "\n" + Ji + "\n" + Cang + "\n", 4, "listed twice"},
    {"an_hkscs_flag_beside_big5", CangWith(3, "1"), 3, "HKSCS flag beside a Big5 code"},
};

class AllCharactersDamage : public testing::TestWithParam<DamageCase>
{
};

TEST_P(AllCharactersDamage, IsRefusedAtItsLine)
{
    const DamageCase& c = GetParam();
    try {
        AllCharacters::Parse(c.text);
        FAIL() << "parsed";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.Kind(), LoadErrorKind::BadLine);
        EXPECT_EQ(e.Line(), c.line);
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, AllCharactersDamage, testing::ValuesIn(damageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The file is read only for what needs it, and a set that needs a missing one says so once.
TEST(AllCharactersInTheData, ReadOnlyWhenASetOrAnUnknownCharacterNeedsIt)
{
    test::TempDir folder;
    const std::string table = folder.Write(DefaultTableName, test::Line("\xAD\xDC", 10, "OIAR"));
    // Cutting 倉 before its flags drops the last three of fourteen columns and leaves the eleven of
    // the details file.
    const std::string details =
        folder.Write(DefaultDetailsName, std::string(DetailsHeader) + "\n" +
                                             Cang.substr(0, Cang.rfind("\tbig5")) + "\n");
    std::vector<std::string> said;
    // The callback collects the complaints, so their number shows what was said and what stayed
    // quiet. DataFiles names only two files; the third is found under its default name once it is
    // in the folder.
    CharacterData data(DataFiles{table, details},
                       [&](DataFile file, const std::string&, const LoadError& e) {
                           said.push_back(std::to_string(static_cast<int>(file)) + e.what());
                       });
    Lookup lookup(data);
    // The table's own codes and the details file's characters read no more.
    lookup.Ask(Query::OfCode(CodeText("OIAR")), SearchSettings{});
    EXPECT_EQ(data.Summary(U'倉').Cangjie3.size(), 1u);
    EXPECT_FALSE(data.AllCharactersRead());
    // A character that neither knows looks for it quietly: it is not there.
    EXPECT_FALSE(data.Summary(U'𠮷').Known());
    // True although the file is missing: it tells that reading was tried, not that it worked.
    EXPECT_TRUE(data.AllCharactersRead());
    EXPECT_TRUE(said.empty());
    // A set that needs it says it once, and gives no answer.
    const SearchSettings all{.Set = CharacterSet::All};
    // Both questions throw, as the missing file must not pass for an empty answer, but only one
    // complaint is made between them.
    EXPECT_THROW(lookup.Ask(Query::OfCode(CodeText("GR")), all), LoadError);
    EXPECT_THROW(lookup.Ask(Query::OfCode(CodeText("GR")), all), LoadError);
    EXPECT_EQ(said.size(), 1u);
    // Once it is there, both find what it holds.
    folder.Write(DefaultAllCharactersName, Good);
    data.Open(DataFiles{table, details});
    lookup.Forget();
    const Answer a = lookup.Ask(Query::OfCode(CodeText("GR")), all);
    ASSERT_EQ(a.Lists.Same.Size(), 1);
    EXPECT_EQ(a.Lists.Same[0].Character.View(), "𠮷");
    EXPECT_EQ(data.Summary(U'𠮷').Cangjie3.front().View(), "GR");
    // OtherSetOf gives settings that would list the character: All for 𠮷, punctuation for ，. The
    // result is empty when the current settings list it already or, as for ㄅ, when no set does.
    EXPECT_EQ(OtherSetOf(data, U'𠮷', SearchSettings{})->Set, CharacterSet::All);
    EXPECT_TRUE(OtherSetOf(data, U'，', SearchSettings{})->Punctuation);
    EXPECT_FALSE(OtherSetOf(data, U'，', SearchSettings{.Punctuation = true}));
    EXPECT_FALSE(OtherSetOf(data, U'ㄅ', SearchSettings{.Set = CharacterSet::All}));
}

// Z is a letter of a search under the punctuation set alone, in every engine.
TEST(AllCharactersInTheData, ZCodesAnswerWithThePunctuation)
{
    test::TempDir folder;
    const std::string table = folder.Write(DefaultTableName, test::Line("\xAD\xDC", 10, "OIAR"));
    const std::string details =
        folder.Write(DefaultDetailsName, std::string(DetailsHeader) + "\n" +
                                             Cang.substr(0, Cang.rfind("\tbig5")) + "\n");
    folder.Write(DefaultAllCharactersName, Good);
    CharacterData data(DataFiles{table, details});
    Lookup lookup(data);
    const SearchSettings punctuation{.Punctuation = true};
    // Z is refused unless the parser is told to take it, here through WithZ() or the literal true.
    EXPECT_FALSE(ParseCodeQuery("zxab"));
    const std::optional<Query> code = ParseCodeQuery("zxab", punctuation.WithZ());
    ASSERT_TRUE(code);
    for (const bool many : {false, true}) {
        if (many)
            lookup.ExpectMany();
        const Answer a = lookup.Ask(*code, punctuation);
        ASSERT_EQ(a.Lists.Same.Size(), 1) << many;
        EXPECT_EQ(a.Lists.Same[0].Character.View(), "，");
        // z* finds ZXAB and ZXBZ. A quick code is the first and last letter, so zz fits ZXBZ
        // alone; ZXAB would be zb.
        EXPECT_EQ(lookup.Ask(*ParseCodeQuery("z*", true), punctuation).Hits.Size(), 2) << many;
        EXPECT_EQ(lookup.Ask(*ParseQuickQuery("zz", true), punctuation).Hits.Size(), 1) << many;
    }
    // Without the punctuation set nothing of the file is listed.
    EXPECT_EQ(lookup.Ask(*code, SearchSettings{.Set = CharacterSet::Hkscs}).Lists.Near.Size(), 0);
}

} // namespace
} // namespace pelvoro

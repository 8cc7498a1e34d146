// SPDX-License-Identifier: MIT
#include "core/lookup/charsummary.h"

#include "core/lookup/characterdata.h"

#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pelvoro
{
namespace
{

using test::Line;

// The views own no text, so the caller must keep the codes alive until the views have been
// compared.
std::vector<std::string_view> Views(const std::vector<CodeText>& codes)
{
    std::vector<std::string_view> views;
    // Taken by reference: a view into a copy made for one turn of the loop could dangle once that
    // turn ends.
    for (const CodeText& code : codes)
        views.push_back(code.View());
    return views;
}

// One row: a character's codes in both versions, and whether they count as differing. The views
// point at string literals, which live as long as the program.
struct DiffersCase {
    const char* name;
    std::vector<std::string_view> cangjie3, cangjie5;
    bool differs;
};

// GoogleTest prints a failing parameter through this, so the message shows the row's name instead
// of its raw bytes.
std::ostream& operator<<(std::ostream& os, const DiffersCase& c)
{
    return os << c.name;
}

// The rows add up to one rule: the codes differ when both lists have a code and the first Cangjie
// 3 code is missing from the Cangjie 5 list. With {"OHS", "OOS"} against {"OOS"}, the shared OOS
// does not help, since OHS comes first. An empty list on either side gives false.
const DiffersCase differsCases[] = {
    {"same_code", {"OIAR"}, {"OIAR"}, false},
    {"table_code_not_in_cangjie5", {"OHS", "OOS"}, {"OOS"}, true},
    {"table_code_among_several", {"RAIU"}, {"RHPU", "RAIU"}, false},
    {"only_another_code_shared", {"A", "B"}, {"B"}, true},
    {"other_code", {"FUTMQ"}, {"FUTMJ"}, true},
    {"no_cangjie5_code", {"A"}, {}, false},
    {"no_cangjie3_code", {}, {"A"}, false},
};

class Cangjie5 : public ::testing::TestWithParam<DiffersCase>
{
};

TEST_P(Cangjie5, DiffersWhenTheTableCodeIsNotOne)
{
    // The range constructor builds a CodeText from each view; an empty row gives an empty vector.
    const auto codes = [](const std::vector<std::string_view>& views) {
        return std::vector<CodeText>(views.begin(), views.end());
    };
    // Both arguments have the same type, so the compiler accepts them swapped. The row with RAIU
    // against RHPU and RAIU would then give true, as RHPU is not in the other list.
    EXPECT_EQ(Cangjie5Differs(codes(GetParam().cangjie3), codes(GetParam().cangjie5)),
              GetParam().differs);
}

// GoogleTest needs parameter names that are unique and made of ASCII letters, digits and
// underscores, which the row names must keep to.
INSTANTIATE_TEST_SUITE_P(Codes, Cangjie5, ::testing::ValuesIn(differsCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Summary : public ::testing::Test
{
protected:
    Summary()
    {
        // 日 twice (A, then AA), 月 B, 明 AB
        ParseCodeTable(*table_, Line("\xA4\xE9", 4, "A") + Line("\xA4\xEB", 4, "B") +
                                    Line("\xA4\xE9", 4, "AA") + Line("\xA9\xFA", 8, "AB"));
        // Built only once the table is parsed, because the index is made from the table's entries.
        index_ = std::make_unique<CharIndex>(*table_);
        // 日 has 5 strokes here but 4 in the table, and its codes come as AA, B, A, so a result
        // shows which source it came from. 月 and 明 have no row, and 嘅 has an empty Big5 column.
        details_ = ParseDetails(std::string(DetailsHeader) +
                                "\n日\tU+65E5\tA4E9\t0\tAA B A\tA\t5\tjat6\trì\tsun\t1\n"
                                "嘅\tU+5605\t\t1\tRAIU RHPU\tRAIU RHPU\t12\tge3\tkǎi\t\t\n");
    }

    std::unique_ptr<TCodeTable> table_ = std::make_unique<TCodeTable>();
    std::unique_ptr<CharIndex> index_;
    DetailsTable details_;
};

TEST_F(Summary, TableCodesFirstThenTheDetailsOthersEachOnce)
{
    // The table gives A and AA; of the details' AA, B and A only B is new, so it goes last.
    const CharSummary s = SummariseChar(*table_, *index_, &details_, U'日');
    EXPECT_TRUE(s.InTable());
    EXPECT_EQ(s.Entries.size(), 2u);
    ASSERT_NE(s.Details, nullptr);
    EXPECT_EQ(Views(s.Cangjie3), (std::vector<std::string_view>{"A", "AA", "B"}));
    EXPECT_EQ(s.Big5, 0xA4E9);
    EXPECT_EQ(s.Strokes, 4) << "the table's strokes, not the details file's 5";
    EXPECT_FALSE(s.Cangjie5Differs);
}

TEST_F(Summary, DetailsOnly)
{
    // With no table entry, the codes keep the order of the details row and the strokes come from
    // it too.
    const CharSummary s = SummariseChar(*table_, *index_, &details_, U'嘅');
    EXPECT_FALSE(s.InTable());
    EXPECT_TRUE(s.Known());
    EXPECT_EQ(Views(s.Cangjie3), (std::vector<std::string_view>{"RAIU", "RHPU"}));
    EXPECT_FALSE(s.Big5);
    EXPECT_EQ(s.Strokes, 12);
}

TEST_F(Summary, TableOnly)
{
    // A details table without the character and no details table at all must give the same
    // summary.
    const DetailsTable* const both[] = {&details_, nullptr};
    for (const DetailsTable* details : both) {
        const CharSummary s = SummariseChar(*table_, *index_, details, U'明');
        EXPECT_EQ(s.Details, nullptr);
        EXPECT_EQ(Views(s.Cangjie3), (std::vector<std::string_view>{"AB"}));
        EXPECT_EQ(s.Big5, 0xA9FA);
        EXPECT_EQ(s.Strokes, 8);
    }
    // B is gone from the list because only the details row has it.
    const CharSummary withoutDetails = SummariseChar(*table_, *index_, nullptr, U'日');
    EXPECT_EQ(Views(withoutDetails.Cangjie3), (std::vector<std::string_view>{"A", "AA"}));
}

TEST_F(Summary, Neither)
{
    const CharSummary s = SummariseChar(*table_, *index_, &details_, U'a');
    EXPECT_FALSE(s.Known());
    EXPECT_TRUE(s.Cangjie3.empty());
    EXPECT_FALSE(s.Big5);
    EXPECT_EQ(s.Strokes, 0);
}

// A character's codes in each version, the one its typist types first first, from the table and
// the details file together.
struct VersionCodesCase {
    const char* name;
    char32_t c;
    CodeVersion version;
    // Empty when the character has no code in that version.
    std::vector<std::string_view> codes;
};

std::ostream& operator<<(std::ostream& os, const VersionCodesCase& c)
{
    return os << c.name;
}

// The details row of 嘅 lists its two codes in opposite orders for the two versions, so an answer
// taken from the wrong column fails on order alone. 明 is only in the table, and its Cangjie 3 code
// does not stand in for a Cangjie 5 one.
const VersionCodesCase versionCodesCases[] = {
    {"table_codes_first_in_cangjie3", U'日', CodeVersion::Cangjie3, {"A", "AA", "B"}},
    {"details_codes_in_cangjie5", U'日', CodeVersion::Cangjie5, {"A"}},
    {"hong_kong_character_in_cangjie3", U'嘅', CodeVersion::Cangjie3, {"RAIU", "RHPU"}},
    {"hong_kong_character_in_cangjie5", U'嘅', CodeVersion::Cangjie5, {"RHPU", "RAIU"}},
    {"table_only_character_in_cangjie3", U'明', CodeVersion::Cangjie3, {"AB"}},
    {"table_only_character_has_no_cangjie5", U'明', CodeVersion::Cangjie5, {}},
    {"unknown_character", U'a', CodeVersion::Cangjie3, {}},
};

// Serves both TEST_P and TEST_F tests; the TEST_F ones have no parameter and must not call
// GetParam().
class CharacterCodes : public ::testing::TestWithParam<VersionCodesCase>
{
protected:
    CharacterCodes()
    {
        table_ = folder_.Write(DefaultTableName,
                               Line("\xA4\xE9", 4, "A") + Line("\xA4\xEB", 4, "B") +
                                   Line("\xA4\xE9", 4, "AA") + Line("\xA9\xFA", 8, "AB"));
        details_ = folder_.Write(DefaultDetailsName,
                                 std::string(DetailsHeader) +
                                     "\n日\tU+65E5\tA4E9\t0\tAA B A\tA\t5\tjat6\trì\tsun\t1\n"
                                     "嘅\tU+5605\t\t1\tRAIU RHPU\tRHPU RAIU\t12\tge3\tkǎi\t\t\n");
    }

    test::TempDir folder_;
    std::string table_;
    std::string details_;
};

TEST_P(CharacterCodes, AreTheVersionsOwnFirstOneFirst)
{
    const VersionCodesCase& c = GetParam();
    CharacterData data(DataFiles{table_, details_});
    EXPECT_EQ(Views(data.Codes(c.c, c.version)), c.codes);
    // The first code must agree with the head of the list, or be empty when there is none; front()
    // on an empty vector would be undefined.
    EXPECT_EQ(data.FirstCode(c.c, c.version).View(),
              c.codes.empty() ? std::string_view() : c.codes.front());
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterCodes, ::testing::ValuesIn(versionCodesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterCodes, SetsHoldTheTableAndWithHkscsTheHongKongCharacters)
{
    // 嘅 is in the details file alone, so it belongs to Hkscs and not to Big5, while a character in
    // neither file is outside even the wider set.
    CharacterData data(DataFiles{table_, details_});
    EXPECT_TRUE(data.InSet(U'日', CharacterSet::Big5));
    EXPECT_TRUE(data.InSet(U'明', CharacterSet::Big5)) << "the table's, though details lack it";
    EXPECT_FALSE(data.InSet(U'嘅', CharacterSet::Big5));
    EXPECT_TRUE(data.InSet(U'嘅', CharacterSet::Hkscs));
    EXPECT_FALSE(data.InSet(U'a', CharacterSet::Hkscs));
}

// The first Cangjie 3 code of a table character is the table's: no details file is read for
// it, and a missing one is reported only when another question needs it.
TEST_F(CharacterCodes, TableCharactersFirstCangjie3CodeReadsNoDetails)
{
    // Declared before the data, whose callback holds a reference to it.
    int reports = 0;
    CharacterData data(DataFiles{table_, (folder_.Path() / "absent.tsv").string()},
                       [&reports](DataFile, const std::string&, const LoadError&) { ++reports; });
    // Must come before the Cangjie 5 question, which raises the count. Zero here shows that
    // neither opening the data nor this answer reported the absent file.
    EXPECT_EQ(data.FirstCode(U'日', CodeVersion::Cangjie3).View(), "A");
    EXPECT_EQ(reports, 0);
    // This answer needs the details file: the failure is reported once and the caller gets an
    // empty code, not an exception.
    EXPECT_EQ(data.FirstCode(U'日', CodeVersion::Cangjie5).View(), "");
    EXPECT_EQ(reports, 1);
}

} // namespace
} // namespace pelvoro

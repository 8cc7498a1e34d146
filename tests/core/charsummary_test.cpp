// SPDX-License-Identifier: MIT
#include "lookup/charsummary.h"

#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pelvoro
{
namespace
{

using test::Line;

// Checks how a character's summary is put together from the code table, its index and an optional
// details table, and when its two Cangjie versions count as different. The comparison runs on bare
// code lists, one pair per parameter, while the Summary tests share a fixture whose characters
// stand in both sources, in the table alone or in the details alone. Both halves meet in the
// summary's Cangjie5Differs flag.
std::vector<std::string_view> Views(const std::vector<CodeText>& codes)
{
    std::vector<std::string_view> views;
    for (const CodeText& code : codes)
        views.push_back(code.View());
    return views;
}

struct DiffersCase {
    const char* name;
    std::vector<std::string_view> cangjie3, cangjie5;
    bool differs;
};

// GoogleTest prints the parameter with this when a case fails; without it the message would show
// raw bytes.
std::ostream& operator<<(std::ostream& os, const DiffersCase& c)
{
    return os << c.name;
}

// The first Cangjie 3 code decides: the result is true when it is missing from the Cangjie 5 list,
// even if a later code is shared, as with A, B against B. An empty list on either side gives
// false.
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
    const auto codes = [](const std::vector<std::string_view>& views) {
        return std::vector<CodeText>(views.begin(), views.end());
    };
    EXPECT_EQ(Cangjie5Differs(codes(GetParam().cangjie3), codes(GetParam().cangjie5)),
              GetParam().differs);
}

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
        // The table has to be filled before the index is built from it.
        index_ = std::make_unique<CharIndex>(*table_);
        // The details give 日 5 strokes where the table has 4, and one more code, B.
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
    const CharSummary s = SummariseChar(*table_, *index_, &details_, U'日');
    EXPECT_TRUE(s.InTable());
    EXPECT_EQ(s.Entries.size(), 2u);
    ASSERT_NE(s.Details, nullptr);
    // The table gives A and AA; of the details' AA, B and A only B is new, so it goes last.
    EXPECT_EQ(Views(s.Cangjie3), (std::vector<std::string_view>{"A", "AA", "B"}));
    EXPECT_EQ(s.Big5, 0xA4E9);
    EXPECT_EQ(s.Strokes, 4) << "the table's strokes, not the details file's 5";
    EXPECT_FALSE(s.Cangjie5Differs);
}

TEST_F(Summary, DetailsOnly)
{
    const CharSummary s = SummariseChar(*table_, *index_, &details_, U'嘅');
    EXPECT_FALSE(s.InTable());
    EXPECT_TRUE(s.Known());
    EXPECT_EQ(Views(s.Cangjie3), (std::vector<std::string_view>{"RAIU", "RHPU"}));
    EXPECT_FALSE(s.Big5);
    EXPECT_EQ(s.Strokes, 12);
}

TEST_F(Summary, TableOnly)
{
    const DetailsTable* const both[] = {&details_, nullptr};
    for (const DetailsTable* details : both) {
        const CharSummary s = SummariseChar(*table_, *index_, details, U'明');
        EXPECT_EQ(s.Details, nullptr);
        EXPECT_EQ(Views(s.Cangjie3), (std::vector<std::string_view>{"AB"}));
        EXPECT_EQ(s.Big5, 0xA9FA);
        EXPECT_EQ(s.Strokes, 8);
    }
    // With no details table B drops out and the table's two codes remain.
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

} // namespace
} // namespace pelvoro

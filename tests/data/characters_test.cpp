// SPDX-License-Identifier: MIT
// The shipped details file, loaded by the core, against the shipped table and the sources.
#include "core/base/codeletters.h"
#include "core/base/radicals.h"
#include "core/details/details.h"
#include "core/table/codepage.h"
#include "core/table/codetable.h"
#include "support/casename.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

// Loads the shipped details and table into objects shared by a suite, then compares them record by
// record. The first 13051 records must follow the table's order and agree with it in character,
// Big5 code, first Cangjie 3 code and strokes. The 4548 records after them must be Hong Kong
// characters in rising code point order. Selected characters are also checked field by field
// against values written out here, and two duplicate code points must be absent. A load that fails
// is remembered and reported before each test body.
constexpr std::size_t TableCount = 13051;
// Characters that libcangjie marks as HKSCS and not Big5.
constexpr std::size_t HkscsOnlyCount = 4548;

class ShippedDetails : public testing::Test
{
protected:
    // GoogleTest calls this once for each suite that uses the fixture. KnownRecords inherits it
    // and is a suite of its own, so it loads both files again.
    static void SetUpTestSuite()
    {
        try {
            details_ = std::make_unique<DetailsTable>(LoadDetails(PELVORO_DETAILS));
            table_ = std::make_unique<TCodeTable>();
            LoadCodeTable(*table_, PELVORO_TABLE);
        } catch (const LoadError& e) {
            // Keeps the error as text for SetUp to report, so that each test of the suite names
            // the load failure and its line.
            loadError_ = std::string(e.what()) + " (line " + std::to_string(e.Line()) + ")";
        }
    }
    static void TearDownTestSuite()
    {
        details_.reset();
        table_.reset();
    }

    // A fatal failure in SetUp keeps the test body from running. This is what lets Details() and
    // Table() dereference their pointers without a check, as the pointers may be null after a
    // failed load.
    void SetUp() override { ASSERT_EQ(loadError_, "") << "loading " << PELVORO_DETAILS; }

    static const DetailsTable& Details() { return *details_; }
    static const TCodeTable& Table() { return *table_; }

private:
    // Static because GoogleTest creates a new fixture object for each test, while the loaded data
    // must last for the whole suite.
    static inline std::unique_ptr<DetailsTable> details_;
    static inline std::unique_ptr<TCodeTable> table_;
    static inline std::string loadError_;
};

std::vector<std::string> Codes(std::span<const CodeText> codes)
{
    std::vector<std::string> out;
    for (const CodeText& c : codes)
        out.emplace_back(c.View());
    return out;
}

// UTF-8 of a scalar value, written out here so that the file's two columns are checked
// against each other independently of the core.
std::string Utf8(char32_t c)
{
    std::string s;
    const auto add = [&](unsigned v) { s += static_cast<char>(v); };
    if (c < 0x80) {
        add(c);
    } else if (c < 0x800) {
        add(0xC0 | c >> 6), add(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Shifts bind tighter than & and |, so no more parentheses are needed. U+5009 gives 0xE0 |
        // 5, 0x80 | 0 and 0x80 | 9, which is E5 80 89.
        add(0xE0 | c >> 12), add(0x80 | (c >> 6 & 0x3F)), add(0x80 | (c & 0x3F));
    } else {
        add(0xF0 | c >> 18), add(0x80 | (c >> 12 & 0x3F)), add(0x80 | (c >> 6 & 0x3F)),
            add(0x80 | (c & 0x3F));
    }
    return s;
}

TEST_F(ShippedDetails, HoldsTheTableThenTheHkscsOnlyCharacters)
{
    const auto records = Details().Records();
    // The two size checks are fatal because the loop relies on them: it reads the table's entry i
    // + 1 for each of the first TableCount records.
    ASSERT_EQ(records.size(), TableCount + HkscsOnlyCount);
    ASSERT_EQ(Table().CJcount, static_cast<std::int32_t>(TableCount));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CharDetails& d = records[i];
        EXPECT_EQ(d.Character, Utf8(d.CodePoint)) << "record " << i;
        EXPECT_FALSE(d.Cangjie3.empty()) << "record " << i << " " << d.Character;
        EXPECT_FALSE(d.Cangjie5.empty()) << "record " << i << " " << d.Character;
        EXPECT_NE(d.Strokes, 0) << "record " << i << " " << d.Character;
        // Compares addresses, not contents. If two records shared a code point, Find could return
        // only one of them and the other would fail here.
        EXPECT_EQ(Details().Find(d.CodePoint), &d) << "record " << i << " " << d.Character;
        if (i < TableCount) {
            // The table's character, in the table's order, with its Big5 code, code and count.
            const TCodeEntry& e = Table().Raw[static_cast<std::int32_t>(i) + 1];
            // Joins the character's two bytes with the lead byte high: A4 and E9 become 0xA4E9.
            // The casts to unsigned char matter where char is signed, since a byte from 0x80 on
            // would otherwise widen to a negative number and spoil the upper bits.
            const auto big5 =
                static_cast<std::uint16_t>(static_cast<unsigned char>(e.Character.At(1)) << 8 |
                                           static_cast<unsigned char>(e.Character.At(2)));
            EXPECT_EQ(d.Character, ToUtf8(e.Character)) << "record " << i;
            EXPECT_EQ(d.Big5, std::optional<std::uint16_t>(big5)) << "record " << i;
            EXPECT_FALSE(d.Hkscs) << "record " << i;
            // Only the first code must be the table's; further codes may follow it, as in the
            // record of U+4F5C below.
            EXPECT_EQ(d.Cangjie3.front(), e.Code) << "record " << i << " " << d.Character;
            EXPECT_EQ(d.Strokes, e.Strokes) << "record " << i << " " << d.Character;
        } else {
            EXPECT_TRUE(d.Hkscs) << "record " << i << " " << d.Character;
            EXPECT_EQ(d.Big5, std::nullopt) << "record " << i << " " << d.Character;
            // The first Hong Kong record is not compared with the one before it, which is the
            // table's last and belongs to another order.
            if (i > TableCount) {
                EXPECT_LT(records[i - 1].CodePoint, d.CodePoint) << "record " << i;
            }
        }
    }
}

struct KnownRecord {
    const char* name; // the case's name, saying why it is here
    char32_t codePoint;
    // Empty for a Hong Kong character; the test expects the Hkscs flag to be the opposite of this
    // value being present.
    std::optional<std::uint16_t> big5;
    std::vector<std::string> cangjie3;
    std::vector<std::string> cangjie5;
    std::string radicals; // of the first Cangjie 3 code
    // The first and last letters of the first Cangjie 3 code: OIAR gives OR, and the two-letter MU
    // stays MU.
    std::string quick;
    int strokes;
    std::string jyutping;
    std::string mandarin;
    int grade;
};

void PrintTo(const KnownRecord& k, std::ostream* os)
{
    *os << k.name;
}

class KnownRecords : public ShippedDetails, public testing::WithParamInterface<KnownRecord>
{
};

TEST_P(KnownRecords, CarryTheirSourcesValues)
{
    const KnownRecord& k = GetParam();
    const CharDetails* d = Details().Find(k.codePoint);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Big5, k.big5);
    EXPECT_EQ(d->Hkscs, !k.big5);
    EXPECT_EQ(Codes(d->Cangjie3), k.cangjie3);
    EXPECT_EQ(Codes(d->Cangjie5), k.cangjie5);
    EXPECT_EQ(CodeRadicals(d->Cangjie3.front().View()), k.radicals);
    EXPECT_EQ(QuickCode(d->Cangjie3.front().View()).View(), k.quick);
    EXPECT_EQ(d->Strokes, k.strokes);
    EXPECT_EQ(d->Jyutping, k.jyutping);
    EXPECT_EQ(d->Mandarin, k.mandarin);
    EXPECT_EQ(d->Grade, k.grade);
}

// Checked against libcangjie's database (Debian 12) and Unihan 15.0.
const KnownRecord knownRecords[] = {
    {"cang is in Big5 with one code",
     U'\u5009',
     0xADDC,
     {"OIAR"},
     {"OIAR"},
     "人戈日口",
     "OR",
     10,
     "cong1",
     "cāng",
     4},
    // The table's code OHS first, then libcangjie's other one; Cangjie 5 has only OOS.
    {"zuo has another code in Cangjie 5",
     U'\u4F5C',
     0xA740,
     {"OHS", "OOS"},
     {"OOS"},
     "人竹尸",
     "OS",
     7,
     "zok3",
     "zuò",
     1},
    {"ge is a Hong Kong character",
     U'\u5605',
     std::nullopt,
     {"RAIU", "RHPU"},
     {"RAIU", "RHPU"},
     "口日戈山",
     "RU",
     12,
     "ge3",
     "kǎi",
     0},
    {"zo is a Hong Kong character",
     U'\u5497',
     std::nullopt,
     {"RKM"},
     {"RKM"},
     "口大一",
     "RM",
     8,
     "zo2",
     "zuo",
     0},
    {"a character beyond the BMP",
     U'\U0002A6A9',
     std::nullopt,
     {"RNXU"},
     {"RHXU", "RNXU"},
     "口弓難山",
     "RU",
     19,
     "gwi1",
     "",
     0},
    {"wu of two Big5 places is kept once",
     U'\u5140',
     0xA461,
     {"MU"},
     {"MU"},
     "一山",
     "MU",
     3,
     "ngat6",
     "wù",
     0},
};

INSTANTIATE_TEST_SUITE_P(Shipped, KnownRecords, testing::ValuesIn(knownRecords),
                         test::SentenceName<KnownRecord>);

TEST_F(ShippedDetails, CompatibilityTwinsAreLeftOut)
{
    // Big5 holds 兀 and 嗀 a second time as U+FA0C and U+FA0D; the file has each once.
    EXPECT_EQ(Details().Find(U'\uFA0C'), nullptr);
    EXPECT_EQ(Details().Find(U'\uFA0D'), nullptr);
    // Fatal because the next line dereferences the result. This is the form of 嗀 that is kept; the
    // one kept for 兀, U+5140, is among the known records.
    ASSERT_NE(Details().Find(U'\u55C0'), nullptr);
    EXPECT_EQ(Details().Find(U'\u55C0')->Big5, std::optional<std::uint16_t>(0xDCD1));
}

} // namespace
} // namespace pelvoro

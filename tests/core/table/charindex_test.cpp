// SPDX-License-Identifier: MIT
#include "core/base/utf8.h"
#include "core/table/charindex.h"
#include "core/table/codepage.h"

#include "support/casename.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

using test::Line;

std::vector<std::int32_t> Found(const CharIndex& index, char32_t c)
{
    const std::span<const std::int32_t> found = index.Lookup(c);
    return {found.begin(), found.end()};
}

std::unique_ptr<TCodeTable> Parse(const std::string& bytes)
{
    auto table = std::make_unique<TCodeTable>();
    ParseCodeTable(*table, bytes);
    return table;
}

// A table and the entries the index lists for 日, 月 and 明. A table in the order of its
// characters' bytes, as the shipped one is, is indexed without a sort; any other is sorted.
struct OrderCase {
    const char* name;
    std::string table;
    std::vector<std::int32_t> sun, moon, bright;
};

std::ostream& operator<<(std::ostream& os, const OrderCase& c)
{
    return os << c.name;
}

const std::string Sun = "\xA4\xE9", Moon = "\xA4\xEB", Bright = "\xA9\xFA";

const OrderCase orderCases[] = {
    {"out of byte order, a character three times",
     Line(Sun, 4, "A") + Line(Moon, 4, "B") + Line(Sun, 4, "AA") + Line(Bright, 8, "AB") +
         Line(Sun, 4, "AAA"),
     {1, 3, 5},
     {2},
     {4}},
    {"in byte order, each character once",
     Line(Sun, 4, "A") + Line(Moon, 4, "B") + Line(Bright, 8, "AB"),
     {1},
     {2},
     {3}},
    {"in byte order, a character three times",
     Line(Sun, 4, "A") + Line(Sun, 4, "AA") + Line(Sun, 4, "AAA") + Line(Moon, 4, "B") +
         Line(Bright, 8, "AB"),
     {1, 2, 3},
     {4},
     {5}},
    {"in byte order but for the last",
     Line(Moon, 4, "B") + Line(Bright, 8, "AB") + Line(Sun, 4, "A"),
     {3},
     {1},
     {2}},
    {"in reverse byte order",
     Line(Bright, 8, "AB") + Line(Moon, 4, "B") + Line(Sun, 4, "A"),
     {3},
     {2},
     {1}},
};

class TableOrders : public testing::TestWithParam<OrderCase>
{
};

TEST_P(TableOrders, ListEveryEntryOfACharacterInTableOrder)
{
    const OrderCase& c = GetParam();
    const auto table = Parse(c.table);
    const CharIndex index(*table);
    EXPECT_EQ(Found(index, U'日'), c.sun);
    EXPECT_EQ(Found(index, U'月'), c.moon);
    EXPECT_EQ(Found(index, U'明'), c.bright);
    EXPECT_TRUE(Found(index, U'倉').empty()) << "a Big5 character the table lacks";
    EXPECT_TRUE(Found(index, U'😀').empty()) << "a character Big5 lacks";
    EXPECT_TRUE(Found(index, U'嘅').empty()) << "a Hong Kong character Big5 lacks";
    EXPECT_TRUE(Found(index, U'A').empty());
}

INSTANTIATE_TEST_SUITE_P(CharIndex, TableOrders, testing::ValuesIn(orderCases),
                         test::SentenceName<OrderCase>);

TEST(CharIndex, AnEmptyTableHasNoCharacter)
{
    TCodeTable table;
    const CharIndex index(table);
    EXPECT_TRUE(Found(index, U'日').empty());
    EXPECT_TRUE(Found(index, 0).empty());
}

// The index lists an entry under c exactly when a typed c, converted to the code page and cut
// to two bytes, is the entry's character and converts back to c: checked one entry at a time
// over characters that are no single Big5 character (ASCII, halves, bytes that start nothing,
// two characters in two bytes, one that shows as another's character) beside ones that are.
TEST(CharIndex, AgreesWithTheRoundTripOfEachEntry)
{
    const std::string odd[] = {"\xA4\xE9",
                               "A",
                               "AB",
                               "\x80",
                               "\x80"
                               "A",
                               "\xA4",
                               "\xA4"
                               "0",
                               "\xFF\xA4",
                               "\xC9\x4A",
                               "\xA4\x61",
                               "\xF9\xF9",
                               "\xA1\x40",
                               "\r",
                               std::string("\0", 1),
                               "\xFE\xFE",
                               "\x81\x40",
                               "\xC6\xA1",
                               "\xA3\xE1",
                               "\xA4\xE9",
                               "\xA2\xA4"};
    auto table = std::make_unique<TCodeTable>();
    for (const std::string& c : odd) {
        TCodeEntry& e = table->Raw[++table->CJcount];
        e.Character = CharText(c);
        e.Code = CodeText("A");
    }
    // A character can only come from a file split at line feeds, but a table made in memory may
    // hold one.
    table->Raw[++table->CJcount].Character = CharText("\n");
    const CharIndex index(*table);

    std::vector<std::vector<std::int32_t>> expected(static_cast<std::size_t>(table->CJcount) + 1);
    for (std::int32_t i = 1; i <= table->CJcount; ++i) {
        const std::string shown = AnsiToUtf8(table->Raw[i].Character.View());
        const auto c = DecodeUtf8Char(shown);
        const bool one = c && c->Length == shown.size();
        std::vector<std::int32_t> byHand;
        for (std::int32_t j = 1; one && j <= table->CJcount; ++j) {
            const CharText wanted = ShortFromUtf8<2>(shown);
            if (ToUtf8(wanted) == shown && table->Raw[j].Character == wanted)
                byHand.push_back(j);
        }
        EXPECT_EQ(one ? Found(index, c->Value) : std::vector<std::int32_t>{}, byHand)
            << "entry " << i;
    }
    EXPECT_EQ(Found(index, U'日'), (std::vector<std::int32_t>{1, 19}));
    // F9F9 and A2A4 both show as U+2550; only A2A4 is what a typed U+2550 is stored as.
    EXPECT_EQ(Found(index, U'\u2550'), (std::vector<std::int32_t>{20}));
    EXPECT_EQ(Found(index, U'\n'), (std::vector<std::int32_t>{21}));
    EXPECT_TRUE(Found(index, U'\uFFFD').empty()) << "a broken character is no replacement";
    EXPECT_TRUE(Found(index, 0xD800).empty()) << "a surrogate is no character";
    EXPECT_TRUE(Found(index, 0x110000).empty());
}

} // namespace
} // namespace pelvoro

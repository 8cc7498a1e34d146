// SPDX-License-Identifier: MIT
#include "core/practice/worksheet.h"

#include "support/casename.h"
#include "support/detailsfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

using test::Cang;
using test::Ge;
using test::Gwi;
using test::Header;

// 作 has two Cangjie 3 codes and a Cangjie 5 code of its own.
const std::string Zuo = "作\tU+4F5C\tA740\t0\tOHS OOS\tOOS\t7\tzok3\tzuò\tmake\t2";

// The rows are parsed on the first call and shared by the tests after that. Waiting until a test
// calls it also means that Zuo, a string built at start-up, is ready when it is joined in.
const DetailsTable& Details()
{
    static const DetailsTable details =
        ParseDetails(Header + Cang + "\n" + Ge + "\n" + Gwi + "\n" + Zuo + "\n");
    return details;
}

// Writes a sheet as one line of text: character, code and radicals, then " +" and the code for
// each further code, then ";". With Cangjie 3, 作 comes out as "作 OHS 人竹尸 +OOS;".
std::string Items(const Worksheet& sheet)
{
    std::string out;
    for (const WorksheetItem& item : sheet.Items) {
        out += item.Character + " " + std::string(item.Code.View()) + " " + item.Radicals;
        for (const CodeText& other : item.OtherCodes)
            out += " +" + std::string(other.View());
        out += ";";
    }
    return out;
}

// Gives the reason as the number of its enumerator, so reordering that enum changes the expected
// strings. In the cases below 0 goes with letters and punctuation, 1 with a character outside the
// set and 2 with an ideograph that has no row: 嘅 (U+5605) under Big5 is "22021:1;".
std::string Skipped(const Worksheet& sheet)
{
    std::string out;
    for (const WorksheetSkipped& s : sheet.Skipped)
        out += std::to_string(static_cast<std::uint32_t>(s.CodePoint)) + ":" +
               std::to_string(static_cast<int>(s.Why)) + ";";
    return out;
}

struct TextCase {
    std::string name;
    std::string text;
    CodeVersion version;
    CharacterSet set;
    // In the form that Items() writes; empty when nothing in the text gets a box.
    std::string items;
    std::string skipped; // code point:why
    std::string title;
};

class WorksheetOfTextCases : public testing::TestWithParam<TextCase>
{
};

TEST_P(WorksheetOfTextCases, GivesItsItemsSkipsAndTitle)
{
    const TextCase& c = GetParam();
    const Worksheet sheet = WorksheetOfText(c.text, Details(), c.version, c.set);
    EXPECT_EQ(Items(sheet), c.items);
    EXPECT_EQ(Skipped(sheet), c.skipped);
    EXPECT_EQ(sheet.Title, c.title);
    EXPECT_EQ(sheet.Version, c.version);
}

// Skipped characters are listed once too: "hello" gives four entries, with a single 108 for its
// two l's. In the row with broken bytes, the blank after \xff also ends the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorksheetOfTextCases,
    testing::Values(
        TextCase{"each character once in the order of the text", "作倉作倉", CodeVersion::Cangjie3,
                 CharacterSet::Big5, "作 OHS 人竹尸 +OOS;倉 OIAR 人戈日口;", "", "「作倉作倉」"},
        TextCase{"Cangjie 5 takes the version's codes", "作", CodeVersion::Cangjie5,
                 CharacterSet::Big5, "作 OOS 人人尸;", "", "「作」"},
        TextCase{"a Hong Kong character with Big5 is skipped as outside the set", "嘅倉",
                 CodeVersion::Cangjie3, CharacterSet::Big5, "倉 OIAR 人戈日口;", "22021:1;",
                 "「嘅倉」"},
        TextCase{"with the Hong Kong set it has a box", "嘅", CodeVersion::Cangjie3,
                 CharacterSet::Hkscs, "嘅 RAIU 口日戈山 +RHPU;", "", "「嘅」"},
        TextCase{"punctuation, letters and unknown ideographs are told apart", "倉，a東",
                 CodeVersion::Cangjie3, CharacterSet::Big5, "倉 OIAR 人戈日口;",
                 "65292:0;97:0;26481:2;", "「倉，a東」"},
        TextCase{"blanks and broken bytes are passed over and do not count in the title",
                 " 倉\n\xff 作 ", CodeVersion::Cangjie3, CharacterSet::Big5,
                 "倉 OIAR 人戈日口;作 OHS 人竹尸 +OOS;", "", "「倉作」"},
        TextCase{"a text without Chinese has no items", "hello", CodeVersion::Cangjie3,
                 CharacterSet::Big5, "", "104:0;101:0;108:0;111:0;", "「hello」"}),
    test::SentenceName<TextCase>);

// The limit is eight characters. Ten are cut to the first eight plus the ellipsis, while exactly
// eight stay whole, so the ellipsis appears only when something was dropped.
TEST(WorksheetTitle, IsCutAfterItsCharactersWithAnEllipsis)
{
    EXPECT_EQ(TextTitle("天地玄黃宇宙洪荒日月"), "「天地玄黃宇宙洪荒…」");
    EXPECT_EQ(TextTitle("天地玄黃宇宙洪荒"), "「天地玄黃宇宙洪荒」");
    EXPECT_EQ(TextTitle(""), "「」");
}

// 東 (U+6771, 26481) has no row in Details(), so it is skipped without disturbing the order of its
// neighbours. The title is taken as given, without the brackets that a text's title gets.
TEST(WorksheetOfChars, KeepsTheLevelsOrderAndSkipsWhatHasNoCode)
{
    const std::vector<char32_t> chars = {U'倉', U'東', U'作'};
    const Worksheet sheet = WorksheetOfChars(chars, Details(), CodeVersion::Cangjie3, "小一");
    EXPECT_EQ(Items(sheet), "倉 OIAR 人戈日口;作 OHS 人竹尸 +OOS;");
    EXPECT_EQ(Skipped(sheet), "26481:2;");
    EXPECT_EQ(sheet.Title, "小一");
}

// The division rounds up: 28 pages of 35 hold 980 items, so the last 20 of 1000 need a 29th. No
// items still make one page.
TEST(WorksheetPageCount, FillsPagesAndKeepsOneForAnEmptySheet)
{
    EXPECT_EQ(PageCount(0, 30), 1);
    EXPECT_EQ(PageCount(1, 30), 1);
    EXPECT_EQ(PageCount(30, 30), 1);
    EXPECT_EQ(PageCount(31, 30), 2);
    EXPECT_EQ(PageCount(1000, 35), 29);
}

} // namespace
} // namespace pelvoro

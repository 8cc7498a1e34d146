// SPDX-License-Identifier: MIT
#include "core/details/details.h"

#include "core/files/loaderror.h"
#include "support/detailsfixture.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

using namespace test;

// Tests the full reading of the details file: the fields of each record, the search by code point,
// line ends, and the errors of a file that cannot be loaded. Rows come from the shared fixture and
// are joined under its header, then parsed from memory by ParseDetails or written to a temporary
// folder and read by LoadDetails. The table has to own what its records point to, as they are used
// after the source text has changed and the table has moved.
TEST(ParseDetails, ReadsEveryColumn)
{
    const DetailsTable table = ParseDetails(Header + Cang + "\n" + Ge + "\n" + Gwi + "\n");
    ASSERT_EQ(table.Records().size(), 3u);

    const CharDetails& cang = table.Records()[0];
    EXPECT_EQ(cang.CodePoint, U'\u5009');
    EXPECT_EQ(cang.Character, "倉");
    EXPECT_EQ(cang.Big5, std::optional<std::uint16_t>(0xADDC));
    EXPECT_FALSE(cang.Hkscs);
    EXPECT_EQ(Codes(cang.Cangjie3), std::vector<std::string>{"OIAR"});
    EXPECT_EQ(Codes(cang.Cangjie5), std::vector<std::string>{"OIAR"});
    EXPECT_EQ(cang.Strokes, 10);
    EXPECT_EQ(cang.Jyutping, "cong1");
    EXPECT_EQ(cang.Mandarin, "cāng");
    EXPECT_EQ(cang.Definition, "granary; berth; sea");
    EXPECT_EQ(cang.Grade, 4);

    const CharDetails& ge = table.Records()[1];
    // The empty Big5 column gives no value rather than 0, while an empty grade gives 0.
    EXPECT_EQ(ge.Big5, std::nullopt);
    EXPECT_TRUE(ge.Hkscs);
    EXPECT_EQ(Codes(ge.Cangjie3), (std::vector<std::string>{"RAIU", "RHPU"}));
    EXPECT_EQ(ge.Grade, 0);

    const CharDetails& gwi = table.Records()[2];
    // Outside the Basic Multilingual Plane, so the character takes four bytes in UTF-8.
    EXPECT_EQ(gwi.CodePoint, U'\U0002A6A9');
    EXPECT_EQ(Codes(gwi.Cangjie5), (std::vector<std::string>{"RHXU", "RNXU"}));
    EXPECT_EQ(gwi.Mandarin, "");
    EXPECT_EQ(gwi.Definition, "");
}

TEST(ParseDetails, FindsByCodePointAndSaysWhenItHasNone)
{
    // Not in code-point order, as the table's characters are in Big5 order.
    const DetailsTable table = ParseDetails(Header + Gwi + "\n" + Ge + "\n" + Cang + "\n");
    for (const char32_t c : {U'\u5009', U'\u5605', U'\U0002A6A9'}) {
        const CharDetails* d = table.Find(c);
        ASSERT_NE(d, nullptr) << "U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(d->CodePoint, c);
    }
    // The direct neighbours of U+5009 catch a search that settles for the nearest record, the two
    // extremes one that runs past the ends of the table.
    for (const char32_t c : {U'\0', U'A', U'\u5008', U'\u500A', U'\U0010FFFF'})
        EXPECT_EQ(table.Find(c), nullptr) << "U+" << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(DetailsTable().Find(U'\u5009'), nullptr);
}

TEST(ParseDetails, AcceptsCrLfAndALastLineWithoutLineEnd)
{
    const DetailsTable table =
        ParseDetails(std::string(DetailsHeader) + "\r\n" + Cang + "\r\n" + Ge);
    ASSERT_EQ(table.Records().size(), 2u);
    // The grade is the last column, so a carriage return left on the line would spoil it.
    EXPECT_EQ(table.Records()[0].Grade, 4);
    EXPECT_EQ(table.Records()[1].Definition, "sound of sighing");
}

TEST(ParseDetails, RecordsOutliveTheTextAndAMove)
{
    std::string text = Header + Cang + "\n";
    DetailsTable first = ParseDetails(text);
    // The length stays the same, so the string overwrites its buffer in place; a record still
    // pointing into it would now read x.
    text.assign(text.size(), 'x');
    const DetailsTable moved = std::move(first);
    ASSERT_EQ(moved.Records().size(), 1u);
    EXPECT_EQ(moved.Records()[0].Definition, "granary; berth; sea");
    EXPECT_EQ(Codes(moved.Find(U'\u5009')->Cangjie3), std::vector<std::string>{"OIAR"});
}

TEST(SplitList, GivesTheItemsBetweenBlanks)
{
    EXPECT_EQ(SplitList(""), std::vector<std::string_view>{});
    EXPECT_EQ(SplitList("cong1"), std::vector<std::string_view>{"cong1"});
    EXPECT_EQ(SplitList("hang4 hong4"), (std::vector<std::string_view>{"hang4", "hong4"}));
    // A run of blanks counts as one gap, and blanks at the ends give no empty items.
    EXPECT_EQ(SplitList(" a  b "), (std::vector<std::string_view>{"a", "b"}));
}

TEST(ParseDetails, ReadsTheSameAtEveryBlockEdge)
{
    for (std::size_t shift = 0; shift < 64; ++shift) {
        SCOPED_TRACE("filler of " + std::to_string(shift) + " bytes");
        const DetailsTable table =
            ParseDetails(Header + Filler(shift) + Cang + "\n" + Ge + "\n" + Gwi);
        // The filler is a record of its own, so the three rows move to places 1 to 3.
        ASSERT_EQ(table.Records().size(), 4u);
        EXPECT_EQ(table.Records()[0].Definition, std::string(shift, 'x'));
        EXPECT_EQ(table.Records()[1].Grade, 4);
        EXPECT_EQ(Codes(table.Records()[2].Cangjie3), (std::vector<std::string>{"RAIU", "RHPU"}));
        EXPECT_EQ(table.Records()[3].Jyutping, "gwi1");
        EXPECT_EQ(Codes(table.Records()[3].Cangjie5), (std::vector<std::string>{"RHXU", "RNXU"}));
    }
}

TEST(LoadDetails, ReadsAFileAsItsBytes)
{
    TempDir dir;
    const std::string path = dir.Write(DefaultDetailsName, Header + Cang + "\n" + Ge + "\n");
    const DetailsTable table = LoadDetails(path);
    ASSERT_EQ(table.Records().size(), 2u);
    EXPECT_EQ(table.Find(U'\u5605')->Jyutping, "ge3");
}

// A file that cannot be opened or read fails as the code table's does, with no line; a bad line
// of a file carries its line; an endless stream is refused.
TEST(LoadDetails, FailsWithKindMessageAndLine)
{
    TempDir dir;
    // A folder can be named like a file but not read as one, which the system reports as EISDIR.
    std::filesystem::create_directory(dir.Path() / "folder");
    const struct {
        std::string path;
        LoadErrorKind kind;
        std::string message;
        std::int32_t line;
    } cases[] = {
        {(dir.Path() / "missing.tsv").string(), LoadErrorKind::NotFound,
         "The specified file was not found", 0},
        {(dir.Path() / "folder").string(), LoadErrorKind::Io, std::strerror(EISDIR), 0},
        {dir.Write("bad.tsv", Header + Cang + "\n" + Ge + "\t\n"), LoadErrorKind::BadLine,
         "The line has 12 columns, not 11", 3},
        {"/dev/zero", LoadErrorKind::TooManyLines, "The details file is larger than 64 MiB", 0},
    };
    for (const auto& c : cases) {
        try {
            LoadDetails(c.path);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.Kind(), c.kind) << c.path;
            EXPECT_EQ(e.what(), c.message) << c.path;
            EXPECT_EQ(e.Line(), c.line) << c.path;
        }
    }
}

} // namespace
} // namespace pelvoro

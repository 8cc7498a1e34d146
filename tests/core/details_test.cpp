// SPDX-License-Identifier: MIT
#include "lookup/details.h"

#include "lookup/codetable.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

using test::TempDir;

// Tests the details-file parser, the leaner code-list parser and their file-loading forms on small
// files built from a header and three good records. Good text is parsed and compared field by
// field; damaged text comes mainly from the table badCases, whose rows state the error kind,
// message and line to expect. That table feeds the plain failure tests, the tests that push a
// damaged line through 64 byte offsets, and the comparison of the two parsers. The strings below
// must stay above badCases: namespace-scope objects in one file are initialized in order of
// definition, and its rows are built from them.
const std::string Header = std::string(DetailsHeader) + "\n";
// 倉, a table character with one code; 嘅, HKSCS only with two; 𪚩 beyond the BMP.
const std::string Cang = "倉\tU+5009\tADDC\t0\tOIAR\tOIAR\t10\tcong1\tcāng\tgranary; berth; sea\t4";
// The Big5 column is empty and the closing tab leaves an empty grade, so the line still has 11
// columns. The tests expect these as nullopt and 0.
const std::string Ge = "嘅\tU+5605\t\t1\tRAIU RHPU\tRAIU RHPU\t12\tge3\tkǎi\tsound of sighing\t";
// The three closing tabs leave Mandarin, definition and grade empty. The two code columns differ
// here, so a parser that mixed them up would be noticed.
const std::string Gwi = "𪚩\tU+2A6A9\t\t1\tRNXU\tRHXU RNXU\t19\tgwi1\t\t\t";

// Copies the codes into strings, so that a failed comparison prints readable text and one helper
// serves the records of both parsers.
std::vector<std::string> Codes(std::span<const CodeText> codes)
{
    std::vector<std::string> out;
    for (const CodeText& c : codes)
        out.emplace_back(c.View());
    return out;
}

TEST(ParseDetails, ReadsEveryColumn)
{
    const DetailsTable table = ParseDetails(Header + Cang + "\n" + Ge + "\n" + Gwi + "\n");
    // ASSERT rather than EXPECT: the indexing below would run past the end of a shorter table.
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
    EXPECT_EQ(ge.Big5, std::nullopt);
    EXPECT_TRUE(ge.Hkscs);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma between the braces.
    EXPECT_EQ(Codes(ge.Cangjie3), (std::vector<std::string>{"RAIU", "RHPU"}));
    EXPECT_EQ(ge.Grade, 0);

    const CharDetails& gwi = table.Records()[2];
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
    // The misses include both direct neighbours of U+5009, which a search that settles for the
    // nearest record would wrongly return, and both ends of the Unicode range.
    for (const char32_t c : {U'\0', U'A', U'\u5008', U'\u500A', U'\U0010FFFF'})
        EXPECT_EQ(table.Find(c), nullptr) << "U+" << std::hex << static_cast<unsigned>(c);
    // A default-constructed table has no records, and looking something up in it must still be
    // allowed.
    EXPECT_EQ(DetailsTable().Find(U'\u5009'), nullptr);
}

TEST(ParseDetails, AcceptsCrLfAndALastLineWithoutLineEnd)
{
    // Both conditions are in one text: the header and the first record end in CR LF, the last
    // record in nothing. A carriage return left on the line would end up in the grade column, as
    // "4\r" instead of "4".
    const DetailsTable table =
        ParseDetails(std::string(DetailsHeader) + "\r\n" + Cang + "\r\n" + Ge);
    ASSERT_EQ(table.Records().size(), 2u);
    EXPECT_EQ(table.Records()[0].Grade, 4);
    EXPECT_EQ(table.Records()[1].Definition, "sound of sighing");
    // A header with no lines after it is a valid, empty file, unlike an empty text, which badCases
    // expects to fail.
    EXPECT_EQ(ParseDetails(Header).Records().size(), 0u);
}

TEST(ParseDetails, RecordsOutliveTheTextAndAMove)
{
    std::string text = Header + Cang + "\n";
    DetailsTable first = ParseDetails(text);
    // Overwrites the text at its own length, so the buffer is reused and a record still pointing
    // into it would now read 'x' characters. The move that follows checks the same for the table's
    // own storage.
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
    // Leading, trailing and doubled blanks give no empty items here. The code columns are
    // stricter: badCases expects a doubled or trailing blank there to be an error.
    EXPECT_EQ(SplitList(" a  b "), (std::vector<std::string_view>{"a", "b"}));
}

struct BadCase {
    // Used unchanged as the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from the other rows. The code-list test also picks cases by it.
    const char* name;
    std::string text; // the whole file
    LoadErrorKind kind;
    std::string message;
    std::int32_t line;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const BadCase& c)
{
    return os << c.name;
}

// Cang with column k (0-based) replaced.
std::string CangWith(std::size_t k, const std::string& value)
{
    std::vector<std::string> columns;
    for (std::size_t at = 0;;) {
        const std::size_t tab = Cang.find('\t', at);
        // The last column has no tab after it. There tab is npos, and passing npos as the length
        // takes the rest of the line.
        columns.push_back(Cang.substr(at, tab == std::string::npos ? tab : tab - at));
        if (tab == std::string::npos)
            break;
        at = tab + 1;
    }
    // at() throws for a k above 10, so a mistyped column number cannot silently leave the line
    // undamaged.
    columns.at(k) = value;
    std::string line = columns[0];
    for (std::size_t i = 1; i < columns.size(); ++i)
        line += "\t" + columns[i];
    return Header + Ge + "\n" + line + "\n";
}

// Each row damages one thing and leaves the rest good, so that the error can have one cause. In
// the messages a quoted control byte or byte outside ASCII appears as U+FFFD, one for each byte:
// the single character 一 takes three bytes in UTF-8 and so shows as three marks, and 倉倉 as six.
const BadCase badCases[] = {
    {"empty_file", "", LoadErrorKind::BadLine,
     "The first line does not name the columns of a details file", 1},
    {"wrong_header", "character\tcodepoint\n" + Cang + "\n", LoadErrorKind::BadLine,
     "The first line does not name the columns of a details file", 1},
    {"too_few_columns", Header + Ge + "\n倉\tU+5009\tADDC\n", LoadErrorKind::BadLine,
     "The line has 3 columns, not 11", 3},
    {"too_many_columns", Header + Cang + "\textra\n", LoadErrorKind::BadLine,
     "The line has 12 columns, not 11", 2},
    {"blank_line", Header + Cang + "\n\n" + Ge + "\n", LoadErrorKind::BadLine,
     "The line has 1 columns, not 11", 3},
    {"empty_character", CangWith(0, ""), LoadErrorKind::BadLine, "'' is not a valid character", 3},
    {"code_point_without_prefix", CangWith(1, "5009"), LoadErrorKind::BadLine,
     "'5009' is not a valid code point", 3},
    {"code_point_lower_case", CangWith(1, "U+500a"), LoadErrorKind::BadLine,
     "'U+500a' is not a valid code point", 3},
    {"code_point_beyond_unicode", CangWith(1, "U+110000"), LoadErrorKind::BadLine,
     "'U+110000' is not a valid code point", 3},
    {"code_point_a_surrogate", CangWith(1, "U+D800"), LoadErrorKind::BadLine,
     "'U+D800' is not a valid code point", 3},
    {"big5_of_three_digits", CangWith(2, "DDC"), LoadErrorKind::BadLine,
     "'DDC' is not a valid Big5 code", 3},
    {"hkscs_flag_beside_big5", CangWith(3, "1"), LoadErrorKind::BadLine,
     "'1' is not a valid HKSCS flag beside a Big5 code", 3},
    {"code_with_z", CangWith(4, "OIAZ"), LoadErrorKind::BadLine,
     "'OIAZ' is not a valid Cangjie code", 3},
    {"code_of_six_letters", CangWith(5, "OIAR ABCDEF"), LoadErrorKind::BadLine,
     "'ABCDEF' is not a valid Cangjie code", 3},
    {"code_lower_case", CangWith(4, "oiar"), LoadErrorKind::BadLine,
     "'oiar' is not a valid Cangjie code", 3},
    {"two_blanks_between_codes", CangWith(4, "OIAR  OIA"), LoadErrorKind::BadLine,
     "'' is not a valid Cangjie code", 3},
    {"blank_after_the_last_code", CangWith(5, "OIAR "), LoadErrorKind::BadLine,
     "'' is not a valid Cangjie code", 3},
    {"damaged_last_line_without_line_end", Header + Cang + "\n" + Ge.substr(0, Ge.rfind('\t')),
     LoadErrorKind::BadLine, "The line has 10 columns, not 11", 3},
    {"strokes_not_a_number", CangWith(6, "1O"), LoadErrorKind::BadLine,
     "'1O' is not a valid stroke count", 3},
    {"strokes_zero", CangWith(6, "0"), LoadErrorKind::BadLine, "'0' is not a valid stroke count",
     3},
    {"strokes_beyond_48", CangWith(6, "49"), LoadErrorKind::BadLine,
     "'49' is not a valid stroke count", 3},
    {"grade_of_two_digits", CangWith(10, "10"), LoadErrorKind::BadLine, "'10' is not a valid grade",
     3},
    // A damaged value is shown with its control bytes replaced.
    {"control_bytes_not_shown", CangWith(6, std::string("1\x1b", 2)), LoadErrorKind::BadLine,
     "'1\xEF\xBF\xBD' is not a valid stroke count", 3},
    {"character_not_utf8", CangWith(0, "\xE0\x80\xAF"), LoadErrorKind::BadLine,
     "'\uFFFD\uFFFD\uFFFD' is not a valid character", 3},
    {"two_characters", CangWith(0, "倉倉"), LoadErrorKind::BadLine,
     "'\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD' is not a valid character", 3},
    {"character_not_its_code_point", CangWith(0, "一"), LoadErrorKind::BadLine,
     "'\uFFFD\uFFFD\uFFFD' is not a valid character for its code point", 3},
    {"jyutping_not_utf8", CangWith(7, "cong\xC1"), LoadErrorKind::BadLine,
     "'cong\uFFFD' is not a valid Jyutping reading", 3},
    {"mandarin_with_a_c1_control", CangWith(8, "c\xC2\x9Bng"), LoadErrorKind::BadLine,
     "'c\uFFFD\uFFFDng' is not a valid Mandarin reading", 3},
    {"definition_with_a_terminal_control", CangWith(9, "granary\x1b[2J"), LoadErrorKind::BadLine,
     "'granary\uFFFD[2J' is not a valid definition", 3},
    {"character_twice", Header + Cang + "\n" + Ge + "\n" + Cang + "\n", LoadErrorKind::BadLine,
     "'U+5009' is listed twice, first on line 2", 4},
};

class BadDetails : public testing::TestWithParam<BadCase>
{
};

// Checks that parsing text throws a LoadError with the kind and message of c. The line is a
// separate parameter because callers that put a filler line in front expect c.line + 1. An
// exception of another type is not caught here and fails the test through GoogleTest.
void ExpectFailure(const std::string& text, const BadCase& c, std::int32_t line)
{
    try {
        ParseDetails(text);
        ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.Kind(), c.kind);
        EXPECT_EQ(e.what(), c.message);
        EXPECT_EQ(e.Line(), line);
    }
}

// A good line of 40 + n bytes, for a character no case uses.
std::string Filler(std::size_t n)
{
    // Only the definition grows with n, so raising n by one moves everything after this line by
    // exactly one byte. U+4E00 is not the code point of Cang, Ge or Gwi, so the filler does not
    // set off the duplicate check.
    return "一\tU+4E00\tA440\t0\tM\tM\t1\tjat1\tyī\t" + std::string(n, 'x') + "\t1\n";
}

TEST_P(BadDetails, FailWithKindMessageAndLine)
{
    const BadCase& c = GetParam();
    ExpectFailure(c.text, c, c.line);
}

TEST(ParseDetails, ReadsTheSameAtEveryBlockEdge)
{
    // Sixty-four successive shifts put each byte after the filler at every offset within a 64-byte
    // block once. The values checked are spread over the records, so a tab or line end missed at a
    // block edge shows up as a wrong column or count.
    for (std::size_t shift = 0; shift < 64; ++shift) {
        SCOPED_TRACE("filler of " + std::to_string(shift) + " bytes");
        const DetailsTable table =
            ParseDetails(Header + Filler(shift) + Cang + "\n" + Ge + "\n" + Gwi);
        ASSERT_EQ(table.Records().size(), 4u);
        EXPECT_EQ(table.Records()[0].Definition, std::string(shift, 'x'));
        EXPECT_EQ(table.Records()[1].Grade, 4);
        EXPECT_EQ(Codes(table.Records()[2].Cangjie3), (std::vector<std::string>{"RAIU", "RHPU"}));
        EXPECT_EQ(table.Records()[3].Jyutping, "gwi1");
        EXPECT_EQ(Codes(table.Records()[3].Cangjie5), (std::vector<std::string>{"RHXU", "RNXU"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, BadDetails, testing::ValuesIn(badCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The cases of one damaged line that names no other line.
std::vector<BadCase> OneLineCases()
{
    std::vector<BadCase> cases;
    for (const BadCase& c : badCases)
        if (c.line >= 2 && c.message.find("on line ") == std::string::npos)
            cases.push_back(c);
    return cases;
}

class PlacedBadDetails : public testing::TestWithParam<BadCase>
{
};

// The loader finds tabs and line ends 64 bytes at a time: a damaged line must fail the same
// wherever it falls in a block.
TEST_P(PlacedBadDetails, FailTheSameAtEveryBlockEdge)
{
    const BadCase& c = GetParam();
    for (std::size_t shift = 0; shift < 64; ++shift) {
        SCOPED_TRACE("filler of " + std::to_string(shift) + " bytes");
        ExpectFailure(Header + Filler(shift) + c.text.substr(Header.size()), c, c.line + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, PlacedBadDetails, testing::ValuesIn(OneLineCases()),
                         [](const auto& info) { return std::string(info.param.name); });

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

namespace pelvoro
{
namespace
{

// The code list reads each line only up to its strokes and checks what it reads as the full
// parse does: a damage there fails the same, a damage elsewhere is not seen.
TEST(ParseCodeList, FailsAsTheFullParseOnTheColumnsItReads)
{
    // Cases that fail whichever version is asked for. A case in none of the three lists must load:
    // for example big5_of_three_digits, the code_point cases and character_twice, which the full
    // parse rejects.
    const std::vector<std::string> bothVersions = {
        "empty_file",           "wrong_header",
        "too_few_columns",      "blank_line",
        "empty_character",      "hkscs_flag_beside_big5",
        "strokes_not_a_number", "strokes_zero",
        "strokes_beyond_48",    "control_bytes_not_shown",
        "character_not_utf8",   "two_characters"};
    // These cases damage column 4, the Cangjie 3 codes, and those in the next list column 5, the
    // Cangjie 5 codes. The list for one version does not look at the other's column.
    const std::vector<std::string> cangjie3 = {"code_with_z", "code_lower_case",
                                               "two_blanks_between_codes"};
    const std::vector<std::string> cangjie5 = {"code_of_six_letters", "blank_after_the_last_code"};
    const auto holds = [](const std::vector<std::string>& names, const char* name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // Runs each case with both versions and checks both directions. With code_with_z, asking for
    // Cangjie 3 must throw the full parse's error, while asking for Cangjie 5 must load without
    // one.
    for (const BadCase& c : badCases) {
        for (const CodeVersion version : {CodeVersion::Cangjie3, CodeVersion::Cangjie5}) {
            const bool seen = holds(bothVersions, c.name) ||
                              holds(version == CodeVersion::Cangjie3 ? cangjie3 : cangjie5, c.name);
            SCOPED_TRACE(std::string(c.name) + (version == CodeVersion::Cangjie3 ? " 3" : " 5"));
            try {
                const CodeList list = ParseCodeList(c.text, version, CharacterSet::Hkscs);
                EXPECT_FALSE(seen) << "loaded";
            } catch (const LoadError& e) {
                EXPECT_TRUE(seen) << e.what();
                EXPECT_EQ(e.Kind(), c.kind);
                EXPECT_EQ(e.what(), c.message);
                EXPECT_EQ(e.Line(), c.line);
            }
        }
    }
}

// Its fast path looks at 64 bytes from a line's start: the same list wherever a line falls,
// with line ends LF or CR LF, a last line without one, and lines shorter than 64 bytes at the end.
TEST(ParseCodeList, GivesTheFullParsesListAtEveryShift)
{
    // Goes a little beyond 64, so that the filler's own length passes through more than one full
    // block of shifts. The filler ends in LF even when the other lines end in CR LF, so the second
    // round also mixes the two.
    for (std::size_t shift = 0; shift < 70; ++shift) {
        SCOPED_TRACE("filler of " + std::to_string(shift) + " bytes");
        for (const std::string& end : {std::string("\n"), std::string("\r\n")}) {
            const std::string text = Header + Filler(shift) + Cang + end + Ge + end + Gwi;
            const DetailsTable table = ParseDetails(text);
            for (const CodeVersion version : {CodeVersion::Cangjie3, CodeVersion::Cangjie5}) {
                for (const CharacterSet set : {CharacterSet::Big5, CharacterSet::Hkscs}) {
                    const CodeList lean = ParseCodeList(text, version, set);
                    const auto records = table.Records();
                    std::vector<std::string> want, got;
                    for (std::size_t i = 0; i < records.size(); ++i) {
                        // The Big5 set leaves out records flagged as HKSCS, here Ge and Gwi, so
                        // two rows remain; the Hkscs set keeps all four.
                        if (records[i].Hkscs && set == CharacterSet::Big5)
                            continue;
                        // The index is the record's place in the whole file, counted from 1 before
                        // any are left out. Cang, after the filler, gives the row "2 倉 10 OIAR".
                        std::string row = std::to_string(i + 1) + " " +
                                          std::string(records[i].Character) + " " +
                                          std::to_string(records[i].Strokes);
                        for (const CodeText& code : version == CodeVersion::Cangjie3
                                                        ? records[i].Cangjie3
                                                        : records[i].Cangjie5)
                            row += " " + std::string(code.View());
                        want.push_back(row);
                    }
                    for (const CodedChar& c : lean.Chars()) {
                        std::string row = std::to_string(c.Index) + " " +
                                          std::string(c.Character.View()) + " " +
                                          std::to_string(c.Strokes);
                        for (const CodeText& code : c.Codes)
                            row += " " + std::string(code.View());
                        got.push_back(row);
                    }
                    // Comparing rows of text rather than fields one at a time also catches
                    // missing, extra or reordered entries, and a failure prints both lists.
                    EXPECT_EQ(got, want);
                }
            }
        }
    }
}

TEST(LoadCodeList, ReadsAFileAndFailsAsLoadDetails)
{
    TempDir dir;
    const std::string path = dir.Write("d.tsv", Header + Cang + "\n" + Ge + "\n");
    const CodeList list = LoadCodeList(path, CodeVersion::Cangjie5, CharacterSet::Hkscs);
    ASSERT_EQ(list.Chars().size(), 2u);
    EXPECT_EQ(Codes(list.Chars()[1].Codes), (std::vector<std::string>{"RAIU", "RHPU"}));
    EXPECT_EQ(list.Chars()[1].Character.View(), "嘅");

    // A stroke count of 49 lies in a column that the code list reads too, so both loaders must
    // reject it, and with the same line.
    const std::string bad = dir.Write("bad.tsv", CangWith(6, "49"));
    for (const std::string& file : {bad, (dir.Path() / "none.tsv").string()}) {
        LoadErrorKind kind{};
        std::int32_t line = -1;
        try {
            (void)LoadCodeList(file, CodeVersion::Cangjie3, CharacterSet::Big5);
        } catch (const LoadError& e) {
            kind = e.Kind();
            line = e.Line();
        }
        try {
            (void)LoadDetails(file);
            ADD_FAILURE() << file;
        } catch (const LoadError& e) {
            EXPECT_EQ(kind, e.Kind()) << file;
            EXPECT_EQ(line, e.Line()) << file;
        }
    }
}

} // namespace
} // namespace pelvoro

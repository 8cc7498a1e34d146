// SPDX-License-Identifier: MIT
#include "core/table/codetable.h"

#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace pelvoro
{
namespace
{

using test::Line;
using test::TempDir;

// 日, 月, 明 in Big5
constexpr std::string_view Ri = "\xA4\xE9";
constexpr std::string_view Yue = "\xA4\xEB";
constexpr std::string_view Ming = "\xA9\xFA";

// One entry as it must stand after a load. Character and code are raw Big5 bytes, not UTF-8, so
// they compare directly with what View() returns.
struct Expected {
    std::string character;
    int strokes;
    std::string code;
};

// A failed load: the message and the line of the file that failed, counted from 1.
struct Failure {
    std::string message;
    std::int32_t line;
    // Lets EXPECT_EQ compare whole optionals: an expected success equals only a load without
    // error, and a failure must match in both message and line.
    bool operator==(const Failure&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Failure& f)
{
    return os << "line " << f.line << ": " << f.message;
}

struct ParseCase {
    const char* name;
    std::string bytes;
    std::vector<Expected> entries; // every loaded entry, the failing one included
    // Empty when the load must succeed. The line that fails still counts as an entry: it keeps its
    // character, with 0 strokes and an empty code.
    std::optional<Failure> error;
};

// GoogleTest prints a failing parameter through this, so the report shows the case's name and not
// its raw Big5 bytes.
std::ostream& operator<<(std::ostream& os, const ParseCase& c)
{
    return os << c.name;
}

// Joins pieces by hand for lines with other line ends or malformed fields. Separate pieces also
// end a hex escape: "\x1a" followed by "CD" in one literal would be read as a single escape, since
// C and D are hex digits.
std::string S(std::string_view a, std::string_view b = {}, std::string_view c = {})
{
    return std::string(a) + std::string(b) + std::string(c);
}

// The cases pin a layout by byte position: 1 and 2 are the character, 3 and 4 the stroke text, 5
// to 9 the code. So "12 AB" after the character gives 12 strokes and the code " AB", while "4B" is
// taken whole as the stroke text and fails. Byte 0x1A ends the data even within a line. An LF
// straight after a line end makes one more, empty line, which fails too.
const ParseCase parseCases[] = {
    {"empty_file", "", {}, {}},
    {"one_line_crlf", Line(Ri, 4, "A"), {{S(Ri), 4, "A"}}, {}},
    {"lf_line_ends", S(Ri, "4 A\n") + S(Yue, "4 B\n"), {{S(Ri), 4, "A"}, {S(Yue), 4, "B"}}, {}},
    {"last_line_without_line_end",
     Line(Ri, 4, "A") + S(Ming, "8 AB"),
     {{S(Ri), 4, "A"}, {S(Ming), 8, "AB"}},
     {}},
    {"ctrl_z_ends_the_file_mid_file",
     Line(Ri, 4, "A") + "\x1a" + Line(Yue, 4, "B"),
     {{S(Ri), 4, "A"}},
     {}},
    {"ctrl_z_after_last_line_end_changes_nothing",
     Line(Ri, 4, "A") + "\x1a",
     {{S(Ri), 4, "A"}},
     {}},
    {"ctrl_z_inside_a_line_cuts_it", S(Ri, "4 AB\x1a", "CD\r\n"), {{S(Ri), 4, "AB"}}, {}},
    {"two_digit_strokes", S(Ming, "12ABC\r\n"), {{S(Ming), 12, "ABC"}}, {}},
    {"blank_then_digit_strokes", S(Ri, " 7A\r\n"), {{S(Ri), 7, "A"}}, {}},
    {"one_sign_accepted",
     S(Ri, "-5A\r\n") + S(Yue, "+5B\r\n"),
     {{S(Ri), -5, "A"}, {S(Yue), 5, "B"}},
     {}},
    {"digit_and_blank_without_code", S(Ri, "4 \r\n"), {{S(Ri), 4, ""}}, {}},
    {"code_with_trailing_blanks_keeps_five_bytes", S(Ri, "4 ABC  \r\n"), {{S(Ri), 4, "ABC  "}}, {}},
    {"blank_after_two_digits_starts_the_code", S(Ming, "12 AB\r\n"), {{S(Ming), 12, " AB"}}, {}},
    {"bytes_from_the_tenth_on_are_ignored",
     S(Ri, "4 ABCDEFGHIJ trailing text\r\n"),
     {{S(Ri), 4, "ABCDE"}},
     {}},
    {"line_without_code", S(Ming, "12\r\n"), {{S(Ming), 12, ""}}, {}},
    {"lone_cr_is_an_ordinary_byte", S(Ri, "4 A\rB\r\n"), {{S(Ri), 4, "A\rB"}}, {}},
    {"digit_then_letter_fails",
     Line(Ri, 4, "A") + S(Yue, "4B\r\n") + Line(Ming, 8, "AB"),
     {{S(Ri), 4, "A"}, {S(Yue), 0, ""}},
     Failure{"'4B' is not a valid integer value", 2}},
    {"blank_line_fails_with_empty_text",
     Line(Ri, 4, "A") + "\r\n" + Line(Yue, 4, "B"),
     {{S(Ri), 4, "A"}, {"", 0, ""}},
     Failure{"'' is not a valid integer value", 2}},
    {"blank_last_line_fails",
     Line(Ri, 4, "A") + "\n",
     {{S(Ri), 4, "A"}, {"", 0, ""}},
     Failure{"'' is not a valid integer value", 2}},
    {"two_blanks_become_one",
     S(Ri, "  A\r\n"),
     {{S(Ri), 0, ""}},
     Failure{"' ' is not a valid integer value", 1}},
    {"sign_alone_fails",
     S(Ri, "- A\r\n"),
     {{S(Ri), 0, ""}},
     Failure{"'-' is not a valid integer value", 1}},
    {"hexadecimal_is_not_a_number",
     S(Ri, "$AB\r\n"),
     {{S(Ri), 0, ""}},
     Failure{"'$A' is not a valid integer value", 1}},
    {"short_line_fails", "X\r\n", {{"X", 0, ""}}, Failure{"'' is not a valid integer value", 1}},
    {"stroke_text_is_shown_as_text",
     S(Ri, Yue, "A\r\n"),
     {{S(Ri), 0, ""}},
     Failure{"'\xE6\x9C\x88' is not a valid integer value", 1}},
    // A stroke text is data, never a format.
    {"percent_in_stroke_text",
     S(Ri, "%sA\r\n"),
     {{S(Ri), 0, ""}},
     Failure{"'%s' is not a valid integer value", 1}},
    {"long_bad_line_fails_at_its_line",
     Line(Ri, 4, "A") + Line(Yue, 4, "B") + S(Ming, "8XABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n") +
         Line(Ri, 4, "A"),
     {{S(Ri), 4, "A"}, {S(Yue), 4, "B"}, {S(Ming), 0, ""}},
     Failure{"'8X' is not a valid integer value", 3}},
};

class ParseTest : public ::testing::TestWithParam<ParseCase>
{
};

void ExpectEntries(const TCodeTable& table, const std::vector<Expected>& entries)
{
    // Stops this helper when the counts differ, which keeps the index into entries below in range.
    // The calling test goes on, because ASSERT_EQ returns only from the function it stands in.
    ASSERT_EQ(table.CJcount, static_cast<int>(entries.size()));
    for (std::int32_t k = 1; k <= table.CJcount; ++k) {
        // Raw counts its entries from 1 and the vector from 0, hence k here and k - 1 for the
        // expected entry.
        const TCodeEntry& e = table.Raw[k];
        const Expected& x = entries[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(e.Character.View(), x.character) << "entry " << k;
        EXPECT_EQ(e.Strokes, x.strokes) << "entry " << k;
        EXPECT_EQ(e.Code.View(), x.code) << "entry " << k;
    }
}

// The load's failure, if any; a failure is always of a stroke field here.
template <typename Load> std::optional<Failure> ErrorOf(Load load)
{
    // Only LoadError is turned into a value; another exception passes through and fails the test.
    // An empty result means that the load returned normally.
    try {
        load();
    } catch (const LoadError& e) {
        EXPECT_EQ(e.Kind(), LoadErrorKind::InvalidInteger);
        return Failure{e.what(), e.Line()};
    }
    return std::nullopt;
}

TEST_P(ParseTest, LoadsEveryLineAsAnEntry)
{
    const ParseCase& c = GetParam();
    auto table = std::make_unique<TCodeTable>();
    // The load runs first and the entries are compared whether or not it failed, since a failing
    // load must leave the lines up to and including the bad one in the table.
    EXPECT_EQ(ErrorOf([&] { ParseCodeTable(*table, c.bytes); }), c.error);
    ExpectEntries(*table, c.entries);
}

INSTANTIATE_TEST_SUITE_P(Lines, ParseTest, ::testing::ValuesIn(parseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Codes that are not letters A to Y: kept as read, marked, and said of the first such line.
struct BadCodeCase {
    const char* name;
    std::string bytes;
    // Counts lines, not bytes: the code "\xFF\xFE" has two bad bytes and adds 1.
    std::int32_t badCodes;
    std::string notice; // "line N: ..." of BadCodesNotice, empty for none
};

std::ostream& operator<<(std::ostream& os, const BadCodeCase& c)
{
    return os << c.name;
}

// U+FFFD in UTF-8. The notice shows one for each control byte or undecodable byte of the code, so
// "\xFF\xFE" appears as two of them.
const std::string Replacement = "\xEF\xBF\xBD";

const BadCodeCase badCodeCases[] = {
    {"letters_are_no_mark", Line(Ri, 4, "A") + Line(Ming, 8, "ABCDE"), 0, ""},
    {"an_empty_code_is_no_mark", S(Ming, "12\r\n"), 0, ""},
    {"escape_in_the_code", Line(Ri, 4, "A") + Line(Yue, 4, "B\x1b[31"), 1,
     "line 2: the code 'B" + Replacement + "[31' is not letters A to Y"},
    {"nul_in_the_code", Line(Ri, 4, std::string("A\0B", 3)), 1,
     "line 1: the code 'A" + Replacement + "B' is not letters A to Y"},
    {"bytes_from_0x80_in_the_code",
     Line(Ri, 4, "A") + Line(Ming, 8, "\xFF\xFE") + Line(Yue, 4, "\xA9\xFA"), 2,
     "line 2: the code '" + Replacement + Replacement +
         "' is not letters A to Y (2 lines like it)"},
    {"lower_case_and_trailing_blanks", Line(Ri, 4, "ab") + Line(Yue, 4, "ABC  "), 2,
     "line 1: the code 'ab' is not letters A to Y (2 lines like it)"},
    {"a_failing_line_after_a_marked_one_keeps_the_mark", Line(Ri, 4, "A\x7f") + S(Yue, "4B\r\n"), 1,
     "line 1: the code 'A" + Replacement + "' is not letters A to Y"},
};

class BadCodes : public ::testing::TestWithParam<BadCodeCase>
{
};

TEST_P(BadCodes, AreKeptMarkedAndSaidOfTheirFirstLine)
{
    const BadCodeCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.Write("table.txt", c.bytes);
    // The same bytes go through memory and through a file, each into a fresh table, so the marks
    // of the first pass cannot hide a miss in the second.
    for (const bool fromFile : {false, true}) {
        auto table = std::make_unique<TCodeTable>();
        try {
            if (fromFile)
                LoadCodeTable(*table, path);
            else
                ParseCodeTable(*table, c.bytes);
        } catch (const LoadError&) {
            // The stroke failures are the other test's.
        }
        EXPECT_EQ(table->BadCodes, c.badCodes) << "from a file: " << fromFile;
        // The notice comes back as a value and is not thrown, so bad codes alone do not fail a
        // load. It is flattened to one string below, with "" for no notice, to check line and
        // message together.
        const std::optional<LoadError> notice = BadCodesNotice(*table);
        EXPECT_EQ(notice ? "line " + std::to_string(notice->Line()) + ": " + notice->what() : "",
                  c.notice)
            << "from a file: " << fromFile;
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, BadCodes, ::testing::ValuesIn(badCodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BadCodes, TheShippedTableHasNone)
{
    auto table = std::make_unique<TCodeTable>();
    EXPECT_EQ(LoadCodeTable(*table, PELVORO_TABLE), TableSource::Prepared);
    EXPECT_EQ(table->BadCodes, 0);
    EXPECT_FALSE(BadCodesNotice(*table).has_value());
    // A table read after one with marks starts without them.
    ParseCodeTable(*table, Line(Ri, 4, "a"));
    EXPECT_EQ(table->BadCodes, 1);
    LoadCodeTable(*table, PELVORO_TABLE);
    EXPECT_EQ(table->BadCodes, 0);
}

// Padding lines together with the entries they must load as. The number of entries is also the
// number of lines, which the placed test uses to shift the expected failing line.
struct Filler {
    std::string bytes;
    std::vector<Expected> entries;
};

// Well-formed lines of 7 to 11 bytes, size bytes in all (at least 14).
Filler Fill(std::size_t size)
{
    Filler f;
    auto add = [&](std::size_t length) {
        // A line takes 6 bytes besides its code: two for the character, two for the strokes and
        // two for CR LF. A length of 11 therefore gives the full five letters and a length of 6 an
        // empty code.
        const std::string code = std::string("ABCDE").substr(0, length - 6);
        // Alternates 12 and 4, so stroke texts of two digits and of one digit and a blank both
        // occur in the padding.
        const int strokes = f.entries.size() % 2 ? 4 : 12;
        f.bytes += Line(Yue, strokes, code);
        f.entries.push_back({S(Yue), strokes, code});
    };
    // Leaves 12 to 22 bytes, which the two calls after the loop split into lines of 6 to 11 bytes.
    // For example, 100 gives eight lines of 11, and the remaining 12 become two lines of 6 with
    // empty codes.
    for (; size > 22; size -= 11)
        add(11);
    add(size / 2);
    add(size - size / 2);
    return f;
}

class PlacedParseTest : public ::testing::TestWithParam<ParseCase>
{
};

// The loader reads the file in pieces (a power of two up to 64 KiB) and keeps only the head of
// a line that goes on past one: each case's lines must read the same wherever they fall, across
// the edge of a piece too, and a failure must name its line in the whole file.
TEST_P(PlacedParseTest, ReadsTheSameAtEveryBlockAndPieceEdge)
{
    const ParseCase& c = GetParam();
    // Lines after the case must count unless the case ends the load; they also put the case's
    // lines well inside the scanned blocks.
    const bool endsLine = !c.bytes.empty() && c.bytes.back() == '\n';
    // A case without a final line end gets no padding after it, since the first padding line would
    // run on from the case's last line and change it. A case with 0x1A gets padding in any event,
    // to show that nothing behind that byte is read.
    const Filler after =
        endsLine || c.bytes.find('\x1a') != std::string::npos ? Fill(100) : Filler{};
    // The search for 0x1A is needed besides endsLine: the case with 0x1A between two lines ends in
    // CR LF, yet the lines after it must not load.
    const bool afterCounts = endsLine && !c.error && c.bytes.find('\x1a') == std::string::npos;
    // One table serves all placements and both sources, so each load must also replace what the
    // load before left there, even after a failure.
    auto table = std::make_unique<TCodeTable>();
    TempDir dir;
    for (const bool fromFile : {false, true}) {
        for (std::size_t shift = 0; shift < (fromFile ? 16 : 64); ++shift) {
            // In memory the case starts at bytes 64 to 127, which covers each offset within a
            // 64-byte block. In a file it starts at 65536 down to 65521, so between 0 and 15 of
            // its bytes lie before the 64 KiB edge. That edge is also one for pieces of any
            // smaller power of two.
            const std::size_t at = fromFile ? 65536 - shift : 64 + shift;
            SCOPED_TRACE((fromFile ? "file, case at byte " : "memory, case at byte ") +
                         std::to_string(at));
            const Filler before = Fill(at);
            const std::string bytes = before.bytes + c.bytes + after.bytes;
            std::vector<Expected> entries = before.entries;
            entries.insert(entries.end(), c.entries.begin(), c.entries.end());
            if (afterCounts)
                entries.insert(entries.end(), after.entries.begin(), after.entries.end());
            const auto error =
                fromFile ? ErrorOf([&] { LoadCodeTable(*table, dir.Write("t.txt", bytes)); })
                         : ErrorOf([&] { ParseCodeTable(*table, bytes); });
            // The failing line is counted in the whole file, wherever the read pieces end.
            std::optional<Failure> expected = c.error;
            if (expected)
                expected->line += static_cast<std::int32_t>(before.entries.size());
            EXPECT_EQ(error, expected);
            ExpectEntries(*table, entries);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, PlacedParseTest, ::testing::ValuesIn(parseCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::string Lines(int n)
{
    std::string bytes;
    for (int i = 1; i <= n; ++i)
        bytes += Line(i % 2 ? Ri : Yue, i % 48 + 1, i % 3 ? "AB" : "C");
    return bytes;
}

TEST(LoadCodeTable, ReadsALongTableInOrder)
{
    TempDir dir;
    // About 100,000 bytes, so the table spans more than one 64 KiB piece. The last line has a
    // character found nowhere else in it, which shows that reading reached the end.
    const std::string path = dir.Write("t.txt", Lines(13050) + Line(Ming, 8, "AB"));
    auto table = std::make_unique<TCodeTable>();
    LoadCodeTable(*table, path);
    ASSERT_EQ(table->CJcount, 13051);
    EXPECT_EQ(table->Raw[1].Character.View(), Ri);
    EXPECT_EQ(table->Raw[1].Strokes, 2);
    EXPECT_EQ(table->Raw[13050].Character.View(), Yue);
    EXPECT_EQ(table->Raw[13051].Character.View(), Ming);
    EXPECT_EQ(table->Raw[13051].Code.View(), "AB");
}

TEST(LoadCodeTable, StopsAtTheCapacityAndSaysSo)
{
    TempDir dir;
    auto table = std::make_unique<TCodeTable>();
    // Exactly MaxEntries lines are no error; the complaint starts with the line after them.
    LoadCodeTable(*table, dir.Write("full.txt", Lines(MaxEntries)));
    EXPECT_EQ(table->CJcount, MaxEntries);

    const std::string path = dir.Write("over.txt", Lines(MaxEntries) + Line(Ming, 8, "AB"));
    try {
        LoadCodeTable(*table, path);
        FAIL() << "a table of 14001 lines loaded without complaint";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.Kind(), LoadErrorKind::TooManyLines);
        EXPECT_STREQ(e.what(),
                     "The code table has more than 14000 lines; only the first 14000 were read");
        EXPECT_EQ(e.Line(), MaxEntries + 1);
    }
    EXPECT_EQ(table->CJcount, MaxEntries);
    EXPECT_EQ(table->Raw[MaxEntries].Character.View(), Yue);
}

struct OpenFailure {
    const char* name;
    LoadErrorKind kind;
    std::string message;
};

TEST(LoadCodeTable, FailuresToOpenLeaveTheTableEmpty)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "folder");
    const std::string missing = (dir.Path() / "missing.txt").string();
    const std::string folder = (dir.Path() / "folder").string();
    const struct {
        std::string path;
        LoadErrorKind kind;
        std::string message;
        // Tells whether the callback must have run. A folder can be opened and fails only when it
        // is read, with EISDIR, so its callback runs once; a missing file never gets that far.
        bool opened;
    } cases[] = {
        {missing, LoadErrorKind::NotFound, "The specified file was not found", false},
        {folder, LoadErrorKind::Io, std::strerror(EISDIR), true},
    };
    for (const auto& c : cases) {
        auto table = std::make_unique<TCodeTable>();
        table->CJcount = 7; // whatever was there is gone
        int opened = 0;
        try {
            LoadCodeTable(*table, c.path, [&] { ++opened; });
            // ADD_FAILURE lets the loop go on to the next case, where FAIL would leave the test.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.Kind(), c.kind) << c.path;
            EXPECT_EQ(e.what(), c.message) << c.path;
        }
        EXPECT_EQ(table->CJcount, 0) << c.path;
        EXPECT_EQ(opened, c.opened ? 1 : 0) << c.path;
    }
}

TEST(LoadCodeTable, UnreadableFileIsAccessDenied)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may read any file, so access cannot be denied here";
    TempDir dir;
    const std::string path = dir.Write("locked.txt", Line(Ri, 4, "A"));
    ::chmod(path.c_str(), 0);
    auto table = std::make_unique<TCodeTable>();
    try {
        LoadCodeTable(*table, path);
        FAIL() << "an unreadable file loaded";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.Kind(), LoadErrorKind::AccessDenied);
        EXPECT_STREQ(e.what(), "File access denied");
    }
    EXPECT_EQ(table->CJcount, 0);
}

TEST(LoadCodeTable, OpenedCallbackRunsBeforeTheFirstLine)
{
    TempDir dir;
    // The blank second line makes the load fail after the callback, so the test sees both the
    // count at opening and the count at the end.
    const std::string path = dir.Write("t.txt", Line(Ri, 4, "A") + "\r\n");
    auto table = std::make_unique<TCodeTable>();
    // Starts at -1 so that a callback that never ran differs from one that saw an empty table.
    std::int32_t countWhenOpened = -1;
    EXPECT_THROW(LoadCodeTable(*table, path, [&] { countWhenOpened = table->CJcount; }), LoadError);
    EXPECT_EQ(countWhenOpened, 0);
    // The failing blank line is counted as an entry as well, which makes 2.
    EXPECT_EQ(table->CJcount, 2);
}

TEST(LoadCodeTable, DefaultNameIsReadFromTheCurrentFolder)
{
    TempDir dir;
    dir.Write(DefaultTableName, Line(Ming, 8, "AB"));
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    auto table = std::make_unique<TCodeTable>();
    LoadCodeTable(*table);
    // The current folder belongs to the whole process, so it is restored before the assertions: a
    // failing ASSERT_EQ returns at once and would leave later tests in the temporary folder.
    std::filesystem::current_path(previous);
    ASSERT_EQ(table->CJcount, 1);
    EXPECT_EQ(table->Raw[1].Code.View(), "AB");
}

} // namespace
} // namespace pelvoro

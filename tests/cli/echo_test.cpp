// SPDX-License-Identifier: MIT
// Every message and answer of pelvoro-lookup that echoes text from outside shows it by the one
// rule: no control byte and no broken UTF-8 reaches the terminal, and a message quotes no more
// than 40 characters of it, or of a path its first 40 and its last 79.
#include "cli/lookupcli.h"

#include "core/base/shown.h"
#include "core/base/utf8.h"
#include "support/casename.h"
#include "support/detailsfixture.h"
#include "support/tablefixture.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoro::cli
{
namespace
{

// Text that would move a terminal's cursor, colour it, or break its UTF-8.
const std::string Hostile = "x\x1b[2J\x1b[31m\xC2\x9B"
                            "1m\r\n\x07\xFF\xE5\x80";
// The same without the line end, to stand in one column of a details file.
const std::string HostileColumn = "x\x1b[2J\x1b[31m\xC2\x9B"
                                  "1m\x07\xFF\xE5\x80";

struct EchoCase {
    const char* name;
    std::vector<std::string> args; // HOSTILE stands for the hostile text, TABLE for a table
    std::string input;             // standard input, HOSTILE too
    std::string details = {};      // a details line beside the table when given, HOSTILE too
};

std::ostream& operator<<(std::ostream& os, const EchoCase& c)
{
    return os << c.name;
}

const EchoCase echoCases[] = {
    {"unknown_option", {"--HOSTILE"}, ""},
    {"stroke_range", {"--strokes", "HOSTILE", "ab"}, ""},
    {"cangjie", {"--cangjie", "HOSTILE", "ab"}, ""},
    {"charset", {"--charset", "HOSTILE", "ab"}, ""},
    {"quick_code", {"--quick", "HOSTILE"}, ""},
    {"code", {"HOSTILE"}, ""},
    {"pattern", {"a*HOSTILE"}, ""},
    {"batch_line_of_codes", {"-"}, "ab\nHOSTILE\n"},
    {"batch_line_of_codes_as_json", {"--json", "-"}, "HOSTILE\n"},
    {"batch_line_of_quick_codes", {"--quick", "-"}, "HOSTILE\n"},
    {"batch_line_of_text", {"--char", "-"}, "HOSTILE\n"},
    {"missing_table", {"--table", "TABLE/HOSTILE", "ab"}, ""},
    {"missing_details_of_a_mode", {"--details", "TABLE/HOSTILE", "--cangjie", "5", "ab"}, ""},
    {"missing_details_of_char", {"--details", "TABLE/HOSTILE", "--char", "明"}, ""},
    {"details_file_character",
     {"--char", "倉"},
     "",
     "HOSTILE\tU+5009\tADDC\t0\tOIAR\tOIAR\t10\t\t\t\t"},
    {"details_file_code",
     {"--cangjie", "5", "ab"},
     "",
     "倉\tU+5009\tADDC\t0\tHOSTILE\tOIAR\t10\t\t\t\t"},
    {"details_file_strokes",
     {"--char", "倉"},
     "",
     "倉\tU+5009\tADDC\t0\tOIAR\tOIAR\tHOSTILE\t\t\t\t"},
    {"details_file_definition",
     {"--char", "倉"},
     "",
     "倉\tU+5009\tADDC\t0\tOIAR\tOIAR\t10\t\t\tHOSTILE\t"},
};

// Where text shows what it should not: its first control byte other than a line end, or the
// first byte of broken UTF-8; empty when none.
std::string Fault(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7f)
            return "control byte " + std::to_string(byte) + " at " + std::to_string(i);
    }
    try {
        SplitUtf8(text);
    } catch (const Utf8Error& e) {
        return e.what();
    }
    if (text.find("\xC2\x9B") != std::string_view::npos)
        return "C1 control U+009B";
    return {};
}

std::string Replaced(std::string text, const std::filesystem::path& folder,
                     const std::string& hostile = Hostile)
{
    if (const std::size_t at = text.find("HOSTILE"); at != std::string::npos)
        text.replace(at, 7, hostile);
    if (const std::size_t at = text.find("TABLE"); at != std::string::npos)
        text.replace(at, 5, folder.string());
    return text;
}

class Echoes : public testing::TestWithParam<EchoCase>
{
};

struct Said {
    std::string out;
    std::string err;
};

// Runs the tool on the case beside a one-line table, with text in HOSTILE's places (column in
// the details line's).
Said RunCase(const EchoCase& c, const std::string& text, const std::string& column)
{
    const test::TempDir dir;
    const std::string table = dir.Write("SupportFile_CJ3.txt", test::Line("\xA9\xFA", 8, "AB"));
    if (!c.details.empty())
        dir.Write("characters.tsv", test::Header + Replaced(c.details, {}, column) + "\n");
    std::vector<std::string> args{"--table", table};
    for (const std::string& arg : c.args)
        args.push_back(Replaced(arg, dir.Path(), text));
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::istringstream in(Replaced(c.input, dir.Path(), text));
    std::ostringstream out, err;
    RunLookup(views, in, out, err, {});
    return {out.str(), err.str()};
}

TEST_P(Echoes, ShowNoControlByteAndNoBrokenUtf8)
{
    const Said said = RunCase(GetParam(), Hostile, HostileColumn);
    ASSERT_FALSE(said.out.empty() && said.err.empty()) << "nothing said";
    EXPECT_EQ(Fault(said.out), "") << said.out;
    EXPECT_EQ(Fault(said.err), "") << said.err;
}

INSTANTIATE_TEST_SUITE_P(Messages, Echoes, testing::ValuesIn(echoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A table whose code column holds what no code should: every answer that prints a code, as
// text and as JSON, shows it by the one rule, and the load names the file and line once.
struct TableCodeCase {
    std::string name;
    std::string code;              // the code column's five bytes
    std::vector<std::string> args; // after --table
    std::string input;             // standard input
};

std::ostream& operator<<(std::ostream& os, const TableCodeCase& c)
{
    return os << c.name;
}

std::vector<TableCodeCase> TableCodeCases()
{
    const std::pair<const char*, std::string> codes[] = {
        {"escape", "A\x1b[31"},
        {"nul", std::string("A\0B\x1b", 4)},
        {"bytes_from_0x80", "A\xFF\xFE\x80"},
        {"c1_control", "A\xC2\x9B"
                       "1"},
    };
    const std::pair<const char*, std::vector<std::string>> frontEnds[] = {
        {"code", {"a"}},
        {"code_as_json", {"--json", "a"}},
        {"head_order_and_strokes", {"--head-order", "--strokes", "8-8", "a"}},
        {"pattern_of_the_details_file", {"a*"}},
        {"char", {"--char", "明"}},
        {"char_as_json", {"--json", "--char", "明"}},
        {"batch", {"-"}},
        {"batch_as_json", {"--json", "-"}},
    };
    std::vector<TableCodeCase> cases;
    for (const auto& [codeName, code] : codes)
        for (const auto& [frontEnd, args] : frontEnds)
            cases.push_back(
                {std::string(codeName) + "_through_" + frontEnd, code, args, "a\nab\n"});
    return cases;
}

class TableCodes : public testing::TestWithParam<TableCodeCase>
{
};

TEST_P(TableCodes, ShowNoControlByteAndNoBrokenUtf8)
{
    const TableCodeCase& c = GetParam();
    const test::TempDir dir;
    const std::string table = dir.Write("SupportFile_CJ3.txt", test::Line("\xA9\xFA", 8, c.code) +
                                                                   test::Line("\xA4\xE9", 4, "A"));
    dir.Write("characters.tsv",
              test::Header + "明\tU+660E\tA9FA\t0\tAB\tAB\t8\tming4\tmíng\tbright\t2\n");
    std::vector<std::string> args{"--table", table};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::istringstream in(c.input);
    std::ostringstream out, err;
    RunLookup(views, in, out, err, {});
    ASSERT_FALSE(out.str().empty()) << err.str();
    EXPECT_EQ(Fault(out.str()), "") << out.str();
    EXPECT_EQ(Fault(err.str()), "") << err.str();
    // Shown, marked, where the code is printed at all: never the raw bytes.
    EXPECT_EQ(out.str().find(c.code), std::string::npos) << out.str();
    // The table's own load says so, once, naming the file and the line; the details file's
    // queries read no table.
    const bool readsTable = c.args.front() != "a*";
    const std::string notice = ShownPath(table) + ":1: the code 'A";
    EXPECT_EQ(err.str().find(notice) != std::string::npos, readsTable) << err.str();
    EXPECT_EQ(err.str().find(notice), err.str().rfind(notice)) << err.str();
}

INSTANTIATE_TEST_SUITE_P(InTheTable, TableCodes, testing::ValuesIn(TableCodeCases()),
                         [](const auto& info) { return info.param.name; });

// The cases whose message quotes the text, with a text of 131,000 letters: each message quotes
// 40 characters of it and "…", however long the text is.
const EchoCase longCases[] = {
    {"an unknown option", {"--HOSTILE"}, ""},
    {"a stroke range", {"--strokes", "HOSTILE", "ab"}, ""},
    {"a Cangjie version", {"--cangjie", "HOSTILE", "ab"}, ""},
    {"a character set", {"--charset", "HOSTILE", "ab"}, ""},
    {"a quick code", {"--quick", "HOSTILE"}, ""},
    {"a code", {"HOSTILE"}, ""},
    {"a pattern", {"a*HOSTILE"}, ""},
    {"a line of codes on standard input", {"-"}, "ab\nHOSTILE\n"},
    {"a character of the details file",
     {"--char", "倉"},
     "",
     "HOSTILE\tU+5009\tADDC\t0\tOIAR\tOIAR\t10\t\t\t\t"},
    {"a code of the details file",
     {"--cangjie", "5", "ab"},
     "",
     "倉\tU+5009\tADDC\t0\tHOSTILE\tOIAR\t10\t\t\t\t"},
};

// A path of 131,000 letters: named by its first 40 characters and its last 79, where the file's
// name is, with "…" between.
const EchoCase longPathCases[] = {
    {"the table's path", {"--table", "TABLE/HOSTILE", "ab"}, ""},
    {"the details file's path in a mode",
     {"--details", "TABLE/HOSTILE", "--cangjie", "5", "ab"},
     ""},
    {"the details file's path for characters", {"--details", "TABLE/HOSTILE", "--char", "明"}, ""},
};

// What was said of a text of 131,000 q's: said at all, short, cut with "…", and the longest run
// of q's in it.
std::size_t LongestRunSaid(const EchoCase& c)
{
    const std::string longText(131'000, 'q');
    const std::string said = RunCase(c, longText, longText).err;
    EXPECT_FALSE(said.empty()) << "nothing said";
    EXPECT_LT(said.size(), 400u) << said.substr(0, 400);
    EXPECT_NE(said.find("\xE2\x80\xA6"), std::string::npos) << said.substr(0, 400);
    std::size_t longest = 0;
    for (std::size_t at = said.find('q'); at != std::string::npos; at = said.find('q', at)) {
        const std::size_t end = std::min(said.find_first_not_of('q', at), said.size());
        longest = std::max(longest, end - at);
        at = end;
    }
    return longest;
}

class LongEchoes : public testing::TestWithParam<EchoCase>
{
};

TEST_P(LongEchoes, QuoteFortyCharacters)
{
    EXPECT_LE(LongestRunSaid(GetParam()), 40u);
}

INSTANTIATE_TEST_SUITE_P(Messages, LongEchoes, testing::ValuesIn(longCases),
                         test::SentenceName<EchoCase>);

class LongPaths : public testing::TestWithParam<EchoCase>
{
};

TEST_P(LongPaths, KeepTheirLastSeventyNineCharacters)
{
    EXPECT_EQ(LongestRunSaid(GetParam()), 79u);
}

INSTANTIATE_TEST_SUITE_P(Messages, LongPaths, testing::ValuesIn(longPathCases),
                         test::SentenceName<EchoCase>);

} // namespace
} // namespace pelvoro::cli

// SPDX-License-Identifier: MIT
#include "cli/lookupcli.h"

#include "lookup/details.h"
#include "lookup/search.h"
#include "lookup/utf8.h"
#include "tablefixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <vector>

namespace pelvoro::cli
{
namespace
{

using test::Line;
using test::TempDir;

// 日 A 4, 月 B 4, 明 AB 8, 倉 OIAR 10, 唱 RAA 11
const std::string fixture = Line("\xA4\xE9", 4, "A") + Line("\xA4\xEB", 4, "B") +
                            Line("\xA9\xFA", 8, "AB") + Line("\xAD\xDC", 10, "OIAR") +
                            Line("\xB0\xDB", 11, "RAA");

struct Outcome {
    int rc;
    std::string out, err;
};

Outcome RunArgs(const std::vector<std::string>& args, const std::string& dataDir = {})
{
    std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out, err;
    const int rc = RunLookup(views, out, err, dataDir);
    return {rc, out.str(), err.str()};
}

struct AnswerCase {
    const char* name;
    std::vector<std::string> args; // the fixture's path is put in front with --table
    std::string out;
};

std::ostream& operator<<(std::ostream& os, const AnswerCase& c)
{
    return os << c.name;
}

const AnswerCase answers[] = {
    {"json_two_letters",
     {"--json", "AB"},
     R"({"input":"AB","head_order":false,"strokes":[1,48],)"
     R"("same":[{"char":"明","strokes":8,"code":"AB","index":3}],)"
     R"("ordered":[{"char":"明","strokes":8,"code":"AB","index":3}],)"
     R"("near":[{"char":"明","strokes":8,"code":"AB","index":3}]})"
     "\n"},
    {"json_lower_case_head_order_and_range",
     {"--head-order", "--strokes", "4-8", "--json", "a"},
     R"({"input":"A","head_order":true,"strokes":[4,8],)"
     R"("same":[{"char":"日","strokes":4,"code":"A","index":1}],"ordered":[],)"
     R"("near":[{"char":"日","strokes":4,"code":"A","index":1},)"
     R"({"char":"明","strokes":8,"code":"AB","index":3}]})"
     "\n"},
    {"json_ordered_needs_the_run",
     {"--strokes=1-48", "--json", "AA"},
     R"({"input":"AA","head_order":false,"strokes":[1,48],"same":[],)"
     R"("ordered":[{"char":"唱","strokes":11,"code":"RAA","index":5}],)"
     R"("near":[{"char":"唱","strokes":11,"code":"RAA","index":5}]})"
     "\n"},
    {"plain_text_for_people",
     {"a"},
     "Input A, head order off, strokes 1-48\n"
     "同碼字 same code: 1\n  日\t4\tA\n"
     "順碼字 ordered code: 0 (needs two letters)\n"
     "近碼字 near code: 4\n  日\t4\tA\n  明\t8\tAB\n  倉\t10\tOIAR\n  唱\t11\tRAA\n"},
    {"reverse_lookup_json",
     {"--json", "--char", "明x日"},
     R"([{"char":"明","entries":[{"code":"AB","strokes":8,"index":3}]},)"
     R"({"char":"x","entries":[]},)"
     R"({"char":"日","entries":[{"code":"A","strokes":4,"index":1}]}])"
     "\n"},
    {"reverse_lookup_plain", {"--char", "倉😀"}, "倉\tOIAR\t10\t#4\n😀\tnot in the table\n"},
    {"double_dash_ends_the_options",
     {"--json", "--", "rAa"},
     R"({"input":"RAA","head_order":false,"strokes":[1,48],)"
     R"("same":[{"char":"唱","strokes":11,"code":"RAA","index":5}],)"
     R"("ordered":[{"char":"唱","strokes":11,"code":"RAA","index":5}],)"
     R"("near":[{"char":"唱","strokes":11,"code":"RAA","index":5}]})"
     "\n"},
    {"reverse_lookup_of_controls_quotes_and_four_bytes",
     {"--json", "--char", "\"\\\t\x7f\U0010FFFF"},
     R"([{"char":"\"","entries":[]},{"char":"\\","entries":[]},{"char":"\u0009","entries":[]},)"
     "{\"char\":\"\x7f\",\"entries\":[]},{\"char\":\"\U0010FFFF\",\"entries\":[]}]\n"},
};

class Answers : public ::testing::TestWithParam<AnswerCase>
{
};

TEST_P(Answers, PrintsTheThreeListsInTableOrder)
{
    TempDir dir;
    std::vector<std::string> args = {"--table", dir.Write("t.txt", fixture)};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const Outcome r = RunArgs(args);
    EXPECT_EQ(r.rc, ExitOk) << r.err;
    EXPECT_EQ(r.out, GetParam().out);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Fixture, Answers, ::testing::ValuesIn(answers),
                         [](const auto& info) { return std::string(info.param.name); });

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* says = ""; // what the message must hold
};

std::ostream& operator<<(std::ostream& os, const UsageCase& c)
{
    return os << c.name;
}

const UsageCase usageErrors[] = {
    {"nothing", {}},
    {"z_is_no_code_letter", {"az"}},
    {"six_letters", {"abcdef"}},
    {"empty_code", {""}},
    {"two_codes", {"a", "b"}},
    {"unknown_option", {"--bogus", "a"}},
    {"range_below_one", {"--strokes", "0-5", "a"}},
    {"range_above_48", {"--strokes", "5-49", "a"}},
    {"range_reversed", {"--strokes", "10-5", "a"}},
    {"range_without_dash", {"--strokes", "5", "a"}},
    {"range_with_sign", {"--strokes", "+1-5", "a"}},
    {"option_without_value", {"a", "--table"}},
    {"code_and_char", {"--char", "明", "a"}},
    {"char_with_head_order", {"--char", "明", "--head-order"}},
    {"char_not_utf8", {"--char", "\xA9\xFA"}, "byte offset 0"},
    {"char_overlong", {"--char", "a\xE0\x80\xAF"}, "not valid UTF-8 at byte offset 1"},
    {"char_overlong_two_bytes", {"--char", "\xC0\xAF"}, "byte offset 0"},
    {"char_surrogate", {"--char", "明\xED\xA0\x80"}, "byte offset 3"},
    {"char_above_10FFFF", {"--char", "ab\xF4\x90\x80\x80"}, "byte offset 2"},
    {"char_cut_short", {"--char", "明\xE6\x97"}, "byte offset 3"},
    {"char_stray_continuation", {"--char", "\x80"}, "byte offset 0"},
    {"flag_with_value", {"--json=yes", "a"}},
    {"option_after_double_dash_is_a_code", {"--", "--json"}, "not '--json'"},
    {"double_dash_then_two_codes", {"--", "a", "b"}, "one CODE only"},
    {"double_dash_alone", {"--"}, "no CODE"},
    {"quick_with_a_code", {"--quick", "ou", "ab"}, "either CODE or --quick"},
    {"quick_with_char", {"--quick", "ou", "--char", "明"}, "either --char TEXT or --quick"},
    {"quick_with_head_order", {"--quick", "ou", "--head-order"}, "does not apply to --quick"},
    {"quick_of_three_letters", {"--quick", "abc"}, "one or two letters"},
    {"quick_with_z", {"--quick", "az"}, "not 'az'"},
    {"quick_twice", {"--quick", "a", "--quick", "b"}, "twice"},
    {"version_4", {"--version", "4", "ab"}, "3 or 5"},
    {"charset_gbk", {"--charset", "gbk", "ab"}, "big5 or hkscs"},
    {"version_with_char", {"--version", "5", "--char", "明"}, "do not apply to --char"},
    {"pattern_of_six_letters", {"ab*cdef"}, "at most 5 letters"},
    {"pattern_with_z", {"a*z"}, "not 'a*z'"},
    {"batch_and_a_code", {"-", "ab"}, "one CODE only"},
    {"batch_char_and_a_code", {"--char", "-", "ab"}, "either CODE or --char"},
    {"details_without_name", {"--details=", "ab"}, "--details needs"},
    {"control_bytes_are_not_echoed", {"a\x1b[2J"}, "not 'a\xEF\xBF\xBD[2J'"},
};

class UsageErrors : public ::testing::TestWithParam<UsageCase>
{
};

TEST_P(UsageErrors, SayOneLineAndExit2)
{
    const Outcome r = RunArgs(GetParam().args);
    EXPECT_EQ(r.rc, ExitUsage);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Arguments, UsageErrors, ::testing::ValuesIn(usageErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableErrors, MissingTableAnswersNothing)
{
    TempDir dir;
    const Outcome r = RunArgs({"--table", (dir.Path() / "none.txt").string(), "--json", "a"});
    EXPECT_EQ(r.rc, ExitTableError);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("The specified file was not found"), std::string::npos) << r.err;
}

TEST(TableErrors, DamagedTableAnswersFromWhatWasRead)
{
    TempDir dir;
    // 日 and 月, then a line whose stroke field is "4X", then the whole fixture again.
    const std::string bad = "\xA4\xE9"
                            "4X\r\n";
    const std::string path = dir.Write("t.txt", fixture.substr(0, 14) + bad + fixture);
    const Outcome r = RunArgs({"--table", path, "--json", "B"});
    EXPECT_EQ(r.rc, ExitTableError);
    EXPECT_EQ(r.err, "pelvoro-lookup: " + path + ":3: '4X' is not a valid integer value\n");
    EXPECT_NE(r.out.find(R"("same":[{"char":"月","strokes":4,"code":"B","index":2}])"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("index\":4"), std::string::npos) << "nothing from or after the bad line";
}

struct BrokenTable {
    const char* name;
    std::string bytes;
    std::string says; // after "pelvoro-lookup: PATH"
};

std::ostream& operator<<(std::ostream& os, const BrokenTable& c)
{
    return os << c.name;
}

std::string Lines(int count)
{
    std::string lines;
    for (int k = 0; k < count; ++k)
        lines += Line("\xA4\xE9", 4, "A");
    return lines;
}

const BrokenTable brokenTables[] = {
    {"cut_after_a_character", fixture + "\xA4\xE9", ":6: '' is not a valid integer value\n"},
    {"letter_in_the_stroke_field",
     fixture.substr(0, 22) +
         "\xAD\xDC"
         "1OIAR\r\n" +
         fixture,
     ":4: '1O' is not a valid integer value\n"},
    {"bad_first_line", "x\r\n" + fixture, ":1: '' is not a valid integer value\n"},
    {"one_line_too_many", Lines(MaxEntries + 1),
     ":14001: The code table has more than 14000 lines; only the first 14000 were read\n"},
    {"no_lines", "", ": the table holds no entries\n"},
    {"only_the_end_of_file_byte", "\x1a" + fixture, ": the table holds no entries\n"},
};

class BrokenTables : public ::testing::TestWithParam<BrokenTable>
{
};

TEST_P(BrokenTables, NameTheFileAndTheLineAndExit1)
{
    TempDir dir;
    const std::string path = dir.Write("t.txt", GetParam().bytes);
    for (const std::vector<std::string>& query :
         {std::vector<std::string>{"a"}, {"--json", "--char", "日"}}) {
        std::vector<std::string> args = {"--table", path};
        args.insert(args.end(), query.begin(), query.end());
        const Outcome r = RunArgs(args);
        EXPECT_EQ(r.rc, ExitTableError);
        const std::string says = GetParam().says;
        // The empty table's message names no file; the others name it first.
        EXPECT_EQ(r.err, says.starts_with(": the table") ? "pelvoro-lookup" + says
                                                         : "pelvoro-lookup: " + path + says);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixture, BrokenTables, ::testing::ValuesIn(brokenTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableErrors, DevNullHoldsNoEntries)
{
    const Outcome r = RunArgs({"--table", "/dev/null", "--json", "a"});
    EXPECT_EQ(r.rc, ExitTableError);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "pelvoro-lookup: the table holds no entries\n");
}

TEST(TableLookup, CurrentFolderFirstThenTheDataFolder)
{
    TempDir data, work;
    data.Write("SupportFile_CJ3.txt", fixture);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(work.Path());
    const Outcome installed = RunArgs({"--json", "OIAR"}, data.Path().string());
    work.Write("SupportFile_CJ3.txt", Line("\xA4\xE9", 4, "OIAR"));
    const Outcome local = RunArgs({"--json", "OIAR"}, data.Path().string());
    std::filesystem::current_path(previous);

    EXPECT_EQ(installed.rc, ExitOk) << installed.err;
    EXPECT_NE(installed.out.find("\"char\":\"倉\""), std::string::npos) << installed.out;
    EXPECT_EQ(local.rc, ExitOk) << local.err;
    EXPECT_NE(local.out.find("\"char\":\"日\""), std::string::npos) << local.out;
}

TEST(Help, NamesBothFormsAndTheDataFolder)
{
    const Outcome r = RunArgs({"--help"}, "/usr/share/pelvoro");
    EXPECT_EQ(r.rc, ExitOk);
    EXPECT_NE(r.out.find("--char TEXT"), std::string::npos);
    EXPECT_NE(r.out.find("/usr/share/pelvoro"), std::string::npos);
    for (const char* row :
         {"\n  CODE  ", "\n  --char TEXT  ", "\n  --head-order  ", "\n  --strokes LO-HI  ",
          "\n  --json  ", "\n  --table PATH  ", "\n  --help  ", "\n  --  ", "3 write error"})
        EXPECT_NE(r.out.find(row), std::string::npos) << row;
}

// A table and a details file beside it: 日 A, 明 AB, 倉 OIAR, and the HKSCS-only 嘅 with two
// codes of each version.
const std::string detailsFixture = std::string(DetailsHeader) + "\n" +
                                   "日\tU+65E5\tA4E9\t0\tA\tA\t4\t\t\t\t\n" +
                                   "明\tU+660E\tA9FA\t0\tAB\tAB\t8\t\t\t\t\n" +
                                   "倉\tU+5009\tADDC\t0\tOIAR\tOIAR XAR\t10\t\t\t\t\n" +
                                   "嘅\tU+5605\t\t1\tRAIU RHPU\tRAIU RHPU\t12\t\t\t\t\n";
const std::string modesTable =
    Line("\xA4\xE9", 4, "A") + Line("\xA9\xFA", 8, "AB") + Line("\xAD\xDC", 10, "OIAR");

struct Folder {
    TempDir dir;
    std::string table = dir.Write("t.txt", modesTable);
    std::string details = dir.Write("characters.tsv", detailsFixture);
};

Outcome RunWithInput(const std::vector<std::string>& args, const std::string& input)
{
    std::vector<std::string_view> views(args.begin(), args.end());
    std::istringstream in(input);
    std::ostringstream out, err;
    const int rc = RunLookup(views, in, out, err, {});
    return {rc, out.str(), err.str()};
}

const AnswerCase modeAnswers[] = {
    {"cangjie5_names_the_code_that_qualified",
     {"--version", "5", "--json", "xa"},
     R"({"input":"XA","head_order":false,"strokes":[1,48],"same":[],)"
     R"("ordered":[{"char":"倉","strokes":10,"code":"XAR","index":3}],)"
     R"("near":[{"char":"倉","strokes":10,"code":"XAR","index":3}]})"
     "\n"},
    {"hkscs_adds_the_hong_kong_characters_at_their_second_code",
     {"--charset", "hkscs", "--json", "--head-order", "rh"},
     R"({"input":"RH","head_order":true,"strokes":[1,48],"same":[],)"
     R"("ordered":[{"char":"嘅","strokes":12,"code":"RHPU","index":4}],)"
     R"("near":[{"char":"嘅","strokes":12,"code":"RHPU","index":4}]})"
     "\n"},
    {"big5_leaves_them_out",
     {"--version", "3", "--charset", "big5", "--json", "--quick", "ru"},
     R"({"input":"RU","strokes":[1,48],"quick":[]})"
     "\n"},
    {"quick_in_table_order",
     {"--charset", "hkscs", "--quick", "ru"},
     "Quick code RU, strokes 1-48\n速成 quick code: 1\n  嘅\t12\tRAIU\n"},
    {"quick_of_one_letter_is_the_code_alone",
     {"--json", "--quick", "a"},
     R"({"input":"A","strokes":[1,48],"quick":[{"char":"日","strokes":4,"code":"A","index":1}]})"
     "\n"},
    {"pattern_with_strokes",
     {"--json", "--strokes", "5-48", "*a*"},
     R"({"input":"*A*","head_order":false,"strokes":[5,48],"match":[)"
     R"({"char":"明","strokes":8,"code":"AB","index":2},{"char":"倉","strokes":10,"code":"OIAR","index":3}]})"
     "\n"},
    {"pattern_plain",
     {"--charset", "hkscs", "r**u"},
     "Input R*U, head order off, strokes 1-48\n萬用 wildcard match: 1\n  嘅\t12\tRAIU\n"},
    {"explicit_defaults_search_the_table",
     {"--version", "3", "--charset", "big5", "--json", "ab"},
     R"({"input":"AB","head_order":false,"strokes":[1,48],)"
     R"("same":[{"char":"明","strokes":8,"code":"AB","index":2}],)"
     R"("ordered":[{"char":"明","strokes":8,"code":"AB","index":2}],)"
     R"("near":[{"char":"明","strokes":8,"code":"AB","index":2}]})"
     "\n"},
};

class ModeAnswers : public ::testing::TestWithParam<AnswerCase>
{
};

TEST_P(ModeAnswers, ReadTheDetailsBesideTheTable)
{
    Folder folder;
    std::vector<std::string> args = {"--table", folder.table};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const Outcome r = RunArgs(args, "/nonexistent");
    EXPECT_EQ(r.rc, ExitOk) << r.err;
    EXPECT_EQ(r.out, GetParam().out);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Fixture, ModeAnswers, ::testing::ValuesIn(modeAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModeErrors, MissingDetailsFileIsATableError)
{
    TempDir dir;
    const std::string table = dir.Write("t.txt", modesTable);
    const Outcome r = RunArgs({"--table", table, "--version", "5", "ab"});
    EXPECT_EQ(r.rc, ExitTableError);
    EXPECT_EQ(r.err, "pelvoro-lookup: " + (dir.Path() / "characters.tsv").string() +
                         ": The specified file was not found\n");
    const Outcome plain = RunArgs({"--table", table, "ab"});
    EXPECT_EQ(plain.rc, ExitOk) << "the default search never reads it";
}

TEST(Batch, AnswersEachLineInOrderAndGoesOnAfterBadOnes)
{
    Folder folder;
    const std::string longLine(3 << 20, 'a');
    const std::string input =
        "ab\n\nzz\r\nA*\n" + longLine + "\n\xff\x01\noiar"; // the last line has no line end
    const Outcome r = RunWithInput({"--table", folder.table, "--json", "-"}, input);
    EXPECT_EQ(r.rc, ExitUsage);
    EXPECT_EQ(r.err, "");
    std::vector<std::string> lines;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 7u) << r.out;
    for (const std::string& line : lines)
        EXPECT_TRUE(line.starts_with("{\"input\":") && line.ends_with("}")) << line;
    EXPECT_TRUE(lines[0].starts_with(R"({"input":"AB","head_order":false)"));
    EXPECT_EQ(lines[1], R"({"input":"","error":"CODE must be 1 to 5 letters a to y, not ''"})");
    EXPECT_EQ(lines[2], R"({"input":"zz","error":"CODE must be 1 to 5 letters a to y, not 'zz'"})");
    EXPECT_TRUE(lines[3].starts_with(
        R"({"input":"A*","head_order":false,"strokes":[1,48],"match":[{"char":"日")"))
        << lines[3];
    EXPECT_NE(lines[4].find("longer than 1048576 bytes"), std::string::npos);
    EXPECT_LT(lines[4].size(), 300u) << "a long line is not echoed whole";
    EXPECT_EQ(lines[5], "{\"input\":\"\xEF\xBF\xBD\xEF\xBF\xBD\",\"error\":\"CODE must be 1 "
                        "to 5 letters a to y, not '\xEF\xBF\xBD\xEF\xBF\xBD'\"}");
    EXPECT_TRUE(lines[6].starts_with(R"({"input":"OIAR",)")) << lines[6];
}

TEST(Batch, PlainAnswersAreSeparatedByABlankLineAndErrorsGoToStandardError)
{
    Folder folder;
    const Outcome r =
        RunWithInput({"--table", folder.table, "--version", "5", "-"}, "a\nq z\nxar\n");
    EXPECT_EQ(r.rc, ExitUsage);
    EXPECT_EQ(r.err, "pelvoro-lookup: line 2: CODE must be 1 to 5 letters a to y, not 'q z'\n");
    const std::size_t blank = r.out.find("\n\nInput XAR,");
    ASSERT_NE(blank, std::string::npos) << r.out;
    EXPECT_TRUE(r.out.starts_with("Input A, head order off")) << r.out;
    EXPECT_EQ(r.out.find("\n\n"), blank) << "one blank line, between the answers";
}

TEST(Batch, CharAndQuickLinesAndAllGoodLines)
{
    Folder folder;
    const std::string longText(100000, 'x');
    const Outcome chars = RunWithInput({"--table", folder.table, "--json", "--char", "-"},
                                       "倉\n\n" + longText + "\n");
    EXPECT_EQ(chars.rc, ExitOk) << chars.err;
    std::istringstream out(chars.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(R"("code":"OIAR")"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "[]") << "an empty TEXT, as --char ''";
    EXPECT_GT(lines[2].size(), longText.size());

    const Outcome quick =
        RunWithInput({"--table", folder.table, "--json", "--quick", "-"}, "a\nou\nabc\n");
    EXPECT_EQ(quick.rc, ExitUsage);
    EXPECT_NE(quick.out.find(R"({"input":"A","strokes":[1,48],"quick":[{"char":"日")"),
              std::string::npos)
        << quick.out;
    EXPECT_NE(quick.out.find(R"({"input":"abc","error":"--quick takes one or two letters)"),
              std::string::npos)
        << quick.out;
}

// Many queries in one run keep each letter's level 1; the answers are those of single runs.
TEST(Batch, AnswersAsSingleRunsDo)
{
    TempDir dir;
    const std::string table = dir.Write("t.txt", fixture);
    const std::vector<std::string> codes = {"ab", "a",   "oiar", "raa", "aa", "b",
                                            "ab", "rab", "ra",   "a",   "bo", "aab"};
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--head-order"}, {"--strokes", "4-10"}, {"--json"}}) {
        std::vector<std::string> args = {"--table", table};
        args.insert(args.end(), options.begin(), options.end());
        std::string input, expected;
        for (const std::string& code : codes) {
            std::vector<std::string> single = args;
            single.push_back(code);
            const Outcome r = RunArgs(single);
            ASSERT_EQ(r.rc, ExitOk) << r.err;
            if (!expected.empty() && options != std::vector<std::string>{"--json"})
                expected += "\n";
            expected += r.out;
            input += code + "\n";
        }
        args.push_back("-");
        const Outcome batch = RunWithInput(args, input);
        EXPECT_EQ(batch.rc, ExitOk) << batch.err;
        EXPECT_EQ(batch.out, expected) << (options.empty() ? "" : options[0]);
    }
}

// The program behind two pipes: each answer comes before the next line is written.
TEST(Program, AnswersALineBeforeTheNextIsWritten)
{
    Folder folder;
    int toChild[2], fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(toChild[0], STDIN_FILENO);
        ::dup2(fromChild[1], STDOUT_FILENO);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        ::execl(PELVORO_LOOKUP_BINARY, PELVORO_LOOKUP_BINARY, "--table", folder.table.c_str(),
                "--json", "-", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    // Reads up to a line end, waiting at most 30 s for each piece.
    const auto readLine = [&] {
        std::string line;
        char c = 0;
        while (c != '\n') {
            pollfd p{fromChild[0], POLLIN, 0};
            if (::poll(&p, 1, 30000) <= 0 || ::read(fromChild[0], &c, 1) != 1)
                return line + "<no answer>";
            line += c;
        }
        return line;
    };
    for (const std::string query : {"ab", "z", "*r", "oiar"}) {
        const std::string line = query + "\n";
        ASSERT_EQ(::write(toChild[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
        const std::string answer = readLine();
        EXPECT_TRUE(answer.ends_with("}\n")) << query << ": " << answer;
        EXPECT_NE(answer.find("\"input\":\""), std::string::npos) << answer;
    }
    ::close(toChild[1]);
    EXPECT_EQ(readLine(), "<no answer>") << "nothing more once the input ends";
    ::close(fromChild[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), ExitUsage) << "the line z was bad";
}

// The program itself: exit status and streams as a shell sees them.
int Shell(const std::string& command, std::string& out)
{
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Program, ExitStatusReachesTheShell)
{
    TempDir dir;
    const std::string table = dir.Write("t.txt", fixture);
    const std::string binary = PELVORO_LOOKUP_BINARY;
    std::string out;
    EXPECT_EQ(Shell("'" + binary + "' --table '" + table + "' --json ab 2>/dev/null", out), 0);
    EXPECT_EQ(out.rfind("{\"input\":\"AB\"", 0), 0u) << out;
    out.clear();
    EXPECT_EQ(Shell("'" + binary + "' --table '" + table + "' z 2>&1", out), 2);
    EXPECT_NE(out.find("pelvoro-lookup: "), std::string::npos);
    out.clear();
    EXPECT_EQ(Shell("'" + binary + "' --table '" + dir.Path().string() + "/no' a 2>&1", out), 1);
}

struct WriteFailure {
    const char* name;
    std::string redirect; // where the shell sends standard output
    int error;
};

std::ostream& operator<<(std::ostream& os, const WriteFailure& c)
{
    return os << c.name;
}

const WriteFailure writeFailures[] = {
    {"full_disk", ">/dev/full", ENOSPC},
    {"closed_stdout", ">&-", EBADF},
};

class WriteErrors : public ::testing::TestWithParam<WriteFailure>
{
};

TEST_P(WriteErrors, SayWhyAndExit3)
{
    TempDir dir;
    const std::string table = dir.Write("t.txt", fixture);
    const std::string binary = PELVORO_LOOKUP_BINARY;
    for (const char* args : {"a", "--json ab", "--char 倉x", "--help"}) {
        std::string err;
        // Standard error goes to the pipe first, then standard output is redirected.
        const int rc = Shell("'" + binary + "' --table '" + table + "' " + args + " 2>&1 " +
                                 GetParam().redirect,
                             err);
        EXPECT_EQ(rc, ExitWriteError) << args;
        EXPECT_EQ(err, "pelvoro-lookup: write error: " +
                           std::string(std::strerror(GetParam().error)) + "\n")
            << args;
    }
}

INSTANTIATE_TEST_SUITE_P(Program, WriteErrors, ::testing::ValuesIn(writeFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Text that is not UTF-8 is refused before anything is printed, so that JSON output is always
// UTF-8; any UTF-8 text gives JSON that is UTF-8 with every control character escaped.
TEST(Program, JsonOutputIsAlwaysUtf8)
{
    TempDir dir;
    const std::string table = dir.Write("t.txt", fixture);
    const std::string binary = PELVORO_LOOKUP_BINARY;
    const std::string hostile[] = {"\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                   "\xA9\xFA",     "\xFF",         "\xE6\x97"};
    for (const std::string& text : hostile) {
        std::string out;
        EXPECT_EQ(Shell("'" + binary + "' --table '" + table + "' --json --char '明" + text +
                            "' 2>/dev/null",
                        out),
                  ExitUsage);
        EXPECT_EQ(out, "") << "nothing is printed for a text that is not UTF-8";
    }
    std::string out;
    const std::string controlsAndQuotes = "\x01\x1f明\"\\😀";
    EXPECT_EQ(
        Shell("'" + binary + "' --table '" + table + "' --json --char '" + controlsAndQuotes + "'",
              out),
        ExitOk);
    EXPECT_NO_THROW((void)DecodeUtf8(out)) << out;
    EXPECT_EQ(out, R"([{"char":"\u0001","entries":[]},{"char":"\u001f","entries":[]},)"
                   R"({"char":"明","entries":[{"code":"AB","strokes":8,"index":3}]},)"
                   R"({"char":"\"","entries":[]},{"char":"\\","entries":[]},)"
                   R"({"char":"😀","entries":[]}])"
                   "\n");
}

} // namespace
} // namespace pelvoro::cli

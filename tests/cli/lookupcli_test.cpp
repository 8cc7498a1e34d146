// SPDX-License-Identifier: MIT
#include "cli/lookupcli.h"

#include "lookup/search.h"
#include "lookup/utf8.h"
#include "tablefixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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

// SPDX-License-Identifier: MIT
#include "cli/lookupcli.h"

#include "tablefixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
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
    {"char_not_utf8", {"--char", "\xA9\xFA"}},
    {"flag_with_value", {"--json=yes", "a"}},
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
    EXPECT_NE(r.err.find("'4X' is not a valid integer value"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find(R"("same":[{"char":"月","strokes":4,"code":"B","index":2}])"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("index\":4"), std::string::npos) << "nothing from or after the bad line";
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

} // namespace
} // namespace pelvoro::cli

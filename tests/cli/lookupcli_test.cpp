// SPDX-License-Identifier: MIT
#include "cli/lookupcli.h"
#include "core/base/shown.h"

#include "core/base/utf8.h"
#include "core/details/details.h"
#include "core/search/search.h"
#include "support/child.h"
#include "support/fifo.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <vector>

namespace pelvoro::cli
{
namespace
{

using test::ChildResult;
using test::Line;
using test::Redirect;
using test::TempDir;

// 日 A 4, 月 B 4, 明 AB 8, 倉 OIAR 10, 唱 RAA 11
const std::string fixture = Line("\xA4\xE9", 4, "A") + Line("\xA4\xEB", 4, "B") +
                            Line("\xA9\xFA", 8, "AB") + Line("\xAD\xDC", 10, "OIAR") +
                            Line("\xB0\xDB", 11, "RAA");

// The details of some of the fixture's characters (月 and 唱 have none), and of 嘅, which only
// Hong Kong's supplementary set holds.
const std::string detailsHeader = std::string(DetailsHeader) + "\n";
// Eleven tab-separated columns to a line. An empty column means there is no value, as for 嘅's Big5
// code, and a space separates several codes. The 1 in 嘅's fourth column is what comes out as
// "hkscs":true.
const std::string detailsFixture = detailsHeader +
                                   "日\tU+65E5\tA4E9\t0\tA\tA\t4\tjat6\trì\tsun; day; daytime\t1\n"
                                   "明\tU+660E\tA9FA\t0\tAB\tAB\t8\tming4\tmíng\tbright\t2\n"
                                   "倉\tU+5009\tADDC\t0\tOIAR\tOIAR\t10\tcong1\tcāng\tgranary\t4\n"
                                   "嘅\tU+5605\t\t1\tRAIU RHPU\tRAIU RHPU\t12\tge3\tkǎi\t\t\n";

// The fields after "char" and "entries" of a character that neither file knows.
std::string UnknownJson(const char* unicode)
{
    // Begins with a comma and ends with the closing brace, so the caller writes only the start of
    // the object, such as {"char":"x","entries":[]. Single values that are unknown come as null,
    // lists as [].
    return std::string(R"(,"unicode":")") + unicode +
           R"(","big5":null,"hkscs":false,"in_table":false,"strokes":null,"cangjie3":[],)"
           R"("cangjie5":[],"radicals":null,"quick":null,"jyutping":[],"mandarin":[],)"
           R"("definition":null})";
}

// The two streams are kept apart so that a test can demand silence on one while it reads the
// other.
struct Outcome {
    int rc;
    std::string out, err;
};

// Uses the form of RunLookup that takes no input stream; the tests that feed lines to the tool go
// through RunWithInput or start the program itself.
Outcome RunArgs(const std::vector<std::string>& args, const std::string& dataDir = {})
{
    // The views borrow the strings of args, which outlive the call.
    std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out, err;
    const int rc = RunLookup(views, out, err, dataDir);
    return {rc, out.str(), err.str()};
}

// Shared by the tests of the table and those of the details modes. The output is compared whole,
// byte for byte, so a change of spacing or of the order of the JSON keys fails.
struct AnswerCase {
    const char* name;
    std::vector<std::string> args; // the fixture's path is put in front with --table
    std::string out;
};

// GoogleTest prints the parameter of a failed case through this operator; the other case types
// have one for the same reason.
std::ostream& operator<<(std::ostream& os, const AnswerCase& c)
{
    return os << c.name;
}

// The index is the line of the character in the fixture, counted from 1. For "a" the near list
// holds A, AB, OIAR and RAA, four codes with an A in them, and leaves out 月 with B. With strokes
// 4-8 both 日 (4) and 明 (8) stay, so both ends of the range belong to it.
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
     R"([{"char":"明","entries":[{"code":"AB","strokes":8,"index":3}],"unicode":"U+660E",)"
     R"("big5":"A9FA","hkscs":false,"in_table":true,"strokes":8,"cangjie3":["AB"],)"
     R"("cangjie5":["AB"],"radicals":"日月","quick":"AB","jyutping":["ming4"],)"
     R"("mandarin":["míng"],"definition":"bright"},)"
     R"({"char":"x","entries":[])" +
         UnknownJson("U+0078") +
         R"(,{"char":"日","entries":[{"code":"A","strokes":4,"index":1}],"unicode":"U+65E5",)"
         R"("big5":"A4E9","hkscs":false,"in_table":true,"strokes":4,"cangjie3":["A"],)"
         R"("cangjie5":["A"],"radicals":"日","quick":"A","jyutping":["jat6"],"mandarin":["rì"],)"
         R"("definition":"sun; day; daytime"}])"
         "\n"},
    {"reverse_lookup_plain",
     {"--char", "倉😀"},
     "倉\tOIAR\t10\t#4\n"
     "\tOIAR 人戈日口 · quick OR 人口 · Cangjie 5 OIAR · U+5009 Big5 ADDC · Jyutping cong1 · "
     "Mandarin cāng · granary\n"
     "😀\tnot in the table\n"},
    {"reverse_lookup_without_details_record_and_of_hkscs",
     {"--char", "月嘅"},
     "月\tB\t4\t#2\n"
     "\tB 月 · quick B 月 · U+6708 Big5 A4EB\n"
     "嘅\tRAIU\t12\tnot in the table (HKSCS)\n"
     "\tRAIU 口日戈山, RHPU 口竹心山 · quick RU 口山 · Cangjie 5 RAIU RHPU · U+5605 no Big5 · "
     "Jyutping ge3 · Mandarin kǎi\n"},
    {"double_dash_ends_the_options",
     {"--json", "--", "rAa"},
     R"({"input":"RAA","head_order":false,"strokes":[1,48],)"
     R"("same":[{"char":"唱","strokes":11,"code":"RAA","index":5}],)"
     R"("ordered":[{"char":"唱","strokes":11,"code":"RAA","index":5}],)"
     R"("near":[{"char":"唱","strokes":11,"code":"RAA","index":5}]})"
     "\n"},
    {"reverse_lookup_of_controls_quotes_and_four_bytes",
     {"--json", "--char", "\"\\\t\x7f\U0010FFFF"},
     R"([{"char":"\"","entries":[])" + UnknownJson("U+0022") + R"(,{"char":"\\","entries":[])" +
         UnknownJson("U+005C") + R"(,{"char":"\u0009","entries":[])" + UnknownJson("U+0009") +
         ",{\"char\":\"\x7f\",\"entries\":[]" + UnknownJson("U+007F") +
         ",{\"char\":\"\U0010FFFF\",\"entries\":[]" + UnknownJson("U+10FFFF") + "]\n"},
};

class Answers : public ::testing::TestWithParam<AnswerCase>
{
};

TEST_P(Answers, PrintsTheThreeListsInTableOrder)
{
    TempDir dir;
    // The details file lies beside the table, where the --char cases find it without being told.
    dir.Write("characters.tsv", detailsFixture);
    // The table is named in front of the case's arguments because one case contains "--": an
    // option put after that would be taken for a second code.
    std::vector<std::string> args = {"--table", dir.Write("t.txt", fixture)};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const Outcome r = RunArgs(args);
    EXPECT_EQ(r.rc, ExitOk) << r.err;
    EXPECT_EQ(r.out, GetParam().out);
    // A good answer says nothing on standard error, so a notice that the details file is missing
    // would fail here.
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Fixture, Answers, ::testing::ValuesIn(answers),
                         [](const auto& info) { return std::string(info.param.name); });

// A case that leaves says empty checks only the status and the shape of the message, since an
// empty text is found in any message.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* says = ""; // what the message must hold
};

std::ostream& operator<<(std::ostream& os, const UsageCase& c)
{
    return os << c.name;
}

// No case gives a table path, so the refusal has to come from the arguments alone; a missing table
// would end with another exit status. The UTF-8 offsets count bytes, not characters: 明 takes three
// bytes, so a bad sequence behind it is at offset 3, and one behind "ab" is at offset 2.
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
    {"cangjie_4", {"--cangjie", "4", "ab"}, "3 or 5"},
    {"charset_gbk", {"--charset", "gbk", "ab"}, "big5, hkscs or all"},
    {"cangjie_with_char", {"--cangjie", "5", "--char", "明"}, "does not apply to --char"},
    {"cangjie_without_value", {"ab", "--cangjie"}, "--cangjie needs a value"},
    {"old_version_spelling", {"--version", "5", "onf"}, "give --cangjie 3 or --cangjie 5"},
    {"old_version_spelling_with_equals", {"--version=5", "onf"}, "give --cangjie 3 or --cangjie 5"},
    {"old_version_spelling_of_another_number", {"--version", "4", "ab"}, "--cangjie"},
    {"old_version_spelling_after_help", {"--help", "--version", "3"}, "--cangjie"},
    {"version_with_empty_value", {"--version=", "ab"}, "--version takes no value"},
    {"version_with_a_word_attached", {"--version=five", "ab"}, "give --cangjie 3 or --cangjie 5"},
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
    // Nothing may reach standard output, since a caller that reads the answer from a pipe would
    // take it for a result.
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    // The first line end must also be the last byte, which means exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Arguments, UsageErrors, ::testing::ValuesIn(usageErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// --help and --version print instead of an answer, whatever else is given, the first of them
// winning, and read no file.
struct InfoCase {
    const char* name;
    std::vector<std::string> args;
    std::string out; // the whole output, or its first line for the help
};

std::ostream& operator<<(std::ostream& os, const InfoCase& c)
{
    return os << c.name;
}

// The version comes from the build as a string literal, so the expectation needs no edit when it
// changes.
const std::string versionLine = "pelvoro-lookup " PELVORO_VERSION "\n";
const std::string usageLine =
    "Usage: pelvoro-lookup [--table PATH] [--head-order] [--strokes LO-HI] [--json] CODE\n";

// Several cases carry arguments that are errors by themselves, such as text that is not UTF-8 or a
// table that does not exist. They show that the request wins over the checks that would refuse the
// rest. With both requests given, the first decides.
const InfoCase infoCases[] = {
    {"version_alone", {"--version"}, versionLine},
    {"version_after_a_code", {"ab", "--version"}, versionLine},
    {"version_before_a_code", {"--version", "ab"}, versionLine},
    {"version_with_options_that_do_not_combine",
     {"--quick", "ou", "--char", "倉", "--version"},
     versionLine},
    {"version_with_text_that_is_not_utf8", {"--version", "--char", "\xA9\xFA"}, versionLine},
    {"version_with_a_missing_table", {"--table", "/nonexistent/t.txt", "--version"}, versionLine},
    {"version_before_help", {"--version", "--help"}, versionLine},
    {"help_before_version", {"-h", "--version"}, usageLine},
};

class Info : public ::testing::TestWithParam<InfoCase>
{
};

TEST_P(Info, PrintsTheVersionOrTheHelpAndExits0)
{
    const Outcome r = RunArgs(GetParam().args);
    EXPECT_EQ(r.rc, ExitOk) << r.err;
    EXPECT_EQ(r.err, "");
    // Takes the first line with its line end. If the output had no line end, npos + 1 would wrap
    // to 0 and the empty text would fail the comparison.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), GetParam().out);
    // The help goes on after its first line, but the version must be the whole output.
    if (GetParam().out == versionLine) {
        EXPECT_EQ(r.out, versionLine);
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, Info, ::testing::ValuesIn(infoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableErrors, MissingTableAnswersNothing)
{
    TempDir dir;
    // The folder is new and empty, so the file is sure to be missing.
    const Outcome r = RunArgs({"--table", (dir.Path() / "none.txt").string(), "--json", "a"});
    EXPECT_EQ(r.rc, ExitTableError);
    // Not even the start of a JSON object is printed, so the caller sees either an answer or
    // nothing.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("The specified file was not found"), std::string::npos) << r.err;
}

TEST(TableErrors, DamagedTableAnswersFromWhatWasRead)
{
    TempDir dir;
    // 日 and 月, then a line whose stroke field is "4X", then the whole fixture again.
    const std::string bad = "\xA4\xE9"
                            "4X\r\n";
    // Each of the first two lines takes 7 bytes: two for the character, two for the strokes, one
    // code letter and two for the line end. Cutting at 14 therefore keeps 日 and 月 whole and makes
    // the bad line the third.
    const std::string path = dir.Write("t.txt", fixture.substr(0, 14) + bad + fixture);
    const Outcome r = RunArgs({"--table", path, "--json", "B"});
    EXPECT_EQ(r.rc, ExitTableError);
    // The message quotes the stroke field as it was read and names the line of the file, counted
    // from 1.
    EXPECT_EQ(r.err,
              "pelvoro-lookup: " + ShownPath(path) + ":3: '4X' is not a valid integer value\n");
    // The lines before the damage still answer, although the exit status reports the error.
    EXPECT_NE(r.out.find(R"("same":[{"char":"月","strokes":4,"code":"B","index":2}])"),
              std::string::npos)
        << r.out;
    // Had the reader skipped the bad line and gone on, the second 日 would have index 3 and the
    // second 月, which matches B, index 4.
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

// Builds a table of any length from one valid line, so that only the number of lines can be at
// fault.
std::string Lines(int count)
{
    std::string lines;
    for (int k = 0; k < count; ++k)
        lines += Line("\xA4\xE9", 4, "A");
    return lines;
}

// A file cut after a character has a sixth line with an empty stroke field. The byte 0x1A ends the
// table where it stands, so the good lines behind it are not read. The literal is split between
// \xDC and "1OIAR" because a hex escape takes in each hex digit that follows it, and the 1 would
// become part of the byte.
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
    // A good details file is in place, so the errors seen below can only come from the table.
    dir.Write("characters.tsv", detailsFixture);
    const std::string path = dir.Write("t.txt", GetParam().bytes);
    // A code search and a character lookup must report the damage in the same words and with the
    // same status, although --char is lenient about its details file.
    for (const std::vector<std::string>& query :
         {std::vector<std::string>{"a"}, {"--json", "--char", "日"}}) {
        std::vector<std::string> args = {"--table", path};
        args.insert(args.end(), query.begin(), query.end());
        const Outcome r = RunArgs(args);
        EXPECT_EQ(r.rc, ExitTableError);
        const std::string says = GetParam().says;
        // The empty table's message names no file; the others name it first.
        EXPECT_EQ(r.err, says.starts_with(": the table")
                             ? "pelvoro-lookup" + says
                             : "pelvoro-lookup: " + ShownPath(path) + says);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixture, BrokenTables, ::testing::ValuesIn(brokenTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableErrors, DevNullHoldsNoEntries)
{
    // A device that opens but gives no bytes is reported as an empty table, not as a missing file.
    const Outcome r = RunArgs({"--table", "/dev/null", "--json", "a"});
    EXPECT_EQ(r.rc, ExitTableError);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "pelvoro-lookup: the table holds no entries\n");
}

// pelvoro-lookup reads whatever file it is given, pipes included: the same answers through a
// FIFO as from a file, for the table and for the details file.
TEST(TableLookup, ReadsItsFilesThroughPipes)
{
    TempDir dir;
    const std::string table = dir.Write("SupportFile_CJ3.txt", fixture);
    const std::string details = dir.Write("characters.tsv", detailsFixture);
    // The first query needs the table alone, the second searches the details file, and the third
    // combines both.
    const std::vector<std::vector<std::string>> queries = {
        {"--json", "ab"}, {"--cangjie", "5", "--json", "ab"}, {"--json", "--char", "倉嘅月"}};
    for (const std::vector<std::string>& query : queries) {
        // Both runs name their files outright, so the only difference between them is whether the
        // paths lead to files or to pipes.
        std::vector<std::string> fromFiles{"--table", table, "--details", details};
        fromFiles.insert(fromFiles.end(), query.begin(), query.end());
        const Outcome files = RunArgs(fromFiles);
        // The pipes are made anew for each query, since bytes read from a pipe are gone and cannot
        // serve a second run.
        const test::ReleasedFifo tablePipe((dir.Path() / "table.fifo").string(), fixture);
        const test::ReleasedFifo detailsPipe((dir.Path() / "details.fifo").string(),
                                             detailsFixture);
        // Without both pipes the run below would only show a missing file, so the test stops here.
        ASSERT_TRUE(tablePipe.Made() && detailsPipe.Made());
        std::vector<std::string> fromPipes{"--table", tablePipe.Path(), "--details",
                                           detailsPipe.Path()};
        fromPipes.insert(fromPipes.end(), query.begin(), query.end());
        const Outcome pipes = RunArgs(fromPipes);
        EXPECT_EQ(files.rc, ExitOk) << files.err;
        EXPECT_EQ(pipes.rc, files.rc) << pipes.err;
        EXPECT_EQ(pipes.out, files.out) << query.back();
        // Keeps the comparison from passing on two equally empty answers.
        EXPECT_NE(pipes.out.find("\"char\":\""), std::string::npos) << pipes.out;
    }
}

TEST(TableLookup, CurrentFolderFirstThenTheDataFolder)
{
    TempDir data, work;
    data.Write("SupportFile_CJ3.txt", fixture);
    // The current folder belongs to the whole process. It is put back before the checks, so that
    // later tests do not start in a folder that has been removed.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(work.Path());
    // At this point the current folder holds no table, so the answer must come from the data
    // folder.
    const Outcome installed = RunArgs({"--json", "OIAR"}, data.Path().string());
    // This table gives the same code to another character: OIAR now belongs to 日. The character in
    // the answer therefore tells which of the two files was read.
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
    // The data folder's path is given here only to be found again in the text; the help does not
    // need it to exist.
    const Outcome r = RunArgs({"--help"}, "/usr/share/pelvoro");
    EXPECT_EQ(r.rc, ExitOk);
    EXPECT_NE(r.out.find("--char TEXT"), std::string::npos);
    EXPECT_NE(r.out.find("/usr/share/pelvoro"), std::string::npos);
    // Each row is searched with the line end and indent in front, so the option must have its own
    // entry and not just be mentioned in a sentence.
    for (const char* row :
         {"\n  CODE  ", "\n  --char TEXT  ", "\n  --head-order  ", "\n  --strokes LO-HI  ",
          "\n  --json  ", "\n  --table PATH  ", "\n  --details PATH  ", "\n  --help  ", "\n  --  ",
          "3 write error", "characters.tsv beside the table, else in /usr/share/pelvoro"})
        EXPECT_NE(r.out.find(row), std::string::npos) << row;
}

// The help says once which questions read the details file, and every exit status of 1.
TEST(Help, SaysOnceWhatReadsTheDetailsFileAndEveryExitStatus)
{
    const Outcome r = RunArgs({"--help"}, "/usr/share/pelvoro");
    EXPECT_EQ(r.out.find("only --cangjie"), std::string::npos) << r.out;
    const std::string readers = "--char, --cangjie 5, --charset hkscs, --quick and * read it";
    ASSERT_NE(r.out.find(readers), std::string::npos) << r.out;
    // The second search starts one character after the first match, so it finds only a repetition.
    EXPECT_EQ(r.out.find(readers, r.out.find(readers) + 1), std::string::npos) << "said twice";
    // The statuses may be wrapped over two lines of the help. Turning line ends into spaces lets a
    // phrase be found wherever it is broken.
    std::string oneLine = r.out;
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    for (const char* status :
         {"1 the table could not be read whole", "the details file could not be read whole",
          "standard input could not be read"})
        EXPECT_NE(oneLine.find(status), std::string::npos) << status;
}

// What the shipped table and details file say; each JSON answer is parsed as JSON as well.
struct ShippedCase {
    const char* name;
    std::vector<std::string> args;
    std::string out;
};

std::ostream& operator<<(std::ostream& os, const ShippedCase& c)
{
    return os << c.name;
}

// Holds the object without the array's brackets, so that it can stand alone or beside other
// characters in the cases below.
const std::string cangJson =
    R"({"char":"倉","entries":[{"code":"OIAR","strokes":10,"index":1536}],"unicode":"U+5009",)"
    R"("big5":"ADDC","hkscs":false,"in_table":true,"strokes":10,"cangjie3":["OIAR"],)"
    R"("cangjie5":["OIAR"],"radicals":"人戈日口","quick":"OR","jyutping":["cong1"],)"
    R"("mandarin":["cāng"],"definition":"granary; berth; sea"})";
// The index 1536 is the character's place in the shipped table, so adding or removing a line above
// it there changes this text.
const std::string cangPlain =
    "倉\tOIAR\t10\t#1536\n"
    "\tOIAR 人戈日口 · quick OR 人口 · Cangjie 5 OIAR · U+5009 Big5 ADDC · Jyutping cong1 · "
    "Mandarin cāng · granary; berth; sea\n";
// 嘅 has no line in the table, so the first line shows the first of its codes and the set it
// belongs to in place of an index.
const std::string gePlain =
    "嘅\tRAIU\t12\tnot in the table (HKSCS)\n"
    "\tRAIU 口日戈山, RHPU 口竹心山 · quick RU 口山 · Cangjie 5 RAIU RHPU · U+5605 no Big5 · "
    "Jyutping ge3 · Mandarin kǎi · sound of sighing; (Cant.) possessive\n";

// The quick code is the first and last letter of the first code: OHS gives OS and FUTMQ gives FQ.
// 作 has two Cangjie 3 codes but one entry, because the entries come from the table and the other
// code from the details file. "(differs)" appears where the Cangjie 5 codes are not those of
// Cangjie 3, as for 作, and not for 嘅, whose two codes are equal in both.
const ShippedCase shippedCases[] = {
    {"table_character_plain", {"--char", "倉"}, cangPlain},
    {"table_character_json", {"--json", "--char", "倉"}, "[" + cangJson + "]\n"},
    {"several_codes_and_cangjie5_differs_plain",
     {"--char", "作"},
     "作\tOHS\t7\t#472\n"
     "\tOHS 人竹尸, OOS 人人尸 · quick OS 人尸 · Cangjie 5 OOS (differs) · U+4F5C Big5 A740 · "
     "Jyutping zok3 · Mandarin zuò · make; work; compose, write; act, perform\n"},
    {"several_codes_json",
     {"--json", "--char", "作"},
     R"([{"char":"作","entries":[{"code":"OHS","strokes":7,"index":472}],"unicode":"U+4F5C",)"
     R"("big5":"A740","hkscs":false,"in_table":true,"strokes":7,"cangjie3":["OHS","OOS"],)"
     R"("cangjie5":["OOS"],"radicals":"人竹尸","quick":"OS","jyutping":["zok3"],)"
     R"("mandarin":["zuò"],"definition":"make; work; compose, write; act, perform"}])"
     "\n"},
    {"hkscs_only_plain", {"--char", "嘅"}, gePlain},
    {"hkscs_only_json",
     {"--json", "--char", "嘅"},
     R"([{"char":"嘅","entries":[],"unicode":"U+5605","big5":null,"hkscs":true,)"
     R"("in_table":false,"strokes":12,"cangjie3":["RAIU","RHPU"],"cangjie5":["RAIU","RHPU"],)"
     R"("radicals":"口日戈山","quick":"RU","jyutping":["ge3"],"mandarin":["kǎi"],)"
     R"("definition":"sound of sighing; (Cant.) possessive"}])"
     "\n"},
    {"several_readings_json",
     {"--json", "--char", "斗"},
     R"([{"char":"斗","entries":[{"code":"YJ","strokes":4,"index":133}],"unicode":"U+6597",)"
     R"("big5":"A4E6","hkscs":false,"in_table":true,"strokes":4,"cangjie3":["YJ"],)"
     R"("cangjie5":["YJ"],"radicals":"卜十","quick":"YJ","jyutping":["dau3"],)"
     R"("mandarin":["dòu","dǒu"],"definition":"Chinese peck; liquid measure"}])"
     "\n"},
    {"no_mandarin_nor_definition_json",
     {"--json", "--char", "㒯"},
     R"([{"char":"㒯","entries":[],"unicode":"U+34AF","big5":null,"hkscs":true,)"
     R"("in_table":false,"strokes":18,"cangjie3":["FUTMQ"],"cangjie5":["FUTMJ"],)"
     R"("radicals":"火山廿一手","quick":"FQ","jyutping":["jip6"],"mandarin":[],)"
     R"("definition":null}])"
     "\n"},
    {"no_mandarin_nor_definition_plain",
     {"--char", "㒯"},
     "㒯\tFUTMQ\t18\tnot in the table (HKSCS)\n"
     "\tFUTMQ 火山廿一手 · quick FQ 火手 · Cangjie 5 FUTMJ (differs) · U+34AF no Big5 · "
     "Jyutping jip6\n"},
    {"in_neither_plain", {"--char", "a😀"}, "a\tnot in the table\n😀\tnot in the table\n"},
    {"in_neither_json",
     {"--json", "--char", "😀"},
     R"([{"char":"😀","entries":[])" + UnknownJson("U+1F600") + "]\n"},
    {"mixed_text_plain", {"--char", "倉a嘅"}, cangPlain + "a\tnot in the table\n" + gePlain},
    {"mixed_text_json",
     {"--json", "--char", "倉a"},
     "[" + cangJson + R"(,{"char":"a","entries":[])" + UnknownJson("U+0061") + "]\n"},
};

class Shipped : public ::testing::TestWithParam<ShippedCase>
{
};

TEST_P(Shipped, AnswersEveryDetailFromBothFiles)
{
    // Only the table is named; the details file is found because it lies in the same folder.
    std::vector<std::string> args = {"--table", PELVORO_DATA_DIR "/SupportFile_CJ3.txt"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const Outcome r = RunArgs(args);
    EXPECT_EQ(r.rc, ExitOk) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, GetParam().out);
    // A JSON answer to --char is an array, so the opening bracket tells it from the plain ones.
    if (r.out.starts_with('[')) {
        TempDir dir;
        const std::string file = dir.Write("answer.json", r.out);
        // The comparison above only shows that the output equals the expected text. This hands it
        // to an independent parser, which exits with something other than 0 when the text is not
        // JSON.
        EXPECT_EQ(std::system((PELVORO_PYTHON3 " -m json.tool '" + file + "' >/dev/null").c_str()),
                  0)
            << "not JSON: " << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Data, Shipped, ::testing::ValuesIn(shippedCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    // Goes on one character after each match, which also counts overlapping ones; the texts
    // counted below cannot overlap themselves.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Every character of the details file, in one text: each answered with its codes.
TEST(Shipped, AnswersEveryCharacterOfBothSets)
{
    std::ifstream in(PELVORO_DATA_DIR "/characters.tsv", std::ios::binary);
    std::string line, text;
    // Drops the header line, whose first column is a title and not a character.
    std::getline(in, line);
    // The characters are joined without separators, since a separator would itself be looked up
    // and add to the count.
    while (std::getline(in, line))
        text += line.substr(0, line.find('\t'));
    const Outcome r =
        RunArgs({"--table", PELVORO_DATA_DIR "/SupportFile_CJ3.txt", "--json", "--char", text});
    ASSERT_EQ(r.rc, ExitOk) << r.err;
    // One object for each character of the file, 13051 of the table and 4548 of Hong Kong's set,
    // 17599 in all. The numbers belong to the shipped data and have to change with it.
    EXPECT_EQ(Count(r.out, "{\"char\":"), 13051u + 4548u);
    EXPECT_EQ(Count(r.out, "\"in_table\":true,"), 13051u);
    EXPECT_EQ(Count(r.out, "\"hkscs\":true,"), 4548u);
    // The same number as the line before: each character of Hong Kong's set comes without a Big5
    // code. The search relies on the two keys standing next to each other.
    EXPECT_EQ(Count(r.out, "\"big5\":null,\"hkscs\":true,"), 4548u);
    // From here on the counts must be zero: no character may lack its codes, radicals or strokes.
    EXPECT_EQ(Count(r.out, "\"cangjie3\":[]"), 0u);
    EXPECT_EQ(Count(r.out, "\"cangjie5\":[]"), 0u);
    EXPECT_EQ(Count(r.out, "\"radicals\":null"), 0u);
    EXPECT_EQ(Count(r.out, "\"strokes\":null"), 0u);
    TempDir dir;
    const std::string file = dir.Write("answer.json", r.out);
    // The whole answer is also parsed by an outside JSON reader, which covers the definitions and
    // readings that are not compared here.
    EXPECT_EQ(std::system((PELVORO_PYTHON3 " -m json.tool '" + file + "' >/dev/null").c_str()), 0);
}

// Without a usable details file, --char says so once and answers the table's codes, with exit
// status 0; the details beside the table, or --details, are read otherwise.
struct DetailsCase {
    const char* name;
    std::string details;    // characters.tsv beside the table; empty: none there
    std::string given;      // what --details names, a file written in the folder; empty: none
    // Left empty while a name is given, the file is not written, which makes the case of a missing
    // file.
    std::string givenBytes; // its bytes
    std::string out;
    std::string err; // PATH stands for the file's path, DIR for the folder's
};

std::ostream& operator<<(std::ostream& os, const DetailsCase& c)
{
    return os << c.name;
}

// What can be told without the details file: the code, its radicals, the quick code and the
// character's numbers. The Cangjie 5 code, the readings and the meaning are left out.
const std::string cangFromTableOnly = "倉\tOIAR\t10\t#4\n\tOIAR 人戈日口 · quick OR 人口 · U+5009 "
                                      "Big5 ADDC\n";
const std::string cangFromFixture = "倉\tOIAR\t10\t#4\n\tOIAR 人戈日口 · quick OR 人口 · Cangjie "
                                    "5 OIAR · U+5009 Big5 ADDC · Jyutping cong1 · Mandarin "
                                    "cāng · granary\n";
const std::string geFromFixture = "嘅\tRAIU\t12\tnot in the table (HKSCS)\n\tRAIU 口日戈山, RHPU "
                                  "口竹心山 · quick RU 口山 · Cangjie 5 RAIU RHPU · U+5605 no "
                                  "Big5 · Jyutping ge3 · Mandarin kǎi\n";
// The end of each message that tells of a fallback; the messages differ only in the reason before
// it.
const std::string tableOnly = "; answering from the code table alone\n";

// In the case where the given file wins, the one beside the table has only a header, so full
// details prove which was read. When the given file is missing, the good one beside the table is
// not used instead. The damaged file has a valid line for 倉 before the bad one, yet the answer
// lacks its Cangjie 5 code: one bad line discards the whole file.
const DetailsCase detailsCases[] = {
    {"beside_the_table", detailsFixture, "", "", cangFromFixture + geFromFixture, ""},
    {"missing_said_once", "", "", "", cangFromTableOnly + "嘅\tnot in the table\n",
     "pelvoro-lookup: no details file (characters.tsv) in DIR" + tableOnly},
    {"given_wins_over_the_one_beside", detailsHeader, "d.tsv", detailsFixture,
     cangFromFixture + geFromFixture, ""},
    {"given_and_missing", detailsFixture, "none.tsv", "",
     cangFromTableOnly + "嘅\tnot in the table\n",
     "pelvoro-lookup: PATH: The specified file was not found" + tableOnly},
    {"damaged_line_named", "", "d.tsv",
     detailsHeader +
         "倉\tU+5009\tADDC\t0\tOIAR\tOIAR\t10\t\t\t\t\n嘅\tU+5605\t\t1\tRA1U\t\t12\t\t\t\t\n",
     cangFromTableOnly + "嘅\tnot in the table\n",
     "pelvoro-lookup: PATH:3: 'RA1U' is not a valid Cangjie code" + tableOnly},
    {"damaged_header_named", "", "d.tsv", "character\tcodepoint\n",
     cangFromTableOnly + "嘅\tnot in the table\n", "pelvoro-lookup: PATH:1: "},
};

class DetailsFile : public ::testing::TestWithParam<DetailsCase>
{
};

std::string Replace(std::string text, const std::string& what, const std::string& with)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // word is not replaced again.
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

TEST_P(DetailsFile, AnswersTheCodesWithOrWithoutIt)
{
    const DetailsCase& c = GetParam();
    TempDir dir;
    const std::string table = dir.Write("t.txt", fixture);
    if (!c.details.empty())
        dir.Write("characters.tsv", c.details);
    std::vector<std::string> args = {"--table", table, "--char", "倉嘅"};
    // Worked out even when the case gives no name; it then goes unused, because no such case has
    // PATH in its message.
    const std::string given = (dir.Path() / c.given).string();
    if (!c.given.empty()) {
        if (!c.givenBytes.empty())
            dir.Write(c.given, c.givenBytes);
        args.insert(args.end(), {"--details", given});
    }
    const Outcome r = RunArgs(args, "");
    EXPECT_EQ(r.rc, ExitOk) << r.err;
    EXPECT_EQ(r.out, c.out);
    // The tool shows paths through ShownPath, so the expected message has to pass them through it
    // too.
    const std::string err =
        Replace(Replace(c.err, "PATH", ShownPath(given)), "DIR", ShownPath(dir.Path().string()));
    // An expected message that ends in a line end is the whole message. One without, as for the
    // damaged header, is only its beginning; then the end and the single line are checked instead.
    if (c.err.empty() || c.err.ends_with('\n'))
        EXPECT_EQ(r.err, err);
    else
        EXPECT_TRUE(r.err.starts_with(err) && r.err.ends_with(tableOnly) &&
                    r.err.find('\n') == r.err.size() - 1)
            << r.err;

    // A code query never reads the details file, nor speaks of it.
    args = {"--table", table, "OIAR"};
    // The option is passed even where the file is missing or damaged. The run must still succeed
    // in silence, which it could not if it had opened the file.
    if (!c.given.empty())
        args.insert(args.end(), {"--details", given});
    const Outcome code = RunArgs(args, "");
    EXPECT_EQ(code.rc, ExitOk);
    EXPECT_EQ(code.err, "");
}

INSTANTIATE_TEST_SUITE_P(Fixture, DetailsFile, ::testing::ValuesIn(detailsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DetailsFile, JsonFromTheTableAlone)
{
    TempDir dir;
    const Outcome r = RunArgs({"--table", dir.Write("t.txt", fixture), "--json", "--char", "倉"});
    EXPECT_EQ(r.rc, ExitOk);
    // The Cangjie 3 list is filled from the table's own code, while Cangjie 5 stays an empty list.
    // The keys are the same as with a details file, so a reader of the JSON need not test for
    // their presence.
    EXPECT_EQ(r.out, R"([{"char":"倉","entries":[{"code":"OIAR","strokes":10,"index":4}],)"
                     R"("unicode":"U+5009","big5":"ADDC","hkscs":false,"in_table":true,)"
                     R"("strokes":10,"cangjie3":["OIAR"],"cangjie5":[],"radicals":"人戈日口",)"
                     R"("quick":"OR","jyutping":[],"mandarin":[],"definition":null}])"
                     "\n");
    EXPECT_NE(r.err.find("no details file"), std::string::npos) << r.err;
}

// A details file can hold any bytes in its texts: they are printed as UTF-8, and a terminal
// gets no control character from them.
TEST(DetailsFile, BrokenTextsAreRefusedAsDamage)
{
    TempDir dir;
    const std::string table = dir.Write("t.txt", fixture);
    // Three columns in turn are broken: the Jyutping reading, the Mandarin one and the definition.
    // The literal is split after \x7f because the letter b would otherwise be read as a further
    // hex digit.
    const std::string details = dir.Write(
        "characters.tsv", detailsHeader + "倉\tU+5009\tADDC\t0\tOIAR\tOIAR\t10\t\xFF\ta\x7f"
                                          "b\t\x1B[2J\xC3 granary\t\n");
    const Outcome plain = RunArgs({"--table", table, "--char", "倉"});
    EXPECT_EQ(plain.rc, ExitOk);
    EXPECT_EQ(plain.out, "倉\tOIAR\t10\t#4\n\tOIAR 人戈日口 · quick OR 人口 · U+5009 Big5 ADDC\n");
    // The first broken column is the one named, and its byte appears as U+FFFD. The details go
    // unused as a whole, as the plain answer above shows.
    EXPECT_EQ(plain.err, "pelvoro-lookup: " + ShownPath(details) +
                             ":2: '\uFFFD' is not a valid Jyutping reading; answering from the "
                             "code table alone\n");
    const Outcome json = RunArgs({"--table", table, "--json", "--char", "倉"});
    EXPECT_NE(json.out.find("\"jyutping\":[],\"mandarin\":[],\"definition\":null"),
              std::string::npos)
        << json.out;
    // DecodeUtf8 throws on bytes that are not UTF-8, so this proves that none of the file's raw
    // bytes got through.
    EXPECT_NO_THROW((void)DecodeUtf8(json.out)) << json.out;
}

// The details file is looked for beside the table that was found, else in the data folder;
// each file below answers 倉 with its own meaning.
struct PlaceCase {
    const char* name;
    bool tableHere;               // the table in the current folder, else in the data folder
    const char* detailsHere;      // the meaning in the current folder's file, or nullptr
    const char* detailsInstalled; // the meaning in the data folder's file, or nullptr
    const char* meaning;          // the meaning answered, or nullptr: no details file
};

std::ostream& operator<<(std::ostream& os, const PlaceCase& c)
{
    return os << c.name;
}

// The fifth case is the telling one: the table comes from the data folder, so a details file in
// the current folder is not looked at and the answer does without.
const PlaceCase placeCases[] = {
    {"both_here", true, "here", "installed", "here"},
    {"table_here_details_installed", true, nullptr, "installed", "installed"},
    {"both_installed", false, nullptr, "installed", "installed"},
    {"table_installed_beside_it_first", false, "here", "installed", "installed"},
    {"table_installed_details_only_here", false, "here", nullptr, nullptr},
    {"table_here_no_details", true, nullptr, nullptr, nullptr},
};

class DetailsPlace : public ::testing::TestWithParam<PlaceCase>
{
};

TEST_P(DetailsPlace, BesideTheTableElseTheDataFolder)
{
    const PlaceCase& c = GetParam();
    TempDir data, work;
    (c.tableHere ? work : data).Write("SupportFile_CJ3.txt", fixture);
    // The files differ only in the definition, so the definition in the answer names the file that
    // was read.
    const auto details = [](const char* meaning) {
        return detailsHeader + "倉\tU+5009\tADDC\t0\tOIAR\tOIAR\t10\t\t\t" + meaning + "\t\n";
    };
    if (c.detailsHere != nullptr)
        work.Write("characters.tsv", details(c.detailsHere));
    if (c.detailsInstalled != nullptr)
        data.Write("characters.tsv", details(c.detailsInstalled));
    // The table is not named on the command line, so the search starts in the current folder,
    // which has to be changed for the run and restored after it.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(work.Path());
    const Outcome r = RunArgs({"--json", "--char", "倉"}, data.Path().string());
    std::filesystem::current_path(previous);

    EXPECT_EQ(r.rc, ExitOk) << r.err;
    if (c.meaning != nullptr) {
        EXPECT_EQ(r.err, "");
        EXPECT_NE(r.out.find(std::string("\"definition\":\"") + c.meaning + "\""),
                  std::string::npos)
            << r.out;
    } else {
        EXPECT_NE(r.out.find("\"definition\":null"), std::string::npos) << r.out;
        // The message lists the folders that were searched. When the table came from the data
        // folder, "beside the table" and "the data folder" are the same place, so it is named
        // once.
        const std::string where = c.tableHere
                                      ? "the current folder or " + ShownPath(data.Path().string())
                                      : ShownPath(data.Path().string());
        EXPECT_EQ(r.err,
                  "pelvoro-lookup: no details file (characters.tsv) in " + where + tableOnly);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, DetailsPlace, ::testing::ValuesIn(placeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A table and a details file beside it: 日 A, 明 AB, 倉 OIAR, and the HKSCS-only 嘅 with two
// codes of each version.
const std::string modesDetails = std::string(DetailsHeader) + "\n" +
                                 "日\tU+65E5\tA4E9\t0\tA\tA\t4\t\t\t\t\n" +
                                 "明\tU+660E\tA9FA\t0\tAB\tAB\t8\t\t\t\t\n" +
                                 "倉\tU+5009\tADDC\t0\tOIAR\tOIAR XAR\t10\t\t\t\t\n" +
                                 "嘅\tU+5605\t\t1\tRAIU RHPU\tRAIU RHPU\t12\t\t\t\t\n";
// Shorter than the first fixture: 明 has index 2 here and 倉 has 3, not 3 and 4.
const std::string modesTable =
    Line("\xA4\xE9", 4, "A") + Line("\xA9\xFA", 8, "AB") + Line("\xAD\xDC", 10, "OIAR");

struct Folder {
    // Has to be the first member. Members are initialised in the order they are declared, and the
    // two paths below are made by writing into this folder.
    TempDir dir;
    std::string table = dir.Write("t.txt", modesTable);
    std::string details = dir.Write("characters.tsv", modesDetails);
};

// Takes the input as a string and leaves the data folder empty, so the details can only be the
// ones beside the table.
Outcome RunWithInput(const std::vector<std::string>& args, const std::string& input)
{
    std::vector<std::string_view> views(args.begin(), args.end());
    std::istringstream in(input);
    std::ostringstream out, err;
    const int rc = RunLookup(views, in, out, err, {});
    return {rc, out.str(), err.str()};
}

// A character with several codes is listed with the code that matched: "xa" finds 倉 through XAR,
// its second Cangjie 5 code. Hong Kong's characters are numbered after the table's, so 嘅 has index
// 4 behind three entries. A run of stars counts as one, and "r**u" is echoed as R*U. With strokes
// 5-48, "*a*" loses 日, which has 4.
const AnswerCase modeAnswers[] = {
    {"cangjie5_names_the_code_that_qualified",
     {"--cangjie", "5", "--json", "xa"},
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
     {"--cangjie", "3", "--charset", "big5", "--json", "--quick", "ru"},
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
     {"--cangjie", "3", "--charset", "big5", "--json", "ab"},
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
    // The data folder does not exist, so the details must have come from beside the table.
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
    const Outcome r = RunArgs({"--table", table, "--cangjie", "5", "ab"});
    // --char can fall back on the table, but a Cangjie 5 search cannot, since the table holds no
    // Cangjie 5 codes; the missing file is therefore an error here.
    EXPECT_EQ(r.rc, ExitTableError);
    EXPECT_EQ(r.err, "pelvoro-lookup: " + ShownPath((dir.Path() / "characters.tsv").string()) +
                         ": The specified file was not found\n");
    const Outcome plain = RunArgs({"--table", table, "ab"});
    EXPECT_EQ(plain.rc, ExitOk) << "the default search never reads it";
}

TEST(Batch, AnswersEachLineInOrderAndGoesOnAfterBadOnes)
{
    Folder folder;
    // 3 << 20 is 3145728 bytes, well over the limit of 1048576 that the message names.
    const std::string longLine(3 << 20, 'a');
    // Seven lines, the bad ones between good ones: an empty line, one with a carriage return
    // before its line end, an overlong one and one of raw bytes.
    const std::string input =
        "ab\n\nzz\r\nA*\n" + longLine + "\n\xff\x01\noiar"; // the last line has no line end
    const Outcome r = RunWithInput({"--table", folder.table, "--json", "-"}, input);
    // One refused line is enough for this status, even though the lines around it were answered.
    EXPECT_EQ(r.rc, ExitUsage);
    // With --json the errors are written in place of the answers, so a reader can match output to
    // input line by line.
    EXPECT_EQ(r.err, "");
    std::vector<std::string> lines;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);)
        lines.push_back(line);
    // The empty line gets an answer too, and so does the last line, which has no line end.
    ASSERT_EQ(lines.size(), 7u) << r.out;
    for (const std::string& line : lines)
        EXPECT_TRUE(line.starts_with("{\"input\":") && line.ends_with("}")) << line;
    EXPECT_TRUE(lines[0].starts_with(R"({"input":"AB","head_order":false)"));
    EXPECT_EQ(lines[1], R"({"input":"","error":"CODE must be 1 to 5 letters a to y, not ''"})");
    // The carriage return is taken off before the code is checked, and so it does not show up in
    // the echo.
    EXPECT_EQ(lines[2], R"({"input":"zz","error":"CODE must be 1 to 5 letters a to y, not 'zz'"})");
    EXPECT_TRUE(lines[3].starts_with(
        R"({"input":"A*","head_order":false,"strokes":[1,48],"match":[{"char":"日")"))
        << lines[3];
    EXPECT_NE(lines[4].find("longer than 1048576 bytes"), std::string::npos);
    EXPECT_LT(lines[4].size(), 300u) << "a long line is not echoed whole";
    // Each of the two bytes, one that is not UTF-8 and one control character, is shown as its own
    // U+FFFD.
    EXPECT_EQ(lines[5], "{\"input\":\"\xEF\xBF\xBD\xEF\xBF\xBD\",\"error\":\"CODE must be 1 "
                        "to 5 letters a to y, not '\xEF\xBF\xBD\xEF\xBF\xBD'\"}");
    EXPECT_TRUE(lines[6].starts_with(R"({"input":"OIAR",)")) << lines[6];
}

TEST(Batch, PlainAnswersAreSeparatedByABlankLineAndErrorsGoToStandardError)
{
    Folder folder;
    const Outcome r =
        RunWithInput({"--table", folder.table, "--cangjie", "5", "-"}, "a\nq z\nxar\n");
    EXPECT_EQ(r.rc, ExitUsage);
    // Plain errors go to the other stream and would lose their place among the answers, so they
    // carry the number of the input line.
    EXPECT_EQ(r.err, "pelvoro-lookup: line 2: CODE must be 1 to 5 letters a to y, not 'q z'\n");
    const std::size_t blank = r.out.find("\n\nInput XAR,");
    ASSERT_NE(blank, std::string::npos) << r.out;
    EXPECT_TRUE(r.out.starts_with("Input A, head order off")) << r.out;
    EXPECT_EQ(r.out.find("\n\n"), blank) << "one blank line, between the answers";
}

TEST(Batch, CharAndQuickLinesAndAllGoodLines)
{
    Folder folder;
    // Long, but under the limit for a line, so it must be answered in full.
    const std::string longText(100000, 'x');
    const Outcome chars = RunWithInput({"--table", folder.table, "--json", "--char", "-"},
                                       "倉\n\n" + longText + "\n");
    EXPECT_EQ(chars.rc, ExitOk) << chars.err;
    std::istringstream out(chars.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);)
        lines.push_back(line);
    // One array for each input line, whatever the number of characters in it.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(R"("code":"OIAR")"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "[]") << "an empty TEXT, as --char ''";
    EXPECT_GT(lines[2].size(), longText.size());

    const Outcome quick =
        RunWithInput({"--table", folder.table, "--json", "--quick", "-"}, "a\nou\nabc\n");
    // The three letters of "abc" are too many for a quick code; the two lines before it are still
    // answered.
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
    // Codes come back after others, and ones with the same first letter differ in length, so
    // anything wrongly kept from an earlier query would change a later answer.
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
            // Plain answers in a batch have a blank line between them, and JSON answers do not.
            // Single runs print no such line, so it is added here before each answer but the
            // first.
            if (!expected.empty() && options != std::vector<std::string>{"--json"})
                expected += "\n";
            expected += r.out;
            input += code + "\n";
        }
        args.push_back("-");
        const Outcome batch = RunWithInput(args, input);
        EXPECT_EQ(batch.rc, ExitOk) << batch.err;
        // Compares the whole output, so the order of the answers counts as well as their content.
        EXPECT_EQ(batch.out, expected) << (options.empty() ? "" : options[0]);
    }
}

// The program itself, its streams redirected as a shell would: its exit status and what it
// wrote to the pipe.
ChildResult RunProgram(const std::vector<std::string>& args, const Redirect& in,
                       const Redirect& out, const Redirect& err)
{
    return test::RunProgram(PELVORO_LOOKUP_BINARY, args, in, out, err);
}

// What is sent to the pipe comes back in the result's output; the other stream is thrown away.
const Redirect pipeStream{Redirect::Pipe};
const Redirect nullStream{Redirect::Null};

// The program behind two pipes: each answer comes before the next line is written.
TEST(Program, AnswersALineBeforeTheNextIsWritten)
{
    Folder folder;
    // The test writes to end 1 and the program reads from end 0.
    int toChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    const std::vector<std::string> args{"--table", folder.table, "--json", "-"};
    // The child puts the pipes in place of its standard streams and closes the originals. Its copy
    // of the writing end matters most: while that stayed open, the child would wait on its own
    // pipe and not see the end of its input.
    const test::Spawned<1> child = test::Spawn<1>([&](const std::array<int, 1>& write) {
        ::dup2(toChild[0], STDIN_FILENO);
        ::dup2(write[0], STDOUT_FILENO);
        ::close(toChild[0]);
        ::close(toChild[1]);
        ::close(write[0]);
        test::ExecProgram(PELVORO_LOOKUP_BINARY, args, {});
    });
    ::close(toChild[0]);
    // The program's answers are read here one byte at a time, so nothing beyond the line end is
    // taken from the next answer.
    const int fromChild = child.read[0];
    // Reads up to a line end, waiting at most 30 s for each piece.
    const auto readLine = [&] {
        std::string line;
        char c = 0;
        while (c != '\n') {
            pollfd p{fromChild, POLLIN, 0};
            int ready;
            // A signal can interrupt poll without anything being wrong, so it is called again; any
            // other result ends the loop.
            do
                ready = ::poll(&p, 1, 30000);
            while (ready < 0 && errno == EINTR);
            // Starts as a failure, so that a timeout, which skips the read, ends in the same way
            // as a read error or the end of the output.
            ssize_t n = -1;
            if (ready > 0) {
                do
                    n = ::read(fromChild, &c, 1);
                while (n < 0 && errno == EINTR);
            }
            // The text returned has no line end, so the caller's check fails with what had arrived
            // instead of the test hanging.
            if (n != 1)
                return line + "<no answer>";
            line += c;
        }
        return line;
    };
    // The next query is written only after the last answer was read. A program that held its
    // answers back until the input ended would run into the timeout. "z" is refused, and its error
    // has to arrive just as promptly.
    for (const std::string query : {"ab", "z", "*r", "oiar"}) {
        test::WriteAll(toChild[1], query + "\n");
        const std::string answer = readLine();
        EXPECT_TRUE(answer.ends_with("}\n")) << query << ": " << answer;
        EXPECT_NE(answer.find("\"input\":\""), std::string::npos) << answer;
    }
    ::close(toChild[1]);
    EXPECT_EQ(readLine(), "<no answer>") << "nothing more once the input ends";
    ::close(fromChild);
    int status = 0;
    test::WaitForChild(child.pid, status);
    // The exit status means something only if the child ended by itself and not through a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), ExitUsage) << "the line z was bad";
}

TEST(Program, ExitStatusReachesTheShell)
{
    TempDir dir;
    const std::string table = dir.Write("t.txt", fixture);
    // The statuses in this test are written as plain numbers, since they are what scripts rely on;
    // renumbering the constants must not go unnoticed.
    const ChildResult answer =
        RunProgram({"--table", table, "--json", "ab"}, {}, pipeStream, nullStream);
    EXPECT_EQ(answer.status, 0);
    // rfind with position 0 tries only the very start, so this tests for a prefix.
    EXPECT_EQ(answer.output.rfind("{\"input\":\"AB\"", 0), 0u) << answer.output;
    // Both streams go to the one pipe, so the message shows up in the output that is captured.
    const ChildResult bad = RunProgram({"--table", table, "z"}, {}, pipeStream, pipeStream);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("pelvoro-lookup: "), std::string::npos);
    EXPECT_EQ(RunProgram({"--table", dir.Path().string() + "/no", "a"}, {}, pipeStream, pipeStream)
                  .status,
              1);
    // No table is named here: the version has to be printed without one.
    const ChildResult version = RunProgram({"--version"}, {}, pipeStream, nullStream);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "pelvoro-lookup " PELVORO_VERSION "\n");
}

struct WriteFailure {
    const char* name;
    Redirect output; // where standard output goes
    // The errno value that the failing write sets; its text must appear in the message.
    int error;
};

std::ostream& operator<<(std::ostream& os, const WriteFailure& c)
{
    return os << c.name;
}

// Writing to /dev/full fails as on a full disk, while a closed descriptor fails as a bad one, so
// two different reasons have to be passed on.
const WriteFailure writeFailures[] = {
    {"full_disk", {Redirect::File, "/dev/full"}, ENOSPC},
    {"closed_stdout", {Redirect::Closed}, EBADF},
};

class WriteErrors : public ::testing::TestWithParam<WriteFailure>
{
};

TEST_P(WriteErrors, SayWhyAndExit3)
{
    TempDir dir;
    dir.Write("characters.tsv", detailsFixture);
    const std::string table = dir.Write("t.txt", fixture);
    // Search results, JSON, character details and the help: each has to notice that its output was
    // lost.
    const std::vector<std::vector<std::string>> queries = {
        {"a"}, {"--json", "ab"}, {"--char", "倉x"}, {"--help"}};
    for (const std::vector<std::string>& query : queries) {
        std::vector<std::string> args{"--table", table};
        args.insert(args.end(), query.begin(), query.end());
        // Only standard error reaches the pipe, so the captured output is the message alone.
        const ChildResult r = RunProgram(args, {}, GetParam().output, pipeStream);
        EXPECT_EQ(r.status, ExitWriteError) << query[0];
        EXPECT_EQ(r.output, "pelvoro-lookup: write error: " +
                                std::string(std::strerror(GetParam().error)) + "\n")
            << query[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Program, WriteErrors, ::testing::ValuesIn(writeFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Text that is not UTF-8 is refused before anything is printed, so that JSON output is always
// UTF-8; any UTF-8 text gives JSON that is UTF-8 with every control character escaped.
TEST(Program, JsonOutputIsAlwaysUtf8)
{
    TempDir dir;
    dir.Write("characters.tsv", detailsFixture);
    const std::string table = dir.Write("t.txt", fixture);
    // An overlong form, a surrogate, a value above U+10FFFF, a Big5 pair, a byte that UTF-8 does
    // not use, and a character cut short.
    const std::string hostile[] = {"\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                   "\xA9\xFA",     "\xFF",         "\xE6\x97"};
    for (const std::string& text : hostile) {
        // A valid character stands first. A tool that checked the text while printing would
        // already have written 明 before it met the bad bytes.
        const ChildResult r = RunProgram({"--table", table, "--json", "--char", "明" + text}, {},
                                         pipeStream, nullStream);
        EXPECT_EQ(r.status, ExitUsage);
        EXPECT_EQ(r.output, "") << "nothing is printed for a text that is not UTF-8";
    }
    const std::string controlsAndQuotes = "\x01\x1f明\"\\😀";
    const ChildResult r =
        RunProgram({"--table", table, "--json", "--char", controlsAndQuotes}, {}, pipeStream, {});
    EXPECT_EQ(r.status, ExitOk);
    const std::string& out = r.output;
    EXPECT_NO_THROW((void)DecodeUtf8(out)) << out;
    EXPECT_EQ(out, R"([{"char":"\u0001","entries":[])" + UnknownJson("U+0001") +
                       R"(,{"char":"\u001f","entries":[])" + UnknownJson("U+001F") +
                       R"(,{"char":"明","entries":[{"code":"AB","strokes":8,"index":3}],)"
                       R"("unicode":"U+660E","big5":"A9FA","hkscs":false,"in_table":true,)"
                       R"("strokes":8,"cangjie3":["AB"],"cangjie5":["AB"],"radicals":"日月",)"
                       R"("quick":"AB","jyutping":["ming4"],"mandarin":["míng"],)"
                       R"("definition":"bright"},{"char":"\"","entries":[])" +
                       UnknownJson("U+0022") + R"(,{"char":"\\","entries":[])" +
                       UnknownJson("U+005C") + R"(,{"char":"😀","entries":[])" +
                       UnknownJson("U+1F600") + "]\n");
}

// A failed read of standard input is no end of input: it is said, and the exit status is 1.
TEST(Program, ReadErrorOnStandardInputIsReported)
{
    TempDir dir;
    const std::string table = dir.Write("t.txt", fixture);
    // The two inputs fail with different reasons: a closed descriptor cannot be read at all, while
    // a folder can be opened but not read.
    const struct {
        const char* name;
        Redirect input;
        const char* reason;
    } cases[] = {{"closed", {Redirect::Closed}, "Bad file descriptor"},
                 {"a folder", {Redirect::File, PELVORO_DATA_DIR}, "Is a directory"}};
    for (const auto& c : cases) {
        const ChildResult r = RunProgram({"--table", table, "-"}, c.input, pipeStream, pipeStream);
        // The status is the one for a table that cannot be read, although the table itself is
        // good.
        EXPECT_EQ(r.status, ExitTableError) << c.name;
        EXPECT_EQ(r.output,
                  std::string("pelvoro-lookup: cannot read standard input: ") + c.reason + "\n")
            << c.name;
    }
    // The null device ends at once without an error. No lines give no answers, and that is not a
    // failure.
    const ChildResult r = RunProgram({"--table", table, "-"}, nullStream, pipeStream, pipeStream);
    EXPECT_EQ(r.status, ExitOk) << "the end of the input is success";
    EXPECT_EQ(r.output, "");
}

} // namespace
} // namespace pelvoro::cli

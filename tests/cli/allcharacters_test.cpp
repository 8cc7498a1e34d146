// SPDX-License-Identifier: MIT
// pelvoro-lookup over the shipped file of every character: --charset all, --punctuation and
// the hints of --char.
#include "cli/lookupcli.h"
#include "core/details/allcharacters.h"
#include "core/files/datafiles.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pelvoro::cli
{
namespace
{

// Runs the lookup tool inside the test process and checks what it answers once the punctuation or
// the whole character set is switched on. The batch test builds its expectation straight from the
// data file, parses the tool's plain output into the same map of code to characters, and compares
// the two whole. Two table-driven suites follow: one over the shipped files, one over a folder
// built afresh for each case, where the file of all characters may be absent, damaged or replaced.
// The cases are constant and each run has its own streams, so the tests can run in any order.
struct Outcome {
    int rc;
    std::string out, err;
};

// The tool over the shipped files, with the arguments given after --table.
Outcome RunShipped(std::vector<std::string> args, const std::string& input = {})
{
    // The table goes in front so that a case's own arguments keep their order.
    args.insert(args.begin(), {"--table", PELVORO_DATA_DIR "/SupportFile_CJ3.txt"});
    // The views point into the strings of args, so args must not change from here until the run is
    // over.
    std::vector<std::string_view> views(args.begin(), args.end());
    std::istringstream in(input);
    std::ostringstream out, err;
    // The last argument, the data folder, is empty, so the files that go with the table cannot
    // come from an installed folder.
    const int rc = RunLookup(views, in, out, err, {});
    return {rc, out.str(), err.str()};
}

std::vector<std::string> Columns(const std::string& line)
{
    std::vector<std::string> column;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');)
        column.push_back(field);
    // getline yields no field after a final tab, so an empty last column has to be added by hand:
    // "a\t" gives "a" and then "".
    if (!line.empty() && line.back() == '\t')
        column.emplace_back();
    return column;
}

// By code of the file's column (4: Cangjie 3, 5: Cangjie 5), the punctuation marks and symbols
// of the shipped file that have it.
std::map<std::string, std::set<std::string>> PunctuationCodes(std::size_t column)
{
    std::ifstream in(PELVORO_DATA_DIR "/allcharacters.tsv");
    std::map<std::string, std::set<std::string>> codes;
    std::string line;
    // The header line is read and dropped; otherwise its column titles would be tested as data.
    std::getline(in, line);
    while (std::getline(in, line)) {
        const std::vector<std::string> c = Columns(line);
        // Column 11 is searched for the words, not compared, so a line that names several groups
        // still counts. at() throws on a line that is too short, which fails the test instead of
        // reading past the end.
        if (c.at(11).find("punctuation") == std::string::npos &&
            c.at(11).find("symbols") == std::string::npos)
            continue;
        // One column can hold several codes with spaces between them; the character is filed under
        // each.
        std::istringstream list(c.at(column));
        for (std::string code; list >> code;)
            codes[code].insert(c.at(0));
    }
    return codes;
}

// Every same-code list of a batch of plain answers, by input.
std::map<std::string, std::set<std::string>> SameLists(const std::string& out)
{
    std::map<std::string, std::set<std::string>> lists;
    std::istringstream lines(out);
    std::string line, input;
    bool same = false;
    while (std::getline(lines, line)) {
        // "Input ZXAB, head order off" gives ZXAB: the six characters of "Input " are skipped and
        // the text is taken up to the comma.
        if (line.starts_with("Input ")) {
            input = line.substr(6, line.find(',') - 6);
            // Indexing alone creates the entry, so a code that was answered with no character
            // stays visible as an empty set and makes the comparison fail.
            lists[input];
        } else if (line.starts_with("同碼字")) {
            same = true;
        } else if (line.starts_with("順碼字")) {
            // The ordered and near lists are indented like the same-code list, so collecting has
            // to stop here; it stays off until the next same-code heading.
            same = false;
        } else if (same && line.starts_with("  ")) {
            lists[input].insert(Columns(line.substr(2)).at(0));
        }
    }
    return lists;
}

// Every code of a punctuation mark or symbol in each version, through one batch: the tool lists
// exactly the data's characters of that code.
TEST(Punctuation, EveryCodeAnswersTheDatasCharacters)
{
    for (const auto& [version, column] : {std::pair{"3", 4}, std::pair{"5", 5}}) {
        const std::map<std::string, std::set<std::string>> codes = PunctuationCodes(column);
        // Guards against a pass on nearly nothing, such as when the group column no longer holds
        // the words looked for.
        ASSERT_GT(codes.size(), 150u) << version;
        std::string input;
        for (const auto& [code, chars] : codes)
            input += code + "\n";
        // The lone "-" makes the tool read one code per line from the input, so the files are
        // loaded for one run per version rather than one per code.
        const Outcome o = RunShipped({"--punctuation", "--cangjie", version, "-"}, input);
        ASSERT_EQ(o.rc, 0) << o.err;
        EXPECT_EQ(SameLists(o.out), codes) << version;
    }
}

// The two texts are looked for differently when empty: an empty out is found in any output and so
// checks nothing, while an empty err demands silence.
struct ArgsCase {
    const char* name;
    std::vector<std::string> args;
    int rc;
    std::string out; // a line the answer holds
    std::string err; // what standard error holds
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& os, const ArgsCase& c)
{
    return os << c.name;
}

// Several cases come in pairs, with and without the wider set. For example "gr" alone has one
// same-code character, and with --charset all the list also holds 𠮷.
const ArgsCase argsCases[] = {
    {"z_is_refused_without_the_punctuation", {"zxab"}, 2, "", "letters a to y, not 'zxab'"},
    {"z_is_refused_in_a_quick_code_without_it", {"--quick", "zb"}, 2, "", "letters a to y"},
    {"z_is_taken_with_the_punctuation_after_the_code",
     {"zxab", "--punctuation"},
     0,
     "  ，\t-\tZXAB\n",
     ""},
    {"a_bad_code_with_the_punctuation_names_z",
     {"--punctuation", "z1"},
     2,
     "",
     "letters a to z, not 'z1'"},
    {"the_default_set_has_no_extension_characters", {"gr"}, 0, "同碼字 same code: 1\n", ""},
    {"all_finds_the_extension_characters", {"--charset", "all", "gr"}, 0, "  𠮷\t6\tGR\n", ""},
    {"all_answers_cangjie_5",
     {"--charset", "all", "--cangjie", "5", "mvks"},
     0,
     "  𠀅\t3\tMVKS\n",
     ""},
    {"all_answers_patterns", {"--charset", "all", "g*r"}, 0, "  𠮷\t6\tGR\n", ""},
    {"all_answers_quick_codes", {"--charset", "all", "--quick", "gr"}, 0, "  𠮷\t6\tGR\n", ""},
    {"punctuation_answers_patterns", {"--punctuation", "zxa*"}, 0, "  ，\t-\tZXAB\n", ""},
    {"a_character_beyond_the_set_is_named_with_its_set_and_code",
     {"--char", "𠮷"},
     0,
     "𠮷\tGR\t6\tnot in the table (all)\n",
     ""},
    {"a_punctuation_mark_beyond_the_set_likewise",
     {"--char", "，"},
     0,
     "，\tZXAB\t-\tnot in the table (punctuation)\n",
     ""},
    {"within_the_set_it_has_every_detail",
     {"--charset", "all", "--char", "𠮷"},
     0,
     "\tGR 土口 · quick GR 土口 · Cangjie 5 GR · U+20BB7 no Big5\n",
     ""},
    {"a_hong_kong_character_is_marked_as_before",
     {"--char", "嘅"},
     0,
     "嘅\tRAIU\t12\tnot in the table (HKSCS)\n",
     ""},
    {"json_names_the_set", {"--json", "--char", "𠮷"}, 0, R"("listed_in":"all"})", ""},
};

class Arguments : public testing::TestWithParam<ArgsCase>
{
};

TEST_P(Arguments, AnswerFromTheChosenSet)
{
    const ArgsCase& c = GetParam();
    const Outcome o = RunShipped(c.args);
    EXPECT_EQ(o.rc, c.rc) << o.err;
    EXPECT_NE(o.out.find(c.out), std::string::npos) << o.out;
    if (c.err.empty())
        EXPECT_EQ(o.err, "");
    else
        EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
}

// GoogleTest needs case names that are unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sets, Arguments, testing::ValuesIn(argsCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FileCase {
    const char* name;
    std::string all; // the file of every character beside the details file; empty for none
    std::vector<std::string> args;
    int rc;
    std::string out, err; // what each holds
};

std::ostream& operator<<(std::ostream& os, const FileCase& c)
{
    return os << c.name;
}

// Taken from the constant in the production header, so the written files follow a change of the
// columns. It and the next string must stand before fileCases, which copies them: objects of one
// file are initialised in order of definition.
const std::string AllHeader = std::string(AllCharactersHeader) + "\n";
// Fourteen columns, the last one empty; the tab before the line end is what makes the fourteenth.
const std::string Ji = "𠮷\tU+20BB7\t\t0\tGR\tGR\t6\t\t\t\t\tchinese\tCJK_Ext_B\t\n";

const FileCase fileCases[] = {
    {"a_missing_file_stops_a_set_that_needs_it",
     "",
     {"--charset", "all", "gr"},
     1,
     "",
     "allcharacters.tsv: The specified file was not found\n"},
    {"a_missing_file_leaves_char_as_it_was", "", {"--char", "𠮷"}, 0, "𠮷\tnot in the table\n", ""},
    {"a_damaged_line_stops_a_set_that_needs_it",
     AllHeader + Ji + "bad\n",
     {"--punctuation", "a"},
     1,
     "",
     "allcharacters.tsv:3: The line has 1 columns, not 14\n"},
    {"a_damaged_file_is_said_once_by_char",
     AllHeader + Ji + "bad\n",
     {"--char", "𠮷𠮷"},
     0,
     "𠮷\tnot in the table\n𠮷\tnot in the table\n",
     "allcharacters.tsv:3: The line has 1 columns, not 14; answering without the characters "
     "beyond the details file\n"},
    {"a_file_of_ones_own_is_parsed_and_answers",
     AllHeader + Ji,
     {"--charset", "all", "gr"},
     0,
     "  𠮷\t6\tGR\n",
     ""},
};

class AllCharactersFile : public testing::TestWithParam<FileCase>
{
};

TEST_P(AllCharactersFile, IsSaidWhereItIsNeeded)
{
    const FileCase& c = GetParam();
    test::TempDir folder;
    // Both files are copied in binary mode so that their bytes arrive unchanged in the new folder.
    std::ifstream table(PELVORO_DATA_DIR "/SupportFile_CJ3.txt", std::ios::binary),
        details(PELVORO_DATA_DIR "/characters.tsv", std::ios::binary);
    std::ostringstream tableBytes, detailsBytes;
    tableBytes << table.rdbuf();
    detailsBytes << details.rdbuf();
    const std::string tablePath = folder.Write(DefaultTableName, tableBytes.str());
    folder.Write(DefaultDetailsName, detailsBytes.str());
    // An empty text writes no file at all, which is how the missing-file cases come about.
    if (!c.all.empty())
        folder.Write(DefaultAllCharactersName, c.all);
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), {"--table", tablePath});
    std::vector<std::string_view> views(args.begin(), args.end());
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunLookup(views, in, out, err, {}), c.rc) << err.str();
    EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
    const std::string said = err.str();
    if (c.err.empty())
        EXPECT_EQ(said, "");
    else
        EXPECT_NE(said.find(c.err), std::string::npos) << said;
    // Said once, however many characters ask for it.
    EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, AllCharactersFile, testing::ValuesIn(fileCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro::cli

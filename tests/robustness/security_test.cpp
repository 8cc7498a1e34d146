// SPDX-License-Identifier: MIT
// The table is outside input: it is opened read-only and closed again, nothing is written
// beside it, and its text is data everywhere, never a format, a command or a path.
#include "core/base/shown.h"
#include "core/details/details.h"
#include "core/table/codepage.h"
#include "core/table/codetable.h"

#include "support/lookupchild.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace pelvoro
{
namespace
{

using test::ChildResult;
using test::Line;
using test::RunLookupTool;
using test::TempDir;

constexpr std::string_view Ri = "\xA4\xE9";   // 日
constexpr std::string_view Yue = "\xA4\xEB";  // 月
constexpr std::string_view Ming = "\xA9\xFA"; // 明

// The open flags of this process's descriptor for path, or -1 when none is open.
int OpenFlags(const std::string& path)
{
    const auto wanted = std::filesystem::canonical(path);
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (std::filesystem::read_symlink(fd.path(), ec) != wanted)
            continue;
        std::ifstream info("/proc/self/fdinfo/" + fd.path().filename().string());
        for (std::string key; info >> key;)
            if (key == "flags:") {
                int flags = 0;
                info >> std::oct >> flags;
                return flags;
            }
    }
    return -1;
}

std::set<std::string> Listing(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TableFile, IsOpenedReadOnlyAndClosedAfterEveryOutcome)
{
    TempDir dir;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"loads", Line(Ri, 4, "A")},
        {"fails", Line(Ri, 4, "A") + "\r\n"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.Write(c.name, c.bytes);
        auto table = std::make_unique<TCodeTable>();
        int flags = -1;
        try {
            LoadCodeTable(*table, path, [&] { flags = OpenFlags(path); });
        } catch (const LoadError&) {
        }
        ASSERT_NE(flags, -1) << c.name << ": the table was not open when it was read";
        EXPECT_EQ(flags & O_ACCMODE, O_RDONLY) << c.name;
        // Nothing the program starts could inherit it.
        EXPECT_NE(flags & O_CLOEXEC, 0) << c.name;
        EXPECT_EQ(OpenFlags(path), -1) << c.name << ": the table was left open";
    }
}

// Codes and stroke texts that a format, a shell or a path builder would act on.
std::string HostileTable()
{
    return Line(Ri, 4, "%n%s%") + Line(Yue, 4, "$(id)") + Line(Ming, 4, "`id`;") + "XY%nA\r\n";
}

TEST(TableText, IsShownAsItStandsByTheLookupTool)
{
    TempDir dir;
    const std::string table = dir.Write("t.txt", HostileTable());
    // A details file without records beside it: the second lines come from the table alone.
    dir.Write(DefaultDetailsName, std::string(DetailsHeader) + "\n");
    const ChildResult r =
        RunLookupTool({"--table", table, "--char", "日月明"}, false, {}, STDOUT_FILENO);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 1) << "the last line does not load";
    EXPECT_EQ(r.output, "日\t%n%s%\t4\t#1\n\t%n%s% · U+65E5 Big5 A4E9\n"
                        "月\t$(id)\t4\t#2\n\t$(id) · U+6708 Big5 A4EB\n"
                        "明\t`id`;\t4\t#3\n\t`id`; · U+660E Big5 A9FA\n");

    // Codes that are not letters are named once, as the table's damage is.
    const ChildResult err = RunLookupTool({"--table", table, "a"});
    EXPECT_EQ(err.output, "pelvoro-lookup: " + ShownPath(table) +
                              ":4: '%n' is not a valid integer value\n" +
                              "pelvoro-lookup: " + ShownPath(table) +
                              ":1: the code '%n%s%' is not letters A to Y (3 lines like it)\n");
}

TEST(TableFile, ANameFullOfShellSyntaxIsJustAName)
{
    TempDir dir;
    const std::string name = "t;$(touch made)'`touch made`\" *.txt";
    const std::string table = dir.Write(name, Line(Ri, 4, "A"));
    const ChildResult r = RunLookupTool({"--table", table, "a"}, false, dir.Path().string());
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Listing(dir.Path()), std::set<std::string>{name});
}

TEST(TableFile, LookupsWriteNothing)
{
    TempDir dir;
    const std::string table = dir.Write(DefaultTableName, HostileTable());
    const auto before = std::filesystem::last_write_time(table);
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"a"}, {"--json", "--head-order", "aa"}, {"--char", "日"}, {"zz"}})
        EXPECT_TRUE(RunLookupTool(args, false, dir.Path().string()).exited);
    EXPECT_EQ(Listing(dir.Path()), std::set<std::string>{DefaultTableName});
    EXPECT_EQ(std::filesystem::last_write_time(table), before);
    EXPECT_EQ(ReadFile(table), HostileTable());
}

} // namespace
} // namespace pelvoro

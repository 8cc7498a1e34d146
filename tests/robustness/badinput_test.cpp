// SPDX-License-Identifier: MIT
// Files a user can really hand the program as its table: each one loads correctly or fails with
// the right message, in the core and in pelvoro-lookup, and never crashes or hangs.
#include "core/base/shown.h"
#include "core/table/codepage.h"
#include "core/table/codetable.h"

#include "support/lookupchild.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <iconv.h>
#include <unistd.h>

namespace pelvoro
{
namespace
{

using test::CannotDropRoot;
using test::ChildResult;
using test::Line;
using test::RunInChild;
using test::RunLookupTool;
using test::TempDir;
using test::WriteAll;

constexpr std::string_view Ri = "\xA4\xE9";  // 日
constexpr std::string_view Yue = "\xA4\xEB"; // 月
// What a NUL byte of a stroke text becomes in the message.
constexpr std::string_view Nul = "\xEF\xBF\xBD";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Convert(const char* to, const char* from, const std::string& text)
{
    const iconv_t cd = iconv_open(to, from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << from << " to " << to;
    std::string out(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    EXPECT_NE(iconv(cd, &in, &inLeft, &dst, &dstLeft), static_cast<std::size_t>(-1));
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return out;
}

// A code that names its line, so that order and count can be read back: 1 is AAAAB.
std::string CodeOfLine(int n)
{
    std::string code(5, 'A');
    for (int i = 4; i >= 0 && n > 0; --i, n /= 25)
        code[static_cast<std::size_t>(i)] = static_cast<char>('A' + n % 25);
    return code;
}

std::string NumberedLines(int n)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(n) * 11);
    for (int i = 1; i <= n; ++i)
        bytes += Line(Ri, i % 48 + 1, CodeOfLine(i));
    return bytes;
}

struct Outcome {
    std::optional<LoadErrorKind> kind; // none: the file loads
    std::string message;
    std::int32_t count = 0;
    std::int32_t line = 0; // the failing line, 0 when the failure is not one line's
};

Outcome Load(const std::string& path, TCodeTable& table)
{
    Outcome o;
    try {
        LoadCodeTable(table, path);
    } catch (const LoadError& e) {
        o.kind = e.Kind();
        o.message = e.what();
        o.line = e.Line();
    }
    o.count = table.CJcount;
    return o;
}

struct BadInput {
    const char* name;
    std::function<std::string(const TempDir&)> make; // writes the file, gives its path
    Outcome expected;
    // for a file that loads: the last entry it gives
    std::function<void(const TCodeTable&)> check = {};
};

std::ostream& operator<<(std::ostream& os, const BadInput& c)
{
    return os << c.name;
}

std::string Invalid(std::string_view shown)
{
    return "'" + std::string(shown) + "' is not a valid integer value";
}

const std::string& RealTable()
{
    static const std::string bytes = ReadFile(PELVORO_TABLE);
    return bytes;
}

const BadInput badInputs[] = {
    // ELF begins with 7F 'E' 'L' 'F': a character, then the stroke text LF.
    {"binary_file",
     [](const TempDir& d) { return d.Write("program", ReadFile("/proc/self/exe")); },
     {LoadErrorKind::InvalidInteger, Invalid("LF"), 1}},
    // A three-byte character leaves its last byte, U+0080 in code page 950, in the stroke text.
    {"utf8_instead_of_big5",
     [](const TempDir& d) { return d.Write("utf8.txt", AnsiToUtf8(RealTable())); },
     {LoadErrorKind::InvalidInteger,
      Invalid("\xC2\x80"
              "1"),
      1}},
    // FF FE is taken as the character; the stroke text is the 00 4E of U+4E00.
    {"utf16le_with_bom",
     [](const TempDir& d) {
         return d.Write("utf16le.txt",
                        "\xFF\xFE" + Convert("UTF-16LE", "UTF-8", AnsiToUtf8(RealTable())));
     },
     {LoadErrorKind::InvalidInteger, Invalid(std::string(Nul) + "N"), 1}},
    {"utf16be_with_bom",
     [](const TempDir& d) {
         return d.Write("utf16be.txt",
                        "\xFE\xFF" + Convert("UTF-16BE", "UTF-8", AnsiToUtf8(RealTable())));
     },
     {LoadErrorKind::InvalidInteger, Invalid("N" + std::string(Nul)), 1}},
    {"hundred_thousand_lines",
     [](const TempDir& d) { return d.Write("long.txt", NumberedLines(100000)); },
     {LoadErrorKind::TooManyLines,
      "The code table has more than 14000 lines; only the first 14000 were read", MaxEntries},
     [](const TCodeTable& t) {
         for (std::int32_t k = 1; k <= MaxEntries; ++k)
             ASSERT_EQ(t.Raw[k].Code.View(), CodeOfLine(k)) << "entry " << k;
     }},
    {"ten_megabyte_line",
     [](const TempDir& d) {
         return d.Write("wide.txt", std::string(Ri) + "4 A" + std::string(10'000'000, 'B') +
                                        "\r\n" + Line(Yue, 12, "C"));
     },
     {{}, "", 2},
     [](const TCodeTable& t) {
         EXPECT_EQ(t.Raw[1].Code.View(), "ABBBB");
         EXPECT_EQ(t.Raw[2].Code.View(), "C");
         EXPECT_EQ(t.Raw[2].Strokes, 12);
     }},
    {"folder",
     [](const TempDir& d) {
         std::filesystem::create_directory(d.Path() / "folder");
         return (d.Path() / "folder").string();
     },
     {LoadErrorKind::Io, std::strerror(EISDIR), 0}},
    // Never ends and holds no line end: only the first line may be read.
    {"endless_zeros",
     [](const TempDir&) { return std::string("/dev/zero"); },
     {LoadErrorKind::InvalidInteger, Invalid(std::string(Nul) + std::string(Nul)), 1}},
    // A disk image that is all hole: nothing of it past the first line may be read.
    {"sparse_eight_gigabytes",
     [](const TempDir& d) {
         const std::string path = d.Write("disk.img", "");
         std::filesystem::resize_file(path, std::uintmax_t{8} << 30);
         return path;
     },
     {LoadErrorKind::InvalidInteger, Invalid(std::string(Nul) + std::string(Nul)), 1}},
};

class BadInputTest : public ::testing::TestWithParam<BadInput>
{
protected:
    TempDir dir_;
};

TEST_P(BadInputTest, LoadsOrSaysWhy)
{
    const BadInput& c = GetParam();
    const std::string path = c.make(dir_);
    auto table = std::make_unique<TCodeTable>();
    const Outcome o = Load(path, *table);
    EXPECT_EQ(o.kind, c.expected.kind);
    EXPECT_EQ(o.message, c.expected.message);
    ASSERT_EQ(o.count, c.expected.count);
    if (c.check)
        c.check(*table);
}

TEST_P(BadInputTest, LookupToolReportsTheSameAndExits)
{
    const BadInput& c = GetParam();
    const std::string path = c.make(dir_);
    auto table = std::make_unique<TCodeTable>();
    const Outcome loaded = Load(path, *table);
    const std::string where =
        ShownPath(path) + (loaded.line > 0 ? ":" + std::to_string(loaded.line) : std::string()) +
        ": ";
    const ChildResult r = RunLookupTool({"--table", path, "a"});
    ASSERT_TRUE(r.exited) << "pelvoro-lookup was killed by a signal";
    EXPECT_EQ(r.status, c.expected.kind ? 1 : 0);
    // The tool shows the loader's message as it shows all text from outside: the control
    // character of utf8_instead_of_big5 as U+FFFD.
    EXPECT_EQ(r.output, c.expected.kind
                            ? "pelvoro-lookup: " + where + ShownText(c.expected.message) + "\n"
                            : "");
}

INSTANTIATE_TEST_SUITE_P(Files, BadInputTest, ::testing::ValuesIn(badInputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BadInput, EndlessPipeOfLinesStopsAtTheCapacity)
{
    // The reader closes its end when it is done, which ends the writer with EPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::thread writer([fd = fds[1]] {
        const std::string chunk = NumberedLines(100);
        while (::write(fd, chunk.data(), chunk.size()) > 0) {
        }
        ::close(fd);
    });
    auto table = std::make_unique<TCodeTable>();
    std::optional<Outcome> o;
    std::string failure;
    try {
        o = Load("/dev/fd/" + std::to_string(fds[0]), *table);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    ::close(fds[0]);
    writer.join();
    ASSERT_TRUE(o) << "the load failed with " << failure;
    EXPECT_EQ(o->kind, LoadErrorKind::TooManyLines);
    EXPECT_EQ(o->count, MaxEntries);
}

TEST(BadInput, UnreadableFileIsAccessDeniedForAUser)
{
    // Root reads any file, so the load runs as user nobody when the test runs as root.
    const bool asNobody = ::geteuid() == 0;
    TempDir dir;
    const std::string path = dir.Write("locked.txt", Line(Ri, 4, "A"));
    std::filesystem::permissions(path, std::filesystem::perms::none);

    const ChildResult load = RunInChild(
        [&](int fd) {
            auto table = std::make_unique<TCodeTable>();
            const Outcome o = Load(path, *table);
            std::ostringstream report;
            report << (o.kind ? static_cast<int>(*o.kind) : -1) << '\n'
                   << o.count << '\n'
                   << o.message;
            WriteAll(fd, report.str());
        },
        asNobody);
    if (load.status == CannotDropRoot)
        GTEST_SKIP() << "running as root and cannot become user nobody (no such user, or no "
                        "right to change user), so access cannot be denied";
    ASSERT_TRUE(load.exited);
    std::ostringstream expected;
    expected << static_cast<int>(LoadErrorKind::AccessDenied) << "\n0\nFile access denied";
    EXPECT_EQ(load.output, expected.str());

    // User nobody may not reach the build folder (a clone under /root, say): it runs a copy.
    const std::string binary = (dir.Path() / "pelvoro-lookup").string();
    std::filesystem::copy_file(PELVORO_LOOKUP_BINARY, binary);
    std::filesystem::permissions(
        binary, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                    std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                    std::filesystem::perms::others_exec);
    const ChildResult tool =
        RunLookupTool({"--table", path, "a"}, asNobody, {}, STDERR_FILENO, binary);
    ASSERT_TRUE(tool.exited);
    EXPECT_EQ(tool.status, 1);
    EXPECT_EQ(tool.output, "pelvoro-lookup: " + ShownPath(path) + ": File access denied\n");
}

} // namespace
} // namespace pelvoro

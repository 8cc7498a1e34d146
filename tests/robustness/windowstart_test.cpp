// SPDX-License-Identifier: MIT
// The window program started the ways users start it: with no display, with its options and
// wrong ones, without a Chinese font. Each case runs the real program as a child process, ended
// by a timeout if it hangs; a window that comes up is recognised by the start-up log's last line
// and then killed.
#include "support/guichild.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace pelvoro
{
namespace
{

using test::EnvChanges;
using test::RunWindowProgram;
using test::TempDir;
using test::WindowRun;
using End = WindowRun::End;

// Handed to each run in both fixtures below. It only bounds a hang: a window is done as soon as
// its awaited log line appears, and a refused start as soon as it exits.
constexpr auto Timeout = std::chrono::seconds(120);
// Serves twice: as the line RunWindowProgram waits for in every WindowStart case, and as the
// expected standard error of the cases that stay running. It is logged only because Environment
// switches the pelvoro.startup category on, so a changed log text must be changed here too.
const std::string Shown = "pelvoro.startup: the windows are shown";
// Logged once the work that waits for the first frame (the check for a Chinese font) is done.
const std::string AfterFirstFrame =
    "pelvoro.startup: the start-up work after the first frame is done";

// A folder holding the shipped table and a few files to hand to -stylesheet.
class Folder
{
public:
    // The cases name these files without a folder, so they depend on folder.Path() being handed to
    // RunWindowProgram as well. huge.qss gets 2 << 20 bytes, 2 MiB, twice the limit its case
    // expects to be named. Nobody opens the FIFO for writing, so a plain blocking open of it would
    // hang until the timeout.
    Folder()
    {
        // Throws when the source is missing, so a wrong PELVORO_TABLE fails the case here, before
        // any program is started.
        std::filesystem::copy_file(PELVORO_TABLE, dir_.Path() / "SupportFile_CJ3.txt");
        dir_.Write("small.qss", "QWidget { font-size: 11px; }\n");
        // Named like a style sheet on purpose: its case expects "not a regular file", so the
        // file's type has to decide, not its ending.
        std::filesystem::create_directory(dir_.Path() / "folder.qss");
        // Sparse: over the limit without writing it out.
        std::filesystem::resize_file(dir_.Write("huge.qss", ""), 2 << 20);
        ::mkfifo((dir_.Path() / "fifo.qss").c_str(), 0600);
        // A runtime folder must be open to its owner alone. create_directory grants whatever the
        // umask leaves, so the chmod after it narrows that to 0700; a toolkit warning about the
        // rights would land on standard error and break the cases that compare it whole.
        std::filesystem::create_directory(dir_.Path() / "runtime");
        ::chmod((dir_.Path() / "runtime").c_str(), 0700);
    }
    std::string Path() const { return dir_.Path().string(); }
    // The name must stay the one the constructor creates; Environment also builds the address of
    // the absent session bus from it.
    std::string Runtime() const { return Path() + "/runtime"; }

private:
    // Holds everything the constructor makes. The tests create their Folder before the run and
    // keep it to the end of the test, so the files are there for as long as the child needs them.
    TempDir dir_;
};

// The environment of every case: the start-up log on, no display of the test's own, a
// private runtime folder; each case adds its own changes.
EnvChanges Environment(const Folder& folder, const EnvChanges& changes)
{
    // std::nullopt removes a variable, which differs from setting it empty: the messages expected
    // below say "(unset)". An inherited QT_QPA_PLATFORM would choose another platform and appear
    // in the message, and the output QT_DEBUG_PLUGINS asks for would break the cases where
    // errIsAll is set. Nothing creates the no-bus socket, so connecting to it fails.
    EnvChanges env = {
        {"QT_LOGGING_RULES", "pelvoro.startup.info=true"},
        {"QT_QPA_PLATFORM", std::nullopt},
        {"DISPLAY", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"XDG_SESSION_TYPE", std::nullopt},
        {"XDG_RUNTIME_DIR", folder.Runtime()},
        {"QT_DEBUG_PLUGINS", std::nullopt},
        // No session bus: a window of the user's own session would take this start's request.
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + folder.Runtime() + "/no-bus"},
    };
    // Applied last and by assignment, so a case wins over the base: {"DISPLAY", ":99"} replaces
    // the removal above, and {"XDG_RUNTIME_DIR", std::nullopt} takes the private folder away
    // again. An insert would keep the base entry instead.
    for (const auto& [name, value] : changes)
        env[name] = value;
    return env;
}

// Qt's offscreen plugin draws without a display server. Cases that expect status 2 use it as well,
// so that a missing display, which ends with status 1, cannot be what stopped the program.
const EnvChanges Offscreen = {{"QT_QPA_PLATFORM", "offscreen"}};

// One start of the program and how it must end. The instantiations fill it by position, so a new
// field belongs at the end with a default, as errIsAll has; anywhere else it would shift the
// values of the existing cases.
struct Case {
    // Becomes the test's name through CaseName and its printed form through PrintTo.
    const char* name;
    std::vector<std::string> args;
    EnvChanges env;
    End end;
    // Not compared for End::Running, where the 0 in the cases is only a filler: a window that was
    // killed has no exit status of its own.
    int status;            // for End::Exited
    // Looked for as a substring, so an empty text matches whatever was printed and checks nothing.
    std::string out;       // standard output holds this
    std::string err;       // standard error holds this
    // Turns the search for err into an equality. The start-up log is on in every case, so this
    // also demands that the program ends before logging anything; together with an empty err it
    // demands silence.
    bool errIsAll = false; // and nothing else
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Case's namespace.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// The case's words as a test name: letters and digits, the rest as single underscores.
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    // "-stylesheet=/dev/zero in one word" becomes "stylesheet_dev_zero_in_one_word": the leading
    // dash is dropped because name is still empty, and "=/" gives a single underscore. GoogleTest
    // rejects empty and repeated names, so cases must differ in more than punctuation: without its
    // last three words "-style=fusion in one word" would collide with "-style fusion".
    std::string name;
    for (const char* p = info.param.name; *p; ++p) {
        // The cast matters for bytes above 127: where char is signed they are negative, and
        // isalnum is undefined for negative values other than EOF.
        const bool word = std::isalnum(static_cast<unsigned char>(*p));
        if (word)
            name += *p;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    // Runs are already folded, so at most one underscore is left to remove; the check for empty
    // guards back() when a name has no letter or digit.
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

// Empty because each case carries its own data. Both instantiations run the one test body, and
// their prefixes keep the names apart, as in NoDisplay/WindowStart.EndsAsDocumented/DISPLAY_unset.
class WindowStart : public testing::TestWithParam<Case>
{
};

// Runs the program once in a fresh folder and compares how it ended, then its status and both
// outputs. The checks are EXPECTs, so one run reports every difference, with the child's own
// output beside it.
TEST_P(WindowStart, EndsAsDocumented)
{
    const Case& c = GetParam();
    const Folder folder;
    // The run counts as End::Running once Shown is logged, so a program that should have refused
    // its arguments but opened a window fails on the next line instead of waiting for the timeout.
    const WindowRun run = RunWindowProgram(PELVORO_BINARY, c.args, Environment(folder, c.env),
                                           folder.Path(), Shown, Timeout);
    EXPECT_EQ(run.end, c.end) << "stderr: " << run.err;
    if (c.end == End::Exited) {
        EXPECT_EQ(run.status, c.status) << "stderr: " << run.err;
    }
    EXPECT_NE(run.out.find(c.out), std::string::npos) << "stdout: " << run.out;
    if (c.errIsAll)
        EXPECT_EQ(run.err, c.err);
    else
        EXPECT_NE(run.err.find(c.err), std::string::npos) << "stderr: " << run.err;
}

// The whole of standard error for a failed display, line end included, since its cases set
// errIsAll. Callers pass "(unset)" themselves, and pass long values already cut: for a colon and
// 100 nines they give the colon, 39 nines and U+2026, which is 40 characters and the ellipsis.
// Cases with -display or QT_QPA_PLATFORM spell the line out, as it then has other parts.
std::string NoDisplay(const std::string& display, const std::string& wayland)
{
    return "pelvoro: cannot open a display (DISPLAY=" + display + ", WAYLAND_DISPLAY=" + wayland +
           ")\n";
}

// No display: one line and status 1, never the toolkit's abort.
INSTANTIATE_TEST_SUITE_P(
    NoDisplay, WindowStart,
    testing::Values(
        Case{"DISPLAY unset", {}, {}, End::Exited, 1, "", NoDisplay("(unset)", "(unset)"), true},
        Case{"DISPLAY names a display nobody serves",
             {},
             {{"DISPLAY", ":99"}},
             End::Exited,
             1,
             "",
             NoDisplay(":99", "(unset)"),
             true},
        Case{"DISPLAY malformed",
             {},
             {{"DISPLAY", "nonsense"}},
             End::Exited,
             1,
             "",
             NoDisplay("nonsense", "(unset)"),
             true},
        Case{"DISPLAY with a line break, shown as U+FFFD on the one line",
             {},
             {{"DISPLAY", "bad\nvalue"}},
             End::Exited,
             1,
             "",
             NoDisplay("bad\xEF\xBF\xBDvalue", "(unset)"),
             true},
        Case{"a Wayland session whose compositor is not there, and no DISPLAY",
             {},
             {{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-nowhere"}},
             End::Exited,
             1,
             "",
             NoDisplay("(unset)", "wayland-nowhere"),
             true},
        Case{"X11 asked for explicitly with DISPLAY unset",
             {},
             {{"QT_QPA_PLATFORM", "xcb"}},
             End::Exited,
             1,
             "",
             "pelvoro: cannot open a display (DISPLAY=(unset), WAYLAND_DISPLAY=(unset), "
             "QT_QPA_PLATFORM=xcb)\n",
             true},
        Case{"WAYLAND_DISPLAY set and XDG_RUNTIME_DIR unset: still the one line",
             {},
             {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", std::nullopt}},
             End::Exited,
             1,
             "",
             NoDisplay("(unset)", "wayland-0"),
             true},
        Case{"-display names the display given, not DISPLAY",
             {"-display", ":999"},
             {{"DISPLAY", ":77"}},
             End::Exited,
             1,
             "",
             "pelvoro: cannot open a display (-display :999, WAYLAND_DISPLAY=(unset))\n",
             true},
        Case{"-platform names a platform that is not installed, and the installed ones",
             {"-platform", "bogus"},
             {{"DISPLAY", ":77"}},
             End::Exited,
             1,
             "",
             "pelvoro: no platform plugin 'bogus' is installed (installed: ",
             false},
        Case{"QT_QPA_PLATFORM names a platform that is not installed, as -platform does",
             {},
             {{"QT_QPA_PLATFORM", "bogus"}, {"DISPLAY", ":77"}},
             End::Exited,
             1,
             "",
             "pelvoro: no platform plugin 'bogus' is installed (installed: ",
             false},
        Case{"a list of platforms none of which is installed is named whole",
             {"-platform", "bogus;nothing:arg=1"},
             {{"DISPLAY", ":77"}},
             End::Exited,
             1,
             "",
             "pelvoro: no platform plugin 'bogus;nothing:arg=1' is installed (installed: ",
             false},
        Case{"a list holding an installed platform says which display failed",
             {},
             {{"QT_QPA_PLATFORM", "bogus;xcb"}},
             End::Exited,
             1,
             "",
             "pelvoro: cannot open a display (DISPLAY=(unset), WAYLAND_DISPLAY=(unset), "
             "QT_QPA_PLATFORM=bogus;xcb)\n",
             true},
        Case{"a long platform name is cut after 40 characters",
             {"-platform", std::string(100, 'p')},
             {{"DISPLAY", ":77"}},
             End::Exited,
             1,
             "",
             "pelvoro: no platform plugin '" + std::string(40, 'p') +
                 "\xE2\x80\xA6' is installed (installed: ",
             false},
        Case{"a long DISPLAY is cut after 40 characters",
             {},
             {{"DISPLAY", ":" + std::string(100, '9')}},
             End::Exited,
             1,
             "",
             NoDisplay(":" + std::string(39, '9') + "\xE2\x80\xA6", "(unset)"),
             true},
        Case{"the offscreen platform needs no display", {}, Offscreen, End::Running, 0, "", Shown},
        Case{"-platform offscreen needs no display",
             {"-platform", "offscreen"},
             {},
             End::Running,
             0,
             "",
             Shown}),
    CaseName);

// The complete line for refused arguments, which go with status 2 where a failed display gives 1.
// Several of these cases have no display either, so they also pin the order: arguments are checked
// first. Cuts are counted in the caller: "--" and 38 letters make 40 characters, and the style
// sheet path keeps 40 + 1 + 79 = 120. Its 5000 characters exceed Linux's path limit of 4096 bytes,
// hence "File name too long".
std::string Usage(const std::string& message)
{
    return "pelvoro: " + message + " (see pelvoro --help)\n";
}

// The program's options need no display; the toolkit's own keep working; the rest is refused.
INSTANTIATE_TEST_SUITE_P(
    Arguments, WindowStart,
    testing::Values(
        Case{"--help, without a display",
             {"--help"},
             {},
             End::Exited,
             0,
             "Usage: pelvoro [TOOLKIT OPTION]... [TEXT]...\n"
             "       pelvoro [TOOLKIT OPTION]... --selection\n",
             "",
             true},
        Case{"-h", {"-h"}, {}, End::Exited, 0, "Usage: pelvoro", "", true},
        Case{"--help after a toolkit option",
             {"-style", "fusion", "--help"},
             {},
             End::Exited,
             0,
             "Usage: pelvoro",
             "",
             true},
        Case{"--version, without a display",
             {"--version"},
             {},
             End::Exited,
             0,
             "pelvoro " PELVORO_VERSION "\n",
             "",
             true},
        Case{"an unknown option",
             {"-foo"},
             Offscreen,
             End::Exited,
             2,
             "",
             Usage("unknown option '-foo'")},
        Case{"an unknown long option after a toolkit option",
             {"-reverse", "--bogus"},
             Offscreen,
             End::Exited,
             2,
             "",
             Usage("unknown option '--bogus'")},
        Case{"a long unknown option is cut after 40 characters",
             {"--" + std::string(131'000, 'o')},
             Offscreen,
             End::Exited,
             2,
             "",
             Usage("unknown option '--" + std::string(38, 'o') + "\xE2\x80\xA6'"),
             true},
        Case{"a long style sheet path keeps its first 40 characters and its last 79",
             {"-stylesheet", std::string(5000, 's')},
             {},
             End::Exited,
             2,
             "",
             Usage("-stylesheet: " + std::string(40, 's') + "\xE2\x80\xA6" + std::string(79, 's') +
                   ": File name too long"),
             true},
        Case{"a text to look up opens the window",
             {"倉", "頡"},
             Offscreen,
             End::Running,
             0,
             "",
             Shown},
        Case{
            "--selection opens the window", {"--selection"}, Offscreen, End::Running, 0, "", Shown},
        Case{"--selection with a text",
             {"--selection", "倉"},
             Offscreen,
             End::Exited,
             2,
             "",
             Usage("--selection takes no text")},
        Case{"-stylesheet without its file",
             {"-stylesheet"},
             Offscreen,
             End::Exited,
             2,
             "",
             Usage("option '-stylesheet' needs a value")},
        Case{"-platform without its name",
             {"-platform"},
             {},
             End::Exited,
             2,
             "",
             Usage("option '-platform' needs a value"),
             true},
        Case{"-geometry without its value",
             {"-geometry"},
             Offscreen,
             End::Exited,
             2,
             "",
             Usage("option '-geometry' needs a value"),
             true},
        Case{"-qwindowgeometry without its value",
             {"-qwindowgeometry"},
             Offscreen,
             End::Exited,
             2,
             "",
             Usage("option '-qwindowgeometry' needs a value"),
             true},
        Case{"-style without its name",
             {"-style"},
             Offscreen,
             End::Exited,
             2,
             "",
             Usage("option '-style' needs a value"),
             true},
        Case{"--display without its display",
             {"--display"},
             {},
             End::Exited,
             2,
             "",
             Usage("option '--display' needs a value"),
             true},
        Case{"-display without its display after another option",
             {"-reverse", "-display"},
             {},
             End::Exited,
             2,
             "",
             Usage("option '-display' needs a value"),
             true},
        Case{"-stylesheet /dev/zero, without a display",
             {"-stylesheet", "/dev/zero"},
             {},
             End::Exited,
             2,
             "",
             Usage("-stylesheet: /dev/zero: not a regular file"),
             true},
        Case{"-stylesheet=/dev/zero in one word",
             {"-stylesheet=/dev/zero"},
             Offscreen,
             End::Exited,
             2,
             "",
             Usage("-stylesheet: /dev/zero: not a regular file"),
             true},
        Case{"--stylesheet /dev/zero with two dashes",
             {"--stylesheet", "/dev/zero"},
             Offscreen,
             End::Exited,
             2,
             "",
             Usage("-stylesheet: /dev/zero: not a regular file"),
             true},
        Case{"-stylesheet a FIFO, without waiting for a writer",
             {"-stylesheet", "fifo.qss"},
             Offscreen,
             End::Exited,
             2,
             "",
             Usage("-stylesheet: fifo.qss: not a regular file"),
             true},
        Case{"-stylesheet a folder",
             {"-stylesheet", "folder.qss"},
             Offscreen,
             End::Exited,
             2,
             "",
             Usage("-stylesheet: folder.qss: not a regular file"),
             true},
        Case{"-stylesheet a file over 1 MiB",
             {"-stylesheet", "huge.qss"},
             Offscreen,
             End::Exited,
             2,
             "",
             Usage("-stylesheet: huge.qss: larger than 1 MiB"),
             true},
        Case{"-stylesheet a missing file",
             {"-stylesheet", "missing.qss"},
             Offscreen,
             End::Exited,
             2,
             "",
             Usage("-stylesheet: missing.qss: No such file or directory"),
             true},
        Case{"-stylesheet a small file",
             {"-stylesheet", "small.qss"},
             Offscreen,
             End::Running,
             0,
             "",
             Shown},
        Case{"-style fusion", {"-style", "fusion"}, Offscreen, End::Running, 0, "", Shown},
        Case{"-style=fusion in one word", {"-style=fusion"}, Offscreen, End::Running, 0, "", Shown},
        Case{"-qwindowgeometry",
             {"-qwindowgeometry", "819x409+10+10"},
             Offscreen,
             End::Running,
             0,
             "",
             Shown},
        Case{"-reverse", {"-reverse"}, Offscreen, End::Running, 0, "", Shown},
        Case{"the X11 options, passed over on another platform",
             {"-display", ":0", "-geometry", "819x409+0+0", "-name", "cj", "-title", "cj"},
             Offscreen,
             End::Running,
             0,
             "",
             Shown}),
    CaseName);

// The fonts a custom configuration gives: only the Latin ones of the folder given.
class WithoutChineseFont : public testing::Test
{
protected:
    // Writes a configuration that includes no system file, so fontconfig knows fontDir and nothing
    // else. The cache goes into the test's folder, which keeps the user's own out of play. Both
    // paths enter the XML as they stand and so must not contain characters such as & or <.
    std::string Config(const Folder& folder, const std::string& fontDir)
    {
        const std::string path = folder.Path() + "/fonts.conf";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path reaches the child.
        std::ofstream(path) << "<?xml version=\"1.0\"?>\n"
                               "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                               "<fontconfig>\n"
                               "  <dir>"
                            << fontDir << "</dir>\n  <cachedir>" << folder.Path()
                            << "/fontcache</cachedir>\n</fontconfig>\n";
        return path;
    }
};

// Searched for with its line end, so the advice must come as one unbroken line.
const std::string FontAdvice = "pelvoro: no installed font has Chinese characters; install the "
                               "packages fonts-arphic-uming and fonts-arphic-ukai\n";

// Gives the program Latin fonts only and expects the advice exactly once, with the window still
// opening. It waits for AfterFirstFrame, not Shown: the font check runs after the windows are up,
// and a child killed at Shown might not have reached it.
TEST_F(WithoutChineseFont, OneLineNamesThePackagesAndTheWindowOpens)
{
    std::string latin;
    // The first folder that exists is enough; the list covers the places where the Liberation and
    // DejaVu packages put their fonts.
    for (const char* dir :
         {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation",
          "/usr/share/fonts/truetype/dejavu"})
        if (std::filesystem::is_directory(dir)) {
            latin = dir;
            break;
        }
    // GTEST_SKIP returns from the test, so a machine without these fonts reports it as skipped
    // rather than failed.
    if (latin.empty())
        GTEST_SKIP() << "no Latin font folder to configure";
    const Folder folder;
    // A copy, as Offscreen is shared by the other cases; Environment then lays both entries over
    // its base.
    EnvChanges env = Offscreen;
    env["FONTCONFIG_FILE"] = Config(folder, latin);
    const WindowRun run = RunWindowProgram(PELVORO_BINARY, {}, Environment(folder, env),
                                           folder.Path(), AfterFirstFrame, Timeout);
    EXPECT_EQ(run.end, End::Running) << "stderr: " << run.err;
    const auto advice = run.err.find(FontAdvice);
    // Has to stop the test here: npos + 1 wraps round to 0, so the next search would start at the
    // beginning, find nothing and pass.
    ASSERT_NE(advice, std::string::npos) << "stderr: " << run.err;
    // Starts one character past the first match; starting at advice itself would find the same
    // line again.
    EXPECT_EQ(run.err.find(FontAdvice, advice + 1), std::string::npos) << "said twice";
}

// The counterpart to the test above, with the machine's own font configuration. It needs a font
// with Chinese characters installed, since without one the advice is the expected behaviour.
TEST_F(WithoutChineseFont, NothingIsSaidWithTheSystemsFonts)
{
    const Folder folder;
    const WindowRun run = RunWindowProgram(PELVORO_BINARY, {}, Environment(folder, Offscreen),
                                           folder.Path(), AfterFirstFrame, Timeout);
    // Gives the next check its meaning: a program that ended before the font check would also have
    // said nothing.
    EXPECT_EQ(run.end, End::Running) << "stderr: " << run.err;
    // Looks for the package names' common start rather than FontAdvice, so advice in other words
    // is caught too.
    EXPECT_EQ(run.err.find("fonts-arphic"), std::string::npos) << "stderr: " << run.err;
}

} // namespace
} // namespace pelvoro

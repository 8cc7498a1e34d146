// SPDX-License-Identifier: MIT
#include "gui/startup/commandline.h"

#include "core/base/shown.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef PELVORO_VERSION
// Applies only when the build defines no version itself.
#define PELVORO_VERSION ""
#endif

namespace pelvoro
{
namespace
{

// Reads the command line in separate passes over the same argv. HandleOwnOptions answers help and
// version and checks option values, TakeGeometryOption removes the window place from argv, and
// RefuseLeftOverArguments judges what remains through ReadOwnArguments. Option names are compared
// after ToolkitOptionName has cut them to one dash, so the name tables hold only that form. The
// passes that end the program hand back an exit status, with errors going through UsageError,
// while an empty optional lets the start go on.
std::string Usage(const std::string& dataDir)
{
    std::string text =
        "Usage: pelvoro [TOOLKIT OPTION]... [TEXT]...\n"
        "       pelvoro [TOOLKIT OPTION]... --selection\n"
        "\n"
        "Opens the window for looking up Traditional Chinese characters by their Cangjie code.\n"
        "TEXT is looked up as a paste into the window is: its first character that the lists\n"
        "show gives its code, and code letters are typed letters.\n"
        "\n"
        "  --selection    look up the desktop's selection (the primary selection, else the\n"
        "                 clipboard)\n"
        "  -h, --help     this text\n"
        "  --version      the program's version\n"
        "\n"
        "One window serves the desktop session: while it runs, a later start hands it the\n"
        "TEXT or --selection, brings it to the front and exits.\n"
        "\n"
        "The toolkit's standard options are taken, among them -platform NAME, -display DISPLAY,\n"
        "-style NAME, -stylesheet FILE (a regular file of at most 1 MiB), -geometry WxH+X+Y,\n"
        "-qwindowgeometry WxH+X+Y and -reverse. The layout is fixed: -geometry places the\n"
        "window at +X+Y and ignores WxH, and -reverse is ignored.\n"
        "\n"
        "The code table is SupportFile_CJ3.txt in the current folder";
    if (!dataDir.empty())
        text += ", else in " + dataDir;
    // The full stop closes the sentence whether or not the data folder was added.
    text +=
        ".\n"
        "Exit status: 0 the window was closed, 1 no display could be opened, 2 bad arguments.\n";
    return text;
}

// Returns the status as well as printing, so a caller can report and leave in one statement.
int UsageError(const std::string& message)
{
    std::fprintf(stderr, "pelvoro: %s (see pelvoro --help)\n", message.c_str());
    return UsageStatus;
}

// What is wrong with path as a style sheet, or nothing. Opened without blocking, so that a FIFO
// does not hold the start-up, and looked at through the open file.
std::optional<std::string> StyleSheetProblem(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::string(std::strerror(errno));
    struct stat st {
    };
    const bool statted = ::fstat(fd, &st) == 0;
    // Saved before close, which may overwrite errno.
    const int statError = errno;
    ::close(fd);
    if (!statted)
        return std::string(std::strerror(statError));
    // Opening a folder for reading succeeds, so folders are turned away here and not by open.
    if (!S_ISREG(st.st_mode))
        return std::string("not a regular file");
    // A file of exactly 1048576 bytes still passes.
    if (st.st_size > MaxStyleSheetBytes)
        return std::string("larger than 1 MiB");
    return std::nullopt;
}

} // namespace

std::string_view ToolkitOptionName(std::string_view arg)
{
    // Only one dash goes: "--style" becomes "-style", and "-style" stays. The view still ends
    // where the argument does.
    if (arg.starts_with("--"))
        arg.remove_prefix(1);
    return arg;
}

// Help and version are sought along the whole line first, so either wins over a missing value or a
// bad style sheet elsewhere on it. Between the two, the one given first counts.
std::optional<int> HandleOwnOptions(int argc, char* argv[], const std::string& dataDir)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(Usage(dataDir).c_str(), stdout);
            // Output is buffered, so a failed write, as on a full disk, may show only at the
            // flush.
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (arg == "--version") {
            std::printf("pelvoro %s\n", PELVORO_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    // The toolkit's options that take a value, given none: each the same usage error, before
    // the toolkit would open a window without it or name the wrong thing.
    if (argc > 1 && IsToolkitValueOption(ToolkitOptionName(argv[argc - 1])))
        return UsageError("option '" + ShownQuote(argv[argc - 1]) + "' needs a value");
    // The toolkit's -stylesheet, as it reads it: "-stylesheet FILE" or "-stylesheet=FILE",
    // with one dash or two.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = ToolkitOptionName(argv[i]);
        // Points into argv in both forms, so it ends in a null as open needs. For
        // "-stylesheet=a.qss" it starts after the 12 characters of the prefix.
        const char* file = nullptr;
        // Stepping i over the value keeps a file name from being read as an option.
        if (arg == "-stylesheet" && i + 1 < argc)
            file = argv[++i];
        else if (arg.starts_with("-stylesheet="))
            file = arg.data() + std::strlen("-stylesheet=");
        if (!file)
            continue;
        if (const auto problem = StyleSheetProblem(file))
            return UsageError("-stylesheet: " + ShownPath(file) + ": " + *problem);
    }
    return std::nullopt;
}

GeometryOption TakeGeometryOption(int& argc, char* argv[])
{
    GeometryOption option;
    // Where the next kept argument goes, starting after the program name. It never passes i, so no
    // unread argument is overwritten. With "pelvoro -geometry +5+5 x", x moves to argv[1] and argc
    // becomes 2.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = ToolkitOptionName(argv[i]);
        // A name without a following argument is not taken and stays in argv.
        if ((arg == "-geometry" || arg == "-qwindowgeometry") && i + 1 < argc) {
            const auto place = ParseGeometry(argv[i + 1]);
            if (!place) {
                option.Error = "option '" + std::string(argv[i]) + "' takes WxH+X+Y, +X+Y or WxH";
                return option;
            }
            option.Place = *place;
            ++i;
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    // Keeps the null that ends argv at its new, possibly earlier, end.
    argv[argc] = nullptr;
    return option;
}

std::optional<int> RefuseLeftOverArguments(int argc, char* argv[])
{
    // The X11 options are taken by the toolkit only on X11; elsewhere it passes them over, and
    // so does the program.
    const OwnArguments own = ReadOwnArguments(argc, argv, [](std::string_view option) {
        // Each of these takes one value. For any other name the answer is empty, which makes
        // ReadOwnArguments stop and refuse it.
        constexpr std::string_view X11Options[] = {"-display", "-geometry", "-name",
                                                   "-title",   "-icon",     "-visual"};
        return std::find(std::begin(X11Options), std::end(X11Options), option) !=
                       std::end(X11Options)
                   ? std::optional<int>(1)
                   : std::nullopt;
    });
    // Tested first, because reading stopped at the refused option and the other fields cover only
    // what came before it.
    if (own.Refused != 0)
        return UsageError("unknown option '" + ShownQuote(argv[own.Refused]) + "'");
    if (own.Selection && own.HasText)
        return UsageError("--selection takes no text");
    return std::nullopt;
}

OwnArguments ReadOwnArguments(int argc, char* argv[],
                              const std::function<std::optional<int>(std::string_view)>& other)
{
    OwnArguments own;
    // HasText is kept apart from Text because an empty argument is a word too: it leaves Text
    // empty yet counts as given. The words "a" and "b" become "a b".
    const auto addWord = [&own](std::string_view word) {
        if (own.HasText)
            own.Text += ' ';
        own.Text += word;
        own.HasText = true;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Has to be tested before the dash is cut, which would turn it into "-".
        if (arg == "--") {
            for (++i; i < argc; ++i)
                addWord(argv[i]);
            break;
        }
        // A lone "-" counts as text, not as an option.
        if (!arg.starts_with('-') || arg == "-") {
            addWord(arg);
            continue;
        }
        arg = ToolkitOptionName(arg);
        if (arg == "-selection") {
            own.Selection = true;
            continue;
        }
        const std::optional<int> values = other(arg);
        // The values must lie inside argv. With argc 3, a one-value option at 1 is fine (1 + 1 <
        // 3), but at 2 it is refused (2 + 1 >= 3).
        if (!values || i + *values >= argc) {
            own.Refused = i;
            break;
        }
        // Skips the values so that they are not taken for text; the loop's own step then moves to
        // the next argument.
        i += *values;
    }
    return own;
}

// Matches whole names only, so "-style=fusion" is not found here but by IsToolkitFlagOption, since
// it needs no further argument.
bool IsToolkitValueOption(std::string_view option)
{
    constexpr std::string_view ValueOptions[] = {
        "-platform",    "-platformpluginpath", "-platformtheme", "-plugin",     "-qwindowgeometry",
        "-qwindowicon", "-qwindowtitle",       "-style",         "-stylesheet", "-session",
        "-display",     "-geometry",           "-name",          "-title",      "-icon",
        "-visual"};
    return std::find(std::begin(ValueOptions), std::end(ValueOptions), option) !=
           std::end(ValueOptions);
}

bool IsToolkitFlagOption(std::string_view option)
{
    constexpr std::string_view FlagOptions[] = {"-reverse", "-sync",        "-nograb",
                                                "-dograb",  "-widgetcount", "-testability"};
    if (std::find(std::begin(FlagOptions), std::end(FlagOptions), option) != std::end(FlagOptions))
        return true;
    // In "-style=fusion" the sign is at 6, and the part before it, "-style", is a value option, so
    // the whole counts as a flag. "-reverse=1" does not, as "-reverse" takes no value.
    const std::size_t equals = option.find('=');
    return equals != std::string_view::npos && (IsToolkitValueOption(option.substr(0, equals)) ||
                                                option.substr(0, equals) == "-qmljsdebugger");
}

} // namespace pelvoro

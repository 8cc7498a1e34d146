// SPDX-License-Identifier: MIT
#pragma once

#include "gui/mainwindow/windowplace.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pelvoro
{

// Exit status of a command line the program does not take.
inline constexpr int UsageStatus = 2;
// A style sheet file longer than this is refused: the toolkit reads the whole file into memory.
inline constexpr long long MaxStyleSheetBytes = 1 << 20;

// The program's own options, looked at before the toolkit starts, so that they need no display:
// --help and --version print and end the program with 0; a style sheet file given to the
// toolkit's -stylesheet that is not a regular, readable file of at most MaxStyleSheetBytes ends
// it with a one-line error and UsageStatus. Returns the exit status when the program ends here,
// nothing when it goes on.
std::optional<int> HandleOwnOptions(int argc, char* argv[], const std::string& dataDir);

// An option as the toolkit reads it, with one dash or two: "--name" is "-name".
std::string_view ToolkitOptionName(std::string_view arg);

// Takes -geometry and -qwindowgeometry (with one dash or two) with their values out of argv,
// before the toolkit reads them (it would give the window the size asked for, cutting off the
// fixed layout, and then be overridden by the centring). The last one given counts. A value
// that is not a geometry gives the error message to print; argc and argv then stay as they are.
struct GeometryOption {
    std::optional<PlaceRequest> Place;
    std::string Error;
};
GeometryOption TakeGeometryOption(int& argc, char* argv[]);

// Once the toolkit has taken its own options out of argv: a one-line error and UsageStatus for
// whatever is left but the X11 options (-display, -geometry, -name, -title, -icon, -visual,
// each with its value), which the toolkit leaves where the platform is not X11, the text to
// look up (the arguments that are no option, and all after "--") and --selection, which takes
// no text. Nothing when nothing else is left.
std::optional<int> RefuseLeftOverArguments(int argc, char* argv[]);

// The program's own arguments on a command line: the text to look up (the arguments that are no
// option, joined by blanks, and all after "--") and --selection. Every other option is handed,
// written with one dash, to other, which says how many of the arguments after it are its
// values, or nothing for an option it does not take: the reading stops there, and Refused is
// its place in argv (0 while none was refused).
struct OwnArguments {
    std::string Text;
    bool HasText = false;
    bool Selection = false;
    int Refused = 0;
};
OwnArguments ReadOwnArguments(int argc, char* argv[],
                              const std::function<std::optional<int>(std::string_view)>& other);

// The toolkit's options, written with one dash: those that take the next argument as their
// value, and those that take none (a value option written as -NAME=VALUE among them).
bool IsToolkitValueOption(std::string_view option);
bool IsToolkitFlagOption(std::string_view option);

} // namespace pelvoro

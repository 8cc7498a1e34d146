// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

namespace pelvoro
{

// Exit status when no display could be opened.
inline constexpr int NoDisplayStatus = 1;

// Held while the toolkit starts. When no platform plugin can be started (DISPLAY unset,
// unreachable or malformed, a Wayland session whose compositor cannot be reached and no X
// display), the toolkit ends the program with abort() after several lines of advice; instead,
// one line names the display settings ("pelvoro: cannot open a display (DISPLAY=…,
// WAYLAND_DISPLAY=…)", with the -display and -platform of argv where given), or the platform
// that is not installed and the ones that are, and the program exits with NoDisplayStatus.
// The toolkit's own messages of the start, and anything else written to standard error
// meanwhile (a display library's own words), are held back and passed on once it has
// started; with QT_DEBUG_PLUGINS set they are also passed on before the one line.
class DisplayFailureReport
{
public:
    DisplayFailureReport(int argc, char* argv[]);
    ~DisplayFailureReport();
    DisplayFailureReport(const DisplayFailureReport&) = delete;
    DisplayFailureReport& operator=(const DisplayFailureReport&) = delete;

private:
    QtMessageHandler previous_ = nullptr;
};

} // namespace pelvoro

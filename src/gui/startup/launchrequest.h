// SPDX-License-Identifier: MIT
#pragma once

#include "gui/startup/windowrequest.h"

#include <optional>

namespace pelvoro
{

// What this start asks of the window, read from argv before the toolkit has taken its options
// out of it: its arguments that are no option, joined by blanks (all of them after "--"), as a
// text to look up; --selection for the desktop's selection; else only the window. The
// launcher's activation token and startup id come from XDG_ACTIVATION_TOKEN and
// DESKTOP_STARTUP_ID. Nothing when the command line holds an option the program does not take,
// or --selection beside a text: the program then refuses it once the toolkit has started.
std::optional<WindowRequest> ReadLaunchRequest(int argc, char* argv[]);

} // namespace pelvoro

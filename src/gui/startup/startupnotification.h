// SPDX-License-Identifier: MIT
#pragma once

#include <string>

class QWidget;

namespace pelvoro
{

// Tells the desktop's launcher, on X11, that the start it announced with id (its
// DESKTOP_STARTUP_ID, or the platform data's desktop-startup-id) is complete: the program
// that shows a window for it sends this once the window is up, and the launcher's busy cursor
// stops. The "remove" message of the startup notification protocol, sent on the root window in
// pieces of 20 bytes from window. Nothing on other platforms, or for an empty id.
void CompleteStartup(const std::string& id, const QWidget& window);

// The message that completes the start id: "remove: ID=" and the id, quoted where it holds a
// blank, a quote or a backslash.
std::string StartupRemoveMessage(const std::string& id);

} // namespace pelvoro

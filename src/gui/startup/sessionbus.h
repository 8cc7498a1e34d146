// SPDX-License-Identifier: MIT
#pragma once

#include "gui/startup/startupthread.h"

#include <optional>

namespace pelvoro
{

// Opens the toolkit's connection to the session bus on a thread of its own, on the platforms
// whose accessibility bridge uses it (X11 and Wayland). The bridge starts on the main thread
// with the first label's text and waits for that connection: for the bus's greeting or, with
// no session bus, for libdbus's attempt to start one. Begun once the application object
// exists, the connection is made while the window's controls are, and the bridge finds it
// open. Waits for the thread when destroyed.
class SessionBusConnect
{
public:
    SessionBusConnect();

private:
    std::optional<StartupThread> thread_;
};

} // namespace pelvoro

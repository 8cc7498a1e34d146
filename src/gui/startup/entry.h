// SPDX-License-Identifier: MIT
#pragma once

namespace pelvoro
{

// The program: starts the toolkit, creates the main window and the enlarged character window,
// and runs the event loop until the main window closes; returns the exit status. Pelvoro's
// main and the start-up harness both start here.
int RunPelvoro(int argc, char* argv[]);

} // namespace pelvoro

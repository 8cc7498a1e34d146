// SPDX-License-Identifier: MIT
// The program's own entry, so that the start-up harness starts exactly what Pelvoro starts.
#include "gui/startup/entry.h"

int PelvoroMain(int argc, char* argv[])
{
    return pelvoro::RunPelvoro(argc, argv);
}

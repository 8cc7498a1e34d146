// SPDX-License-Identifier: MIT
#include "gui/entry.h"

// Hands the arguments to RunPelvoro and returns its result as the exit code.
int main(int argc, char* argv[])
{
    return pelvoro::RunPelvoro(argc, argv);
}

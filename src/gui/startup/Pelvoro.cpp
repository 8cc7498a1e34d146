// SPDX-License-Identifier: MIT
#include "gui/startup/entry.h"

// Starts the program and returns RunPelvoro's result as exit status.
int main(int argc, char* argv[])
{
    return pelvoro::RunPelvoro(argc, argv);
}

// SPDX-License-Identifier: MIT
#include "cli/lookupcli.h"

#include <iostream>
#include <string_view>
#include <vector>

#ifndef PELVORO_DATADIR
#define PELVORO_DATADIR ""
#endif

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const int rc = pelvoro::cli::RunLookup(args, std::cout, std::cerr, PELVORO_DATADIR);
    std::cout.flush();
    return std::cout ? rc : pelvoro::cli::ExitTableError;
}

// SPDX-License-Identifier: MIT
// Writes the tab completions of pelvoro-lookup for bash, zsh and fish, made from its option
// table. Run by the build: pelvoro-write-completions BASH ZSH FISH.
#include "cli/completions.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace
{

bool Write(const char* path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file.flush());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: pelvoro-write-completions BASH ZSH FISH\n");
        return 2;
    }
    const std::string texts[] = {pelvoro::cli::BashCompletion(), pelvoro::cli::ZshCompletion(),
                                 pelvoro::cli::FishCompletion()};
    for (int i = 0; i < 3; ++i) {
        if (!Write(argv[i + 1], texts[i])) {
            std::fprintf(stderr, "pelvoro-write-completions: cannot write %s\n", argv[i + 1]);
            return 1;
        }
    }
    return 0;
}

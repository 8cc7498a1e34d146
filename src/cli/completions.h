// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pelvoro::cli
{

// The tab completions of pelvoro-lookup, made from its option table when it is built: every
// option, the words of the values that have a few (3|5, big5|hkscs), file names for the values
// that are files, nothing for free text, and no option after "--".

// For bash, over the bash-completion package's helpers (_init_completion, _filedir), as the
// file completions/pelvoro-lookup that it loads on demand.
std::string BashCompletion();

// For zsh's completion system (_arguments), as the function file _pelvoro-lookup.
std::string ZshCompletion();

// For fish, as the file pelvoro-lookup.fish.
std::string FishCompletion();

} // namespace pelvoro::cli

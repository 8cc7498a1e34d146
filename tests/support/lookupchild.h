// SPDX-License-Identifier: MIT
#pragma once

#include "support/child.h"

#include <string>
#include <vector>

#include <unistd.h>

namespace pelvoro::test
{

// pelvoro-lookup (or the copy at binary) with args, in folder when one is given; what it writes
// to fd (standard error by default) is the output, the other stream goes to /dev/null.
inline ChildResult RunLookupTool(const std::vector<std::string>& args, bool asNobody = false,
                                 const std::string& folder = {}, int fd = STDERR_FILENO,
                                 const std::string& binary = PELVORO_LOOKUP_BINARY)
{
    const Redirect pipe{Redirect::Pipe};
    const Redirect null{Redirect::Null};
    return RunProgram(binary, args, {}, fd == STDOUT_FILENO ? pipe : null,
                      fd == STDERR_FILENO ? pipe : null, asNobody, folder);
}

} // namespace pelvoro::test

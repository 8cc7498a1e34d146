// SPDX-License-Identifier: MIT
#pragma once

#include "support/child.h"

#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace pelvoro::test
{

// pelvoro-lookup (or the copy at binary) with args, in folder when one is given; what it writes
// to fd (standard error by default) is the output, the other stream goes to /dev/null.
inline ChildResult RunLookupTool(const std::vector<std::string>& args, bool asNobody = false,
                                 const std::string& folder = {}, int fd = STDERR_FILENO,
                                 const std::string& binary = PELVORO_LOOKUP_BINARY)
{
    return RunInChild(
        [&](int out) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, fd == STDERR_FILENO ? STDOUT_FILENO : STDERR_FILENO);
            ::dup2(out, fd);
            ExecProgram(binary, args, folder);
        },
        asNobody);
}

} // namespace pelvoro::test

// SPDX-License-Identifier: MIT
#include "gui/tablepath.h"

#include "lookup/codetable.h"

#include <unistd.h>

namespace pelvoro
{

std::string TablePath(const std::string& dataDir)
{
    if (dataDir.empty() || ::access(DefaultTableName, F_OK) == 0)
        return DefaultTableName;
    const std::string installed = dataDir + "/" + DefaultTableName;
    return ::access(installed.c_str(), F_OK) == 0 ? installed : DefaultTableName;
}

} // namespace pelvoro

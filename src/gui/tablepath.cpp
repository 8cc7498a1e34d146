// SPDX-License-Identifier: MIT
#include "gui/tablepath.h"

#include "lookup/codetable.h"
#include "lookup/details.h"

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace pelvoro
{

std::string DataFilePath(const std::string& name, const std::string& dataDir)
{
    if (dataDir.empty() || ::access(name.c_str(), F_OK) == 0)
        return name;
    const std::string installed = dataDir + "/" + name;
    return ::access(installed.c_str(), F_OK) == 0 ? installed : name;
}

std::string TablePath(const std::string& dataDir)
{
    return DataFilePath(DefaultTableName, dataDir);
}

std::string DetailsPath(const std::string& dataDir)
{
    const std::string path = DataFilePath(DefaultDetailsName, dataDir);
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

} // namespace pelvoro

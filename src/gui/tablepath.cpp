// SPDX-License-Identifier: MIT
#include "gui/tablepath.h"

#include "lookup/codetable.h"
#include "lookup/datafiles.h"

#include <array>
#include <climits>

#include <unistd.h>

namespace pelvoro
{

std::string TablePath(const std::string& dataDir)
{
    return FindDataFile(DefaultTableName, dataDir);
}

std::string DetailsPath(const std::string& dataDir)
{
    const std::string path = DetailsFileFor(TablePath(dataDir), dataDir);
    if (path.starts_with('/'))
        return path;
    // getcwd, not std::filesystem: this runs at start-up, and the library's path code would
    // be paged in for it.
    std::array<char, PATH_MAX> folder{};
    if (::getcwd(folder.data(), folder.size()) == nullptr)
        return path;
    return std::string(folder.data()) + "/" + path;
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#include "core/files/datafiles.h"

#include <array>
#include <climits>

#include <unistd.h>

namespace pelvoro
{

// Chooses the path each data file is read from by joining strings and probing with access; nothing
// is opened here. A file in the asked folder wins over the installed one, and the details file is
// searched for beside whichever table was found. Paths stay relative when their folders are,
// except the details path, which is made absolute while the current folder is still the one that
// was searched.
std::string DataFileIn(const std::string& folder, std::string_view name)
{
    std::string path = folder;
    if (!path.empty() && !path.ends_with('/'))
        path += '/';
    path += name;
    return path;
}

std::string FolderOf(const std::string& path)
{
    // "/a/t.txt" gives "/a", "/t.txt" gives "/" and "t.txt" gives an empty string, which
    // DataFileIn joins without adding a slash.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string FindDataFile(std::string_view name, const std::string& dataDir,
                         const std::string& folder)
{
    std::string near = DataFileIn(folder, name);
    // With no installed folder there is nothing to choose between, so the probe is skipped.
    if (dataDir.empty() || ::access(near.c_str(), F_OK) == 0)
        return near;
    std::string installed = DataFileIn(dataDir, name);
    return ::access(installed.c_str(), F_OK) == 0 ? installed : near;
}

std::string DetailsFileFor(const std::string& tablePath, const std::string& dataDir)
{
    return FindDataFile(DefaultDetailsName, dataDir, FolderOf(tablePath));
}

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

DataFiles WindowDataFiles(const std::string& dataDir)
{
    return {TablePath(dataDir), DetailsPath(dataDir), FileKinds::RegularOnly};
}

} // namespace pelvoro

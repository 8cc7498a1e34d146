// SPDX-License-Identifier: MIT
#include "core/files/datafiles.h"

#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pelvoro
{
namespace
{

using test::TempDir;

// Tests how the path of a data file is chosen and how a path is split into folder and name and
// joined again. Each FindCase places x.tsv in two temporary folders or leaves it out, asks
// FindDataFile, and compares the answer with the path in one of them. The given folder wins, then
// the data folder, and if neither has the file the answer is again the given folder.
struct FindCase {
    const char* name;
    bool inFolder, inDataDir, dataDirGiven;
    bool currentFolder; // the folder is given as empty: the current one
    const char* found;  // "folder" or "data": where the answer points
};

std::ostream& operator<<(std::ostream& os, const FindCase& c)
{
    return os << c.name;
}

const FindCase findCases[] = {
    {"folder_first", true, true, true, false, "folder"},
    {"data_folder_when_the_folder_lacks_it", false, true, true, false, "data"},
    {"neither_names_the_folder", false, false, true, false, "folder"},
    {"no_data_folder", false, true, false, false, "folder"},
    {"current_folder_first", true, true, true, true, "folder"},
    {"current_folder_lacks_it", false, true, true, true, "data"},
    {"current_folder_and_neither", false, false, true, true, "folder"},
};

class FindDataFiles : public ::testing::TestWithParam<FindCase>
{
};

TEST_P(FindDataFiles, FolderElseDataFolderElseFolder)
{
    const FindCase& c = GetParam();
    TempDir folder, data;
    if (c.inFolder)
        folder.Write("x.tsv", "");
    if (c.inDataDir)
        data.Write("x.tsv", "");
    const std::string dataDir = c.dataDirGiven ? data.Path().string() : std::string();
    const auto previous = std::filesystem::current_path();
    // The working folder belongs to the whole process. It is put back right after the call, before
    // the checks and before TempDir cleans up.
    std::filesystem::current_path(folder.Path());
    const std::string found =
        FindDataFile("x.tsv", dataDir, c.currentFolder ? std::string() : folder.Path().string());
    std::filesystem::current_path(previous);

    // With an empty folder the answer must be the bare name, not a full path.
    const std::string inFolder = c.currentFolder ? "x.tsv" : (folder.Path() / "x.tsv").string();
    EXPECT_EQ(found, std::string(c.found) == "data" ? (data.Path() / "x.tsv").string() : inFolder);
}

INSTANTIATE_TEST_SUITE_P(Files, FindDataFiles, ::testing::ValuesIn(findCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataFilePaths, FolderOfAndBackAgain)
{
    const std::pair<const char*, const char*> folders[] = {
        {"t.txt", ""}, {"/x/t.txt", "/x"}, {"/t.txt", "/"}, {"a/b/t.txt", "a/b"}, {"./t.txt", "."}};
    // A bare name has the empty folder, and joining that must give "t.txt" back and not "/t.txt".
    for (const auto& [path, folder] : folders) {
        EXPECT_EQ(FolderOf(path), folder) << path;
        EXPECT_EQ(DataFileIn(FolderOf(path), "t.txt"), path) << path;
    }
    EXPECT_EQ(DataFileIn("/x/", "t.txt"), "/x/t.txt");
}

} // namespace
} // namespace pelvoro

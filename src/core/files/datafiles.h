// SPDX-License-Identifier: MIT
#pragma once

#include "core/files/filebytes.h"

#include <string>
#include <string_view>

namespace pelvoro
{

/// The table's file name, looked up in the current working folder.
inline constexpr const char* DefaultTableName = "SupportFile_CJ3.txt";
/// The details file's name; it lies beside the code table.
inline constexpr const char* DefaultDetailsName = "characters.tsv";
/// The name of the file of every character; it lies beside the details file.
inline constexpr const char* DefaultAllCharactersName = "allcharacters.tsv";

/// Where to read the data file called name from: the one in folder (the current folder when
/// folder is empty) when it is there, else the installed one in dataDir when that is there,
/// else the one in folder, whose load then reports the missing file. An empty dataDir stands
/// for no installed folder. The window and pelvoro-lookup find the code table, and the details
/// file beside it, by this rule.
std::string FindDataFile(std::string_view name, const std::string& dataDir,
                         const std::string& folder = {});

/// The details file to read with the code table at tablePath: "characters.tsv" beside the table,
/// else the installed one in dataDir, by FindDataFile's rule.
std::string DetailsFileFor(const std::string& tablePath, const std::string& dataDir);

/// The path of the data file called name in folder (name alone when folder is empty).
std::string DataFileIn(const std::string& folder, std::string_view name);

/// The folder that holds the file at path, as FindDataFile takes it: empty for a bare name.
std::string FolderOf(const std::string& path);

/// The table file the window reads: DefaultTableName by FindDataFile's rule, in the current
/// folder or the installed dataDir.
std::string TablePath(const std::string& dataDir);

/// The details file beside the table that TablePath finds (DetailsFileFor), as an absolute
/// path: it is read long after start-up, when the current folder may have changed.
std::string DetailsPath(const std::string& dataDir);

/// Where a process reads its code table, its details file and the file of every character
/// (beside the details file when none is given), decided once for the whole run, and which
/// kinds of file it opens there.
struct DataFiles {
    std::string Table;
    std::string Details;
    FileKinds Kinds = FileKinds::Any;
    std::string AllCharacters = {};
    /// Map the file of every character rather than copy it: for a process that is done with it
    /// before it could change (one question).
    bool MapAllCharacters = false;
};

/// The window's: TablePath and DetailsPath of dataDir, regular files only, since the window
/// reads them by itself and a FIFO or a device in their place would hang it.
DataFiles WindowDataFiles(const std::string& dataDir);

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pelvoro
{

// The data file name to read: in the current folder when it is there, else the installed one in
// dataDir when that is there, else the one in the current folder, whose load then reports the
// missing file. The rule pelvoro-lookup follows without --table.
std::string DataFilePath(const std::string& name, const std::string& dataDir);

// The code table, "SupportFile_CJ3.txt", by that rule.
std::string TablePath(const std::string& dataDir);

// The details file, "characters.tsv", by that rule, as an absolute path: it is read long after
// start-up, when the current folder may have changed.
std::string DetailsPath(const std::string& dataDir);

} // namespace pelvoro

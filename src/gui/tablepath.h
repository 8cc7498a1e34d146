// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pelvoro
{

// The table file to read: "SupportFile_CJ3.txt" in the current folder when it is there, else
// the installed one in dataDir when that is there, else the one in the current folder, whose
// load then reports the missing file: FindDataFile's rule, which pelvoro-lookup follows too.
std::string TablePath(const std::string& dataDir);

// The details file, "characters.tsv", by that rule beside the table found, as an absolute path: it
// is read long after start-up, when the current folder may have changed.
std::string DetailsPath(const std::string& dataDir);

} // namespace pelvoro

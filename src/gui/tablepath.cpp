// SPDX-License-Identifier: MIT
#include "gui/tablepath.h"

#include "lookup/codetable.h"
#include "lookup/datafiles.h"

namespace pelvoro
{

std::string TablePath(const std::string& dataDir)
{
    return FindDataFile(DefaultTableName, dataDir);
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include "core/table/codetable.h"

#include <string_view>

namespace pelvoro
{

/// The bytes of the shipped table file, as the build found them in data/.
std::string_view KnownTableBytes();

/// Fills the table with the entries that ParseCodeTable gives of KnownTableBytes(), prepared
/// from them when the program was built.
void CopyPreparedEntries(TCodeTable& table);

/// The UTF-8 of a character of the shipped table, given by its two bytes in the table's code
/// page, as the code page's converter gave it when the program was built; empty for any other
/// two bytes.
std::string_view PreparedUtf8(char lead, char trail);

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include "lookup/codetable.h"

#include <string_view>

namespace pelvoro
{

/// The bytes of the shipped table file, as the build found them in data/.
std::string_view KnownTableBytes();

/// Fills the table with the entries that ParseCodeTable gives of KnownTableBytes(), prepared
/// from them when the program was built.
void CopyPreparedEntries(TCodeTable& table);

} // namespace pelvoro

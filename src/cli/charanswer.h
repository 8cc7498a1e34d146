// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/utf8.h"
#include "core/details/details.h"
#include "core/table/charindex.h"
#include "core/table/codetable.h"

#include <ostream>
#include <vector>

namespace pelvoro::cli
{

// Prints what the table (through index, built from it) and, when details is not null, the
// details file say of each of chars: two lines a known character, one for another (plain), or
// one JSON array (json).
void AnswerChars(std::ostream& out, const TCodeTable& table, const CharIndex& index,
                 const DetailsTable* details, const std::vector<TextChar>& chars, bool json);

} // namespace pelvoro::cli

// SPDX-License-Identifier: MIT
#pragma once

#include "lookup/charindex.h"
#include "lookup/codetable.h"
#include "lookup/details.h"
#include "lookup/utf8.h"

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

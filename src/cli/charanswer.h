// SPDX-License-Identifier: MIT
#pragma once

#include "core/lookup/lookup.h"

#include <ostream>

namespace pelvoro::cli
{

// Prints what the table and the details file say of each of chars: two lines a known
// character, one for another (plain), or one JSON array (json).
void AnswerChars(std::ostream& out, const CharAnswers& chars, bool json);

} // namespace pelvoro::cli

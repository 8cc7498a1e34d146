// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pelvoro
{

/// The radical that code letter letter names, in UTF-8: A 日, B 月, ... X 難, Y 卜. A to Y and
/// a to y; empty for any other byte.
std::string_view RadicalName(char letter);

/// The radicals of a code as UTF-8 text, one a letter: OIAR gives 人戈日口. Empty when code is
/// not 1 to 5 letters A to Y (a to y are raised).
std::string CodeRadicals(std::string_view code);

} // namespace pelvoro

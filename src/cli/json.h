// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pelvoro::cli
{

// utf8 as a JSON string: quoted, with quotes, backslashes and control characters (C0 and C1)
// escaped.
std::string JsonString(std::string_view utf8);

} // namespace pelvoro::cli

// SPDX-License-Identifier: MIT
#pragma once

#include "lookup/shown.h"

#include <string>
#include <string_view>

namespace pelvoro
{

// Text from the command line or the environment as one line of a message, by the core's one
// rule for text from outside (ShownText).
inline std::string Printable(std::string_view text)
{
    return ShownText(text);
}

} // namespace pelvoro

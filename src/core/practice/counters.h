// SPDX-License-Identifier: MIT
#pragma once

#include <concepts>
#include <limits>

namespace pelvoro
{

/// a + b for a, b ≥ 0, stopping at the type's largest value instead of going past it: a counter
/// of the progress file stops at its limit, so that what is written can always be read again.
template <std::integral Int> constexpr Int AddCapped(Int a, Int b)
{
    return a > std::numeric_limits<Int>::max() - b ? std::numeric_limits<Int>::max() : a + b;
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace pelvoro
{

/// The stroke range never leaves these bounds.
inline constexpr std::int32_t MinStrokes = 1;
inline constexpr std::int32_t MaxStrokes = 48;

} // namespace pelvoro

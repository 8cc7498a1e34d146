// SPDX-License-Identifier: MIT
#pragma once

namespace pelvoro
{

/// Whether c is a Han ideograph: in the CJK Unified Ideographs, their extensions (the BMP's A,
/// and B onwards in planes 2 and 3) or the compatibility ideographs. A text's character outside
/// them is no Chinese character at all, however the data files stand.
constexpr bool IsHanIdeograph(char32_t c)
{
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#include "core/base/charclass.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pelvoro
{
namespace
{

// Zs, Zl, Zp, Cc and Cf of Unicode 14 together, as inclusive ranges in order.
constexpr std::array<std::pair<char32_t, char32_t>, 25> BlanksAndControls = {{
    {0x0000, 0x0020},   {0x007F, 0x00A0},   {0x00AD, 0x00AD},   {0x0600, 0x0605},
    {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2},   {0x1680, 0x1680},   {0x180E, 0x180E},   {0x2000, 0x200F},
    {0x2028, 0x202F},   {0x205F, 0x2064},   {0x2066, 0x206F},   {0x3000, 0x3000},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x13438}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
}};

} // namespace

bool IsBlankOrControl(char32_t c)
{
    // The first range whose end is at or after c holds it, if any does.
    const auto at = std::lower_bound(
        BlanksAndControls.begin(), BlanksAndControls.end(), c,
        [](const std::pair<char32_t, char32_t>& range, char32_t x) { return range.second < x; });
    return at != BlanksAndControls.end() && at->first <= c;
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#include "core/search/pages.h"

#include <algorithm>

namespace pelvoro
{

std::int32_t CorrectPage(std::int32_t count, std::int32_t pageSize, std::int32_t requested)
{
    std::int32_t page = requested < 0 ? 0 : requested;
    // 64 bits: page numbers are stepped without bound, and page * size must not overflow.
    if (static_cast<std::int64_t>(page) * pageSize + 1 > count)
        page = (count - 1) / pageSize; // truncates toward zero: an empty list gives page 0
    return page;
}

TPage ComputePage(std::int32_t count, std::int32_t pageSize, std::int32_t requested)
{
    TPage p;
    p.Number = CorrectPage(count, pageSize, requested);
    p.First = p.Number * pageSize + 1;
    p.Filled = std::clamp(count - p.First + 1, 0, pageSize);
    return p;
}

std::string StrokeText(std::int8_t strokes)
{
    return std::to_string(static_cast<int>(strokes));
}

} // namespace pelvoro

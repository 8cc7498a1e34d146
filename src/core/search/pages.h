// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace pelvoro
{

/// Slots of the near-code pane and of the ordered-code pane.
inline constexpr std::int32_t SimiliarPageSize = 60;
inline constexpr std::int32_t ExactPageSize = 30;

/// A page of a list, after correction.
struct TPage {
    std::int32_t Number = 0; ///< the corrected page number, 0 for the first page
    std::int32_t First = 0;  ///< entry number shown in slot 1 (Number * page size + 1)
    std::int32_t Filled = 0; ///< how many slots, from slot 1, show an entry

    /// The entry number shown in slot i (1 to page size), or 0 for an empty slot.
    std::int32_t SlotEntry(std::int32_t i) const
    {
        return i >= 1 && i <= Filled ? First + i - 1 : 0;
    }
};

/// The page number that a redraw shows for a requested page: a negative request becomes 0, a
/// page holding no entry becomes the last page holding entries (0 for an empty list).
std::int32_t CorrectPage(std::int32_t count, std::int32_t pageSize, std::int32_t requested);

/// The corrected page and the entries of its slots, for a list of count entries.
TPage ComputePage(std::int32_t count, std::int32_t pageSize, std::int32_t requested);

/// A stroke count as a slot shows it: decimal digits, no padding.
std::string StrokeText(std::int8_t strokes);

} // namespace pelvoro

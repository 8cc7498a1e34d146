// SPDX-License-Identifier: MIT
#include "core/search/pages.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace pelvoro
{
namespace
{

// Checks, case by case, that a requested page number is brought back into the pages a list has and
// that the slots of that page name the right entries. Pages count from 0, slots and entries from
// 1, and entry 0 stands for an empty slot. Each PageCase goes through CorrectPage and ComputePage,
// which must agree on the number; a short test of StrokeText follows.
struct PageCase {
    const char* name;
    std::int32_t count, pageSize, requested;
    std::int32_t page;               // corrected page number
    std::vector<std::int32_t> slots; // entry of each filled slot, from slot 1
};

std::ostream& operator<<(std::ostream& os, const PageCase& c)
{
    return os << c.name;
}

std::vector<std::int32_t> Range(std::int32_t first, std::int32_t last)
{
    std::vector<std::int32_t> v;
    for (std::int32_t j = first; j <= last; ++j)
        v.push_back(j);
    return v;
}

// The last page is (count - 1) / pageSize in whole numbers: 61 entries at 60 a page give 60 / 60 =
// 1, and 14000 give 13999 / 60 = 233, whose first entry is 233 * 60 + 1 = 13981. An empty list
// still has page 0.
const PageCase pageCases[] = {
    {"empty_list_page_3_becomes_0", 0, 60, 3, 0, {}},
    {"exactly_60_fill_page_0", 60, 60, 0, 0, Range(1, 60)},
    {"exactly_60_page_1_becomes_0", 60, 60, 1, 0, Range(1, 60)},
    {"59_page_1_becomes_0", 59, 60, 1, 0, Range(1, 59)},
    {"61_page_1_shows_entry_61_alone", 61, 60, 1, 1, {61}},
    {"61_page_2_becomes_1", 61, 60, 2, 1, {61}},
    {"130_page_9_becomes_2", 130, 60, 9, 2, Range(121, 130)},
    {"minus_1_becomes_0", 130, 60, -1, 0, Range(1, 60)},
    {"minus_5_becomes_0", 130, 60, -5, 0, Range(1, 60)},
    {"valid_page_is_kept", 200, 60, 3, 3, Range(181, 200)},
    {"ordered_30_page_1_becomes_0", 30, 30, 1, 0, Range(1, 30)},
    {"ordered_31_page_1_shows_entry_31", 31, 30, 1, 1, {31}},
    {"empty_list_negative_page_becomes_0", 0, 30, -7, 0, {}},
    {"huge_request_does_not_overflow", 14000, 60, INT_MAX, 233, Range(13981, 14000)},
    {"most_negative_request", 14000, 30, INT_MIN, 0, Range(1, 30)},
};

class PageTest : public ::testing::TestWithParam<PageCase>
{
};

TEST_P(PageTest, CorrectsThePageAndFillsItsSlots)
{
    const PageCase& c = GetParam();
    EXPECT_EQ(CorrectPage(c.count, c.pageSize, c.requested), c.page);
    const TPage p = ComputePage(c.count, c.pageSize, c.requested);
    EXPECT_EQ(p.Number, c.page);
    std::vector<std::int32_t> shown;
    for (std::int32_t i = 1; i <= c.pageSize; ++i) {
        const std::int32_t j = p.SlotEntry(i);
        if (j != 0) {
            // Holds only if every slot before i was filled: with slot 2 empty and slot 3 filled,
            // shown has one entry and 3 is compared with 2.
            EXPECT_EQ(static_cast<std::size_t>(i), shown.size() + 1) << "gap before slot " << i;
            shown.push_back(j);
        }
    }
    EXPECT_EQ(shown, c.slots);
    EXPECT_EQ(p.SlotEntry(0), 0);
    EXPECT_EQ(p.SlotEntry(c.pageSize + 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageTest, ::testing::ValuesIn(pageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StrokeText, IsPlainDecimal)
{
    EXPECT_EQ(StrokeText(4), "4");
    EXPECT_EQ(StrokeText(48), "48");
    EXPECT_EQ(StrokeText(-9), "-9");
}

} // namespace
} // namespace pelvoro

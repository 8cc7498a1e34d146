// SPDX-License-Identifier: MIT
#include "core/base/radicals.h"

#include "core/base/codeletters.h"

#include <array>
#include <optional>

namespace pelvoro
{
namespace
{

// The 25 radicals in letter order, A to Y.
constexpr std::array<std::string_view, 25> Radicals = {
    "日", "月", "金", "木", "水", "火", "土", "竹", "戈", "十", "大", "中", "一",
    "弓", "人", "心", "手", "口", "尸", "廿", "山", "女", "田", "難", "卜",
};

} // namespace

std::string_view RadicalName(char letter)
{
    // Called without withZ, this gives 0 for z and Z, so the index below stays within 0 (A) to 24
    // (Y).
    const char c = ToCodeLetter(letter);
    return c == '\0' ? std::string_view() : Radicals[static_cast<std::size_t>(c - 'A')];
}

std::string CodeRadicals(std::string_view code)
{
    const std::optional<CodeText> parsed = ParseCode(code);
    std::string radicals;
    if (parsed) {
        // ParseCode has already checked the letters, so each one adds a radical; one wrong byte
        // anywhere leaves the whole result empty.
        for (const char c : parsed->View())
            radicals += RadicalName(c);
    }
    return radicals;
}

} // namespace pelvoro

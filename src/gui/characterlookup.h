// SPDX-License-Identifier: MIT
#pragma once

#include "lookup/charindex.h"
#include "lookup/codetable.h"
#include "lookup/details.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pelvoro
{

// The code table by character and the details file, each read on its first use, never at
// start-up: a paste, a drop or a hint asks for them long after the first frame. A details file
// that is missing or damaged is reported once on stderr and then stands for no details at all.
class CharacterLookup
{
public:
    // The table must be loaded before the first question and stay unchanged afterwards.
    CharacterLookup(const TCodeTable& table, std::string detailsPath);

    // The table entries (from 1) that hold c, in table order.
    std::span<const std::int32_t> entries(char32_t c);
    // What the details file says of c, or nullptr.
    const CharDetails* details(char32_t c);

private:
    const TCodeTable& table_;
    std::string detailsPath_;
    std::optional<CharIndex> index_;
    std::optional<DetailsTable> details_;
};

} // namespace pelvoro

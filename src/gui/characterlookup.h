// SPDX-License-Identifier: MIT
#pragma once

#include "lookup/characterdata.h"
#include "lookup/charsummary.h"
#include "lookup/codetable.h"
#include "lookup/details.h"

#include <cstdint>
#include <span>
#include <string>

namespace pelvoro
{

// The window's character data (the core's CharacterData), read on first use, never at start-up:
// a paste, a drop or a hint asks for it long after the first frame. A details file that is
// missing or damaged is reported once on stderr, in the window's words.
class CharacterLookup
{
public:
    // The table must be loaded before the first question and stay unchanged afterwards.
    CharacterLookup(const TCodeTable& table, std::string detailsPath);

    // The table entries (from 1) that hold c, in table order.
    std::span<const std::int32_t> entries(char32_t c) { return data_.Entries(c); }
    // What the details file says of c, or nullptr.
    const CharDetails* details(char32_t c) { return data_.DetailsOf(c); }
    // What the hint shows of c: the summary that pelvoro-lookup --char prints.
    CharSummary summary(char32_t c) { return data_.Summary(c); }

private:
    CharacterData data_;
};

} // namespace pelvoro

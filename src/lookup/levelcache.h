// SPDX-License-Identifier: MIT
#pragma once

#include "lookup/search.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pelvoro
{

/// ReplayInput for many inputs in a row under one head order and stroke range: levels 1 and 2
/// of each first letter and each pair of letters are kept when first built and put back for
/// every later input that begins with them, so that only the levels above are searched again.
/// The results are those of ReplayInput for the same input (held to it, and through it to the
/// plain rules, by tests/core/levelcache_test.cpp). The table must not change while the cache
/// is used.
class LevelCache
{
public:
    LevelCache(const TCodeTable& table, bool headOrder, std::int32_t lo, std::int32_t hi)
        : table_(table), headOrder_(headOrder), lo_(lo), hi_(hi)
    {
    }

    /// As ReplayInput(table, lists, code, headOrder, lo, hi) with the cache's table and settings.
    std::int32_t Replay(TSearchLists& lists, const CodeText& code);

private:
    const TCodeTable& table_;
    bool headOrder_;
    std::int32_t lo_;
    std::int32_t hi_;
    // A kept level holds a slot 0 in front, so that a level without entries is kept too; an
    // empty vector is a level not built yet.
    std::array<std::vector<TCandidate>, 25> ones_;      // by letter, A to Y
    std::array<std::vector<TCandidate>, 25 * 25> twos_; // by pair of letters
};

} // namespace pelvoro

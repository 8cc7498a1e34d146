// SPDX-License-Identifier: MIT
#pragma once

#include "core/search/search.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pelvoro
{

/// ReplayInput for many inputs in a row under one head order and stroke range (settings): levels 1
/// and 2 of each first letter and each pair of letters are kept when first built and put back for
/// every later input that begins with them, so that only the levels above are searched again.
/// The results are those of ReplayInput for the same input (held to it, and through it to the
/// plain rules, by tests/core/levelcache_test.cpp). The table must not change while the cache
/// is used, and the lists it replays into are searched through it alone.
class LevelCache
{
public:
    LevelCache(const TCodeTable& table, const SearchSettings& settings)
        : table_(table), settings_(settings)
    {
    }

    /// As ReplayInput(table, lists, code, settings) with the cache's table and settings, every
    /// level and LevelsFor included. A code that is not letters A to Y is replayed without the
    /// cache.
    std::int32_t Replay(TSearchLists& lists, const CodeText& code);

    const SearchSettings& Settings() const { return settings_; }

private:
    const TCodeTable& table_;
    SearchSettings settings_;
    // A kept level holds a slot 0 in front, so that a level without entries is kept too; an
    // empty vector is a level not built yet.
    std::array<std::vector<TCandidate>, 25> ones_;      // by letter, A to Y
    std::array<std::vector<TCandidate>, 25 * 25> twos_; // by pair of letters
};

} // namespace pelvoro

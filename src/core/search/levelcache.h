// SPDX-License-Identifier: MIT
#pragma once

#include "core/search/search.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pelvoro
{

/// SearchInput for many inputs in a row under one head order and stroke range (settings), typed
/// or asked at once: the levels below the input that were built for its first letters under
/// these settings stay, and levels 1 and 2 of each first letter and each pair of letters are kept
/// when first built and put back for every later input that begins with them, so that only the
/// levels above are searched again. The results are those of ReplayInput for the same input
/// (held to it, and through it to the plain rules, by tests/core/search/levelcache_test.cpp).
/// The table must not change while the cache is used.
class LevelCache
{
public:
    LevelCache(const TCodeTable& table, const SearchSettings& settings)
        : table_(table), settings_(settings)
    {
    }

    /// As ReplayInput(table, lists, code, settings) with the cache's table and settings, every
    /// level up to code's length, LevelsFor and LevelsUnder included; the levels above are left
    /// as they are. A code that is not letters A to Y is searched without the cache.
    std::int32_t Search(TSearchLists& lists, const CodeText& code);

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

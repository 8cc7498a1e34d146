// SPDX-License-Identifier: MIT
#include "core/search/levelcache.h"

#include "core/base/codeletters.h"

#include <algorithm>

namespace pelvoro
{
namespace
{

// Answers code searches level by level, saving levels 1 and 2 so that later inputs with the same
// first letters can skip building them. A search first counts the levels in the lists that still
// apply, then restores or builds the missing ones from the bottom up. Finally it records the code
// and settings the lists now stand for, which the next call relies on.
void Keep(const TSearchLists& lists, std::int32_t L, std::vector<TCandidate>& kept)
{
    kept.assign(1, TCandidate{});
    if (lists.ChoiceLen[L] > 0)
        kept.insert(kept.end(), &lists.Choice[L][1], &lists.Choice[L][1] + lists.ChoiceLen[L]);
}

bool Restore(TSearchLists& lists, std::int32_t L, const std::vector<TCandidate>& kept)
{
    if (kept.empty())
        return false;
    // Slots past the restored ones may hold old entries; ChoiceLen marks where the level ends.
    for (std::size_t j = 1; j < kept.size(); ++j)
        lists.Choice[L][static_cast<std::int32_t>(j)] = kept[j];
    lists.ChoiceLen[L] = static_cast<std::int32_t>(kept.size() - 1);
    return true;
}

} // namespace

std::int32_t LevelCache::Search(TSearchLists& lists, const CodeText& code)
{
    // The first two letters index the arrays below, so both must exist and lie in range.
    if (code.Length() < 2 || !IsCodeLetter(code.At(1)) || !IsCodeLetter(code.At(2)))
        return SearchInput(table_, lists, code, settings_);
    const auto first = static_cast<std::size_t>(code.At(1) - 'A');
    // For BC this is 1 * 25 + 2 = 27.
    const auto pair = first * 25 + static_cast<std::size_t>(code.At(2) - 'A');
    const std::int32_t kept = KeptLevels(lists, code, settings_);
    if (kept < 1 && !Restore(lists, 1, ones_[first])) {
        SearchLevel(table_, lists, code.Prefix(1), settings_);
        Keep(lists, 1, ones_[first]);
    }
    // Level 2 also gives the ordered and same-code lists of a two-letter code, which are not kept.
    std::int32_t same = 0;
    if (code.Length() == 2 || (kept < 2 && !Restore(lists, 2, twos_[pair]))) {
        same = SearchLevel(table_, lists, code.Prefix(2), settings_);
        if (twos_[pair].empty())
            Keep(lists, 2, twos_[pair]);
    }
    // Levels 1 and 2 are settled by now, so with kept at 1 and four letters this runs levels 3 and
    // 4.
    for (std::int32_t L = std::max(kept + 1, 3); L <= code.Length(); ++L)
        same = SearchLevel(table_, lists, code.Prefix(L), settings_);
    lists.LevelsFor = code;
    lists.LevelsUnder = settings_;
    return same;
}

} // namespace pelvoro

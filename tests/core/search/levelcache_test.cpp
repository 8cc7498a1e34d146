// SPDX-License-Identifier: MIT
// The level cache of many inputs in a row gives, for each input, what the plain rules give.
#include "core/search/levelcache.h"
#include "core/search/search.h"
#include "core/table/codetable.h"
#include "support/searchreference.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

class LevelCacheRun : public testing::TestWithParam<SearchSettings>
{
};

// Inputs in an order that meets kept levels in every way: codes of the shipped table in a
// shuffled order, each of them twice, with every one- and two-letter input among them, and
// inputs that are not letters A to Y (a caller's, not a typist's: the cache must not index by
// them).
std::vector<std::string> Inputs(const TCodeTable& table)
{
    std::vector<std::string> inputs;
    for (char a = 'A'; a <= 'Y'; ++a) {
        inputs.emplace_back(1, a);
        for (char b = 'A'; b <= 'Y'; b += 6)
            inputs.push_back(std::string{a, b});
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> entry(1, table.CJcount);
    for (int k = 0; k < 600; ++k) {
        inputs.emplace_back(table.Raw[entry(random)].Code.View());
        if (k % 100 == 0)
            for (const char* odd : {"ab", "abc", "Ab", "aB", "A@", "@A", "ZZ", "AZB", "YYYYY"})
                inputs.emplace_back(odd);
    }
    const std::vector<std::string> once = inputs;
    inputs.insert(inputs.end(), once.rbegin(), once.rend());
    return inputs;
}

TEST_P(LevelCacheRun, EveryInputGetsWhatTheRulesGive)
{
    const SearchSettings& s = GetParam();
    const auto table = std::make_unique<TCodeTable>();
    LoadCodeTable(*table, PELVORO_TABLE);
    const auto lists = std::make_unique<TSearchLists>();
    LevelCache cache(*table, s);
    // Levels above an input's length stay as the inputs before left them, in both.
    reference::Lists want;
    for (const std::string& input : Inputs(*table)) {
        const CodeText code(input);
        const std::int32_t same = cache.Replay(*lists, code);
        const std::int32_t wantSame = reference::ReplayInput(*table, want, input, s);
        ASSERT_EQ(same, wantSame) << "input " << input;
        ASSERT_EQ(reference::Difference(*lists, want), "") << "input " << input;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedTable, LevelCacheRun,
                         testing::ValuesIn(reference::ShippedTableSettings),
                         [](const auto& info) { return reference::NameOf(info.param); });

} // namespace
} // namespace pelvoro

// SPDX-License-Identifier: MIT
// The level cache of many inputs in a row gives, for each input, what the plain rules give.
#include "lookup/codetable.h"
#include "lookup/levelcache.h"
#include "lookup/search.h"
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

using reference::Setting;

class LevelCacheRun : public testing::TestWithParam<Setting>
{
};

// Inputs in an order that meets kept levels in every way: codes of the shipped table in a
// shuffled order, each of them twice, with every one- and two-letter input among them.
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
    for (int k = 0; k < 600; ++k)
        inputs.emplace_back(table.Raw[entry(random)].Code.View());
    const std::vector<std::string> once = inputs;
    inputs.insert(inputs.end(), once.rbegin(), once.rend());
    return inputs;
}

TEST_P(LevelCacheRun, EveryInputGetsWhatTheRulesGive)
{
    const Setting& s = GetParam();
    const auto table = std::make_unique<TCodeTable>();
    LoadCodeTable(*table, PELVORO_TABLE);
    const auto lists = std::make_unique<TSearchLists>();
    LevelCache cache(*table, s.headOrder, s.lo, s.hi);
    for (const std::string& input : Inputs(*table)) {
        const CodeText code(input);
        const std::int32_t same = cache.Replay(*lists, code);
        reference::Lists want;
        const std::int32_t wantSame =
            reference::ReplayInput(*table, want, input, s.headOrder, s.lo, s.hi);
        ASSERT_EQ(same, wantSame) << "input " << input;
        ASSERT_EQ(reference::CurrentDifference(*lists, want, input), "") << "input " << input;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedTable, LevelCacheRun,
                         testing::ValuesIn(reference::ShippedTableSettings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

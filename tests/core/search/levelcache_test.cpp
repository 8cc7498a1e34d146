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
        // Now and then typed letter by letter, and taken back.
        if (k % 50 == 0) {
            const std::string code = inputs.back();
            for (std::size_t n = 1; n < code.size(); ++n)
                inputs.push_back(code.substr(0, n));
            inputs.push_back(code);
            for (std::size_t n = code.size(); n-- > 1;)
                inputs.push_back(code.substr(0, n));
        }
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
        const std::int32_t same = cache.Search(*lists, code);
        const std::int32_t wantSame = reference::ReplayInput(*table, want, input, s);
        ASSERT_EQ(same, wantSame) << "input " << input;
        ASSERT_EQ(reference::Difference(*lists, want), "") << "input " << input;
    }
}

// Two caches of other settings over the same lists, taking turns, as a lookup's caches do when
// head order or the stroke range changes between inputs: neither takes the other's levels.
TEST_P(LevelCacheRun, TakesNoLevelsBuiltUnderOtherSettings)
{
    const SearchSettings& s = GetParam();
    SearchSettings other = s;
    other.HeadOrder = !s.HeadOrder;
    other.Lo = s.Lo == MinStrokes ? 9 : MinStrokes;
    const auto table = std::make_unique<TCodeTable>();
    LoadCodeTable(*table, PELVORO_TABLE);
    const auto lists = std::make_unique<TSearchLists>();
    LevelCache mine(*table, s), theirs(*table, other);
    reference::Lists want;
    const std::vector<std::string> inputs = Inputs(*table);
    for (std::size_t n = 0; n < inputs.size(); n += 3) {
        const bool turn = n % 2 == 0;
        const std::string& input = inputs[n];
        const std::int32_t same = (turn ? mine : theirs).Search(*lists, CodeText(input));
        const std::int32_t wantSame = reference::ReplayInput(*table, want, input, turn ? s : other);
        ASSERT_EQ(same, wantSame) << "input " << input;
        ASSERT_EQ(reference::Difference(*lists, want), "") << "input " << input;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedTable, LevelCacheRun,
                         testing::ValuesIn(reference::ShippedTableSettings),
                         [](const auto& info) { return reference::NameOf(info.param); });

} // namespace
} // namespace pelvoro

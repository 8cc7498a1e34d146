// SPDX-License-Identifier: MIT
// The search over the shipped table against the plain reference of its rules: every code of the
// table typed letter by letter through SearchInput, as the window runs it, with backspaces
// between one code and the next; each state compared in full.
#include "core/search/search.h"
#include "core/table/codetable.h"

#include "support/searchreference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

class TableSearch : public testing::TestWithParam<SearchSettings>
{
protected:
    static void SetUpTestSuite()
    {
        table_ = std::make_unique<TCodeTable>();
        LoadCodeTable(*table_, PELVORO_TABLE);
    }
    static void TearDownTestSuite() { table_.reset(); }

    static inline std::unique_ptr<TCodeTable> table_;
};

// The distinct codes of the table in sorted order, so that one code follows from the one before
// by backspacing to what they share and typing the rest.
std::vector<std::string> SortedCodes(const TCodeTable& table)
{
    std::vector<std::string> codes;
    for (std::int32_t i = 1; i <= table.CJcount; ++i)
        codes.emplace_back(table.Raw[i].Code.View());
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

TEST_P(TableSearch, EveryCodeTypedLetterByLetterFollowsTheRules)
{
    const SearchSettings& setting = GetParam();
    const TCodeTable& table = *table_;
    ASSERT_GT(table.CJcount, 13000);
    auto lists = std::make_unique<TSearchLists>();
    reference::Lists expected;
    std::string input;
    std::int32_t searches = 0;

    // One change of the input, in the core and in the reference, compared at once.
    auto change = [&](const std::string& s) {
        input = s;
        const std::int32_t n = SearchInput(table, *lists, CodeText(s), setting);
        const std::int32_t m = reference::SearchInput(table, expected, s, setting);
        ++searches;
        ASSERT_EQ(reference::CurrentDifference(*lists, expected, s), "") << "input " << s;
        ASSERT_EQ(n, m) << "input " << s;
    };

    const std::vector<std::string> codes = SortedCodes(table);
    for (const std::string& code : codes) {
        ASSERT_FALSE(code.empty());
        // Backspace to the letters this code shares with the input, then type the rest.
        std::size_t shared = 0;
        while (shared < input.size() && shared < code.size() && input[shared] == code[shared])
            ++shared;
        if (shared == 0 && !input.empty()) {
            // A new first letter: the whole state so far, every level, before it is left.
            ASSERT_EQ(reference::Difference(*lists, expected), "") << "input " << input;
        }
        while (input.size() > shared)
            ASSERT_NO_FATAL_FAILURE(change(input.substr(0, input.size() - 1)));
        while (input.size() < code.size())
            ASSERT_NO_FATAL_FAILURE(change(code.substr(0, input.size() + 1)));
        ASSERT_EQ(input, code);
        ASSERT_FALSE(lists->SameLen == 0 && setting.Lo == MinStrokes && setting.Hi == MaxStrokes)
            << "code " << code << " has no same-code character over the whole stroke range";
    }
    EXPECT_EQ(reference::Difference(*lists, expected), "");
    RecordProperty("searches", searches);
}

INSTANTIATE_TEST_SUITE_P(ShippedTable, TableSearch,
                         testing::ValuesIn(reference::ShippedTableSettings),
                         [](const auto& info) { return reference::NameOf(info.param); });

} // namespace
} // namespace pelvoro

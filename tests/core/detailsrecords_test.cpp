// SPDX-License-Identifier: MIT
#include "lookup/details.h"

#include "lookup/loaderror.h"
#include "support/detailsfixture.h"

#include <gtest/gtest.h>

#include <string>

namespace pelvoro
{
namespace
{

using namespace test;

// Checks that ParseDetails rejects each damaged file of the shared fixture with the expected kind,
// message and line.
void ExpectFailure(const std::string& text, const BadCase& c, std::int32_t line)
{
    try {
        ParseDetails(text);
        ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.Kind(), c.kind);
        EXPECT_EQ(e.what(), c.message);
        EXPECT_EQ(e.Line(), line);
    }
}

class BadFile : public testing::TestWithParam<BadCase>
{
};

TEST_P(BadFile, FailsWithKindMessageAndLine)
{
    const BadCase& c = GetParam();
    // The texts are parsed just as the fixture gives them, with no filler in front, so c.line
    // holds unchanged.
    ExpectFailure(c.text, c, c.line);
}

INSTANTIATE_TEST_SUITE_P(Files, BadFile, testing::ValuesIn(FileDamages()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

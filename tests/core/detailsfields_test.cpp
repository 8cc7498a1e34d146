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

// Runs each damaged field from the shared fixture through ParseDetails twice over, once as given
// and once behind filler lines of 64 lengths, and checks the error's kind, message and line.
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

class BadField : public testing::TestWithParam<BadCase>
{
};

TEST_P(BadField, FailsWithKindMessageAndLine)
{
    const BadCase& c = GetParam();
    ExpectFailure(c.text, c, c.line);
}

// A damaged line must fail the same wherever it falls in the file.
TEST_P(BadField, FailsTheSameAfterAnyFiller)
{
    const BadCase& c = GetParam();
    for (std::size_t shift = 0; shift < 64; ++shift) {
        SCOPED_TRACE("filler of " + std::to_string(shift) + " bytes");
        // Puts the filler between the header and the damaged line, so the text must start with
        // Header and the expected line goes up by one.
        ExpectFailure(Header + Filler(shift) + c.text.substr(Header.size()), c, c.line + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, BadField, testing::ValuesIn(FieldDamages()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

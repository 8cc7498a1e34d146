// SPDX-License-Identifier: MIT
#include "core/details/details.h"

#include "core/files/loaderror.h"
#include "support/detailsfixture.h"

#include <gtest/gtest.h>

#include <string>

namespace pelvoro
{
namespace
{

using namespace test;

class BadField : public testing::TestWithParam<BadCase>
{
};

TEST_P(BadField, FailsWithKindMessageAndLine)
{
    const BadCase& c = GetParam();
    ExpectParseFailure(c.text, c, c.line);
}

// A damaged line must fail the same wherever it falls in the file.
TEST_P(BadField, FailsTheSameAfterAnyFiller)
{
    const BadCase& c = GetParam();
    for (std::size_t shift = 0; shift < 64; ++shift) {
        SCOPED_TRACE("filler of " + std::to_string(shift) + " bytes");
        ExpectParseFailure(Header + Filler(shift) + c.text.substr(Header.size()), c, c.line + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, BadField, testing::ValuesIn(FieldDamages()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

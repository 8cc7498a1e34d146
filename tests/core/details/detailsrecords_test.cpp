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

// Runs each case of FileDamages() through ExpectParseFailure, handing over the text, the case with
// the failure it expects and the line on which that failure must be reported.
class BadFile : public testing::TestWithParam<BadCase>
{
};

TEST_P(BadFile, FailsWithKindMessageAndLine)
{
    const BadCase& c = GetParam();
    ExpectParseFailure(c.text, c, c.line);
}

INSTANTIATE_TEST_SUITE_P(Files, BadFile, testing::ValuesIn(FileDamages()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

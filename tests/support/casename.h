// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace pelvoro::test
{

// A GoogleTest name for a case whose `name` is a sentence: every character but letters and
// digits becomes an underscore.
template <typename Case> std::string SentenceName(const testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

} // namespace pelvoro::test

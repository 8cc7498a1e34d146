// SPDX-License-Identifier: MIT
// Each damage of the shipped details file through every loader of the core: each fails on the
// line the plain reading names, with the full parse's message.
#include "core/details/codelist.h"
#include "core/details/details.h"
#include "core/files/loaderror.h"
#include "support/detailsdamagefixture.h"
#include "support/detailsreference.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pelvoro
{
namespace
{

using namespace test;

// Puts each damage into the shipped details file and checks that ParseDetails, LoadDetails and the
// code list loaders, in both versions and both sets, refuse it alike. A plain reader from the test
// support names the line that must fail. The same bytes are parsed from memory and written to a
// file, and all loaders must agree on kind, line and message.
class DamagedDetails : public testing::TestWithParam<Damage>
{
};

TEST_P(DamagedDetails, FailEveryLoaderOnTheSameLineWithTheSameMessage)
{
    const std::string bytes = GetParam().make(ReadShippedDetails(PELVORO_DETAILS));
    const std::int32_t line = reference::ReadDetails(bytes).failingLine;
    // This assertion ends the test: without a failing line below the header the comparisons that
    // follow have nothing to hold to.
    ASSERT_GT(line, 1) << "the damage leaves a file the plain reading takes";
    TempDir dir;
    const std::string path = dir.Write(DefaultDetailsName, bytes);

    std::vector<std::pair<std::string, std::function<void()>>> loaders = {
        {"ParseDetails", [&] { (void)ParseDetails(bytes); }},
        {"LoadDetails", [&] { (void)LoadDetails(path); }},
    };
    for (const CodeVersion version : {CodeVersion::Cangjie3, CodeVersion::Cangjie5}) {
        for (const CharacterSet set : {CharacterSet::Big5, CharacterSet::Hkscs}) {
            const std::string mode = std::string(version == CodeVersion::Cangjie3 ? " 3" : " 5") +
                                     (set == CharacterSet::Big5 ? " Big5" : " HKSCS");
            // version and set are copied because the loaders run after these loops have ended;
            // bytes and path live to the end of the test and can be referred to.
            loaders.push_back({"ParseCodeList" + mode,
                               [=, &bytes] { (void)ParseCodeList(bytes, version, set); }});
            loaders.push_back({"ScanCodeList" + mode, [=, &bytes] {
                                   ScanCodeList(bytes, version, set, [](const CodedChar&) {});
                               }});
            loaders.push_back(
                {"LoadCodeList" + mode, [=, &path] { (void)LoadCodeList(path, version, set); }});
            loaders.push_back({"ScanCodeFile" + mode, [=, &path] {
                                   ScanCodeFile(path, version, set, [](const CodedChar&) {});
                               }});
        }
    }
    std::string first; // the full parse's message, which every loader gives
    for (const auto& [name, load] : loaders) {
        try {
            load();
            ADD_FAILURE() << name << " loaded";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.Kind(), LoadErrorKind::BadLine) << name;
            EXPECT_EQ(e.Line(), line) << name;
            EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos)
                << name << ": " << e.what();
            // ParseDetails stands first in the list, so its message becomes the measure for the
            // rest, down to the exact text; the case itself gives only a part of it.
            if (first.empty())
                first = e.what();
            EXPECT_EQ(e.what(), first) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, DamagedDetails, testing::ValuesIn(Damages()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

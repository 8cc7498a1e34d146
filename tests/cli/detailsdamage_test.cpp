// SPDX-License-Identifier: MIT
// Each damage of the shipped details file through every mode of pelvoro-lookup that reads it:
// the modes name the file, the line and --char's message and exit 1; --char says the same and
// answers from the table alone, as it is documented to.
#include "cli/lookupcli.h"
#include "core/base/shown.h"
#include "core/details/details.h"
#include "core/files/loaderror.h"
#include "support/detailsdamagefixture.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoro
{
namespace
{

using namespace test;

struct Mode {
    const char* name;
    std::vector<std::string> args; // after --details PATH
    std::string in;                // standard input
};

const Mode modes[] = {
    {"cangjie_5", {"--cangjie", "5", "ONF"}, ""},
    {"hkscs", {"--charset", "hkscs", "--json", "RHPU"}, ""},
    {"quick_code", {"--quick", "OU"}, ""},
    {"pattern", {"O*F"}, ""},
    {"cangjie_5_batch", {"--cangjie", "5", "-"}, "ONF\nRHPU\n"},
    {"quick_code_batch", {"--quick", "-"}, "OU\n"},
    {"char", {"--char", "倉"}, ""},
};

class DamagedDetailsInEveryMode : public testing::TestWithParam<Damage>
{
};

TEST_P(DamagedDetailsInEveryMode, NameTheFileLineAndMessage)
{
    const std::string bytes =
        GetParam().make(ReadShippedDetails(PELVORO_DATA_DIR "/characters.tsv"));
    TempDir dir;
    const std::string path = dir.Write(DefaultDetailsName, bytes);
    // What --char has always said of a damaged file.
    std::string said;
    try {
        (void)LoadDetails(path);
        FAIL() << "the damaged file loads";
    } catch (const LoadError& e) {
        said =
            "pelvoro-lookup: " + ShownPath(path) + ":" + std::to_string(e.Line()) + ": " + e.what();
    }
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        std::vector<std::string> args = {"--details", path};
        args.insert(args.end(), mode.args.begin(), mode.args.end());
        const std::vector<std::string_view> views(args.begin(), args.end());
        std::istringstream in(mode.in);
        std::ostringstream out, err;
        const int rc = cli::RunLookup(views, in, out, err, PELVORO_DATA_DIR);
        if (std::string_view(mode.name) == "char") {
            EXPECT_EQ(rc, cli::ExitOk);
            EXPECT_EQ(err.str(), said + "; answering from the code table alone\n");
            EXPECT_NE(out.str().find("倉"), std::string::npos) << out.str();
        } else {
            EXPECT_EQ(rc, cli::ExitTableError);
            EXPECT_EQ(err.str(), said + "\n");
            EXPECT_EQ(out.str(), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, DamagedDetailsInEveryMode, testing::ValuesIn(Damages()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelvoro

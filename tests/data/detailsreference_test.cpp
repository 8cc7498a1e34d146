// SPDX-License-Identifier: MIT
// The details parser against the plain reading of tests/support, over the shipped file and over
// every damaged file of the fixtures.
#include "core/details/codelist.h"
#include "core/details/details.h"
#include "core/files/loaderror.h"
#include "support/detailsdamagefixture.h"
#include "support/detailsfixture.h"
#include "support/detailsreference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

using namespace test;

// Compares two readings of the same bytes: the core's ParseDetails and ParseCodeList, and the
// reference reader. On the shipped file they must agree on each record and on the code rows for
// each pairing of version and character set. On damaged files both core parsers must fail on the
// line the reference names. Its failingLine links the tests: 0 means the file was read whole, and
// another value is the line expected from LoadError.
TEST(ShippedDetails, ParseAsThePlainReading)
{
    const std::string bytes = ReadShippedDetails(PELVORO_DETAILS);
    const reference::Details want = reference::ReadDetails(bytes);
    ASSERT_EQ(want.failingLine, 0);
    const DetailsTable table = ParseDetails(bytes);
    ASSERT_EQ(table.Records().size(), want.records.size());
    for (std::size_t i = 0; i < want.records.size(); ++i)
        EXPECT_TRUE(reference::SameRecord(table.Records()[i], want.records[i]))
            << "line " << i + 2 << ": " << want.records[i].character;
    for (const CodeVersion version : {CodeVersion::Cangjie3, CodeVersion::Cangjie5}) {
        for (const CharacterSet set : {CharacterSet::Big5, CharacterSet::Hkscs}) {
            SCOPED_TRACE(std::string(version == CodeVersion::Cangjie3 ? "3" : "5") +
                         (set == CharacterSet::Big5 ? " Big5" : " HKSCS"));
            EXPECT_EQ(reference::CodeRows(ParseCodeList(bytes, version, set).Chars()),
                      reference::CodeRows(want, version, set));
        }
    }
}

struct Damaged {
    std::string name;
    std::string bytes;
};

std::ostream& operator<<(std::ostream& os, const Damaged& d)
{
    return os << d.name;
}

// Called while the test cases are being registered, so the shipped file is read before the first
// test runs. Each of its damages starts from the same undamaged bytes.
std::vector<Damaged> EveryDamagedFile()
{
    std::vector<Damaged> files;
    const std::string shipped = ReadShippedDetails(PELVORO_DETAILS);
    for (const Damage& d : Damages())
        files.push_back({std::string("shipped_") + d.name, d.make(shipped)});
    for (const auto* cases : {&FieldDamages(), &FileDamages()})
        for (const BadCase& c : *cases)
            files.push_back({c.name, c.text});
    return files;
}

class DamagedFiles : public testing::TestWithParam<Damaged>
{
};

TEST_P(DamagedFiles, FailOnTheLineThePlainReadingNames)
{
    const std::string& bytes = GetParam().bytes;
    const std::int32_t want = reference::ReadDetails(bytes).failingLine;
    ASSERT_NE(want, 0);
    // A parser that accepts the file leaves its 0, which cannot equal want after the assertion
    // above.
    std::int32_t full = 0, list = 0;
    try {
        (void)ParseDetails(bytes);
    } catch (const LoadError& e) {
        full = e.Line();
    }
    // The list is asked for one version and one set only, yet must stop at the same line as the
    // full parse.
    try {
        (void)ParseCodeList(bytes, CodeVersion::Cangjie5, CharacterSet::Big5);
    } catch (const LoadError& e) {
        list = e.Line();
    }
    EXPECT_EQ(full, want);
    EXPECT_EQ(list, want);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedFiles, testing::ValuesIn(EveryDamagedFile()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace pelvoro

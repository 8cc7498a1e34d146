// SPDX-License-Identifier: MIT
#include "core/details/codelist.h"

#include "core/details/details.h"
#include "core/files/loaderror.h"
#include "support/detailsfixture.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

using namespace test;

// Holds the lean code list readers to the full details parse. For damaged texts the four ways to
// the codes, from memory or from a file and as a list or through a callback, must fail with the
// kind, message and line of the case. For good texts the list must equal the one built here from
// the full table's records, and a file that LoadDetails refuses must fail in LoadCodeList with the
// same kind and line.
std::vector<BadCase> EveryDamage()
{
    std::vector<BadCase> cases = FieldDamages();
    cases.insert(cases.end(), FileDamages().begin(), FileDamages().end());
    return cases;
}

class BadCodeList : public testing::TestWithParam<BadCase>
{
};

// Every way to a code list checks the file as the full parse does, whatever the version and the
// set: the same damage fails the same, on the same line.
TEST_P(BadCodeList, FailsAsTheFullParseInEveryVersionAndSet)
{
    const BadCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.Write("d.tsv", c.text);
    for (const CodeVersion version : {CodeVersion::Cangjie3, CodeVersion::Cangjie5}) {
        for (const CharacterSet set : {CharacterSet::Big5, CharacterSet::Hkscs}) {
            // The lambdas hold references to the case, the path and the loop variables, so they
            // must run inside this same pass. The two scans drop each character they are given, as
            // only the error counts.
            const std::function<void()> ways[] = {
                [&] { (void)ParseCodeList(c.text, version, set); },
                [&] { ScanCodeList(c.text, version, set, [](const CodedChar&) {}); },
                [&] { (void)LoadCodeList(path, version, set); },
                [&] { ScanCodeFile(path, version, set, [](const CodedChar&) {}); },
            };
            for (std::size_t way = 0; way < std::size(ways); ++way) {
                SCOPED_TRACE("way " + std::to_string(way) + ", Cangjie " +
                             (version == CodeVersion::Cangjie3 ? "3" : "5") +
                             (set == CharacterSet::Big5 ? ", Big5" : ", HKSCS"));
                try {
                    ways[way]();
                    // ADD_FAILURE lets the loops go on, so one way that loads does not hide the
                    // others; FAIL would return from the test.
                    ADD_FAILURE() << "loaded";
                } catch (const LoadError& e) {
                    EXPECT_EQ(e.Kind(), c.kind);
                    EXPECT_EQ(e.what(), c.message);
                    EXPECT_EQ(e.Line(), c.line);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, BadCodeList, testing::ValuesIn(EveryDamage()),
                         [](const auto& info) { return std::string(info.param.name); });

// The same list as the full parse wherever a line falls, with line ends LF or CR LF, a last
// line without one, and short lines at the end.
TEST(ParseCodeList, GivesTheFullParsesListAfterAnyFiller)
{
    // Each step moves the rows on by one byte, and 70 steps in a row cover every offset within a
    // 64-byte block.
    for (std::size_t shift = 0; shift < 70; ++shift) {
        SCOPED_TRACE("filler of " + std::to_string(shift) + " bytes");
        for (const std::string& end : {std::string("\n"), std::string("\r\n")}) {
            const std::string text = Header + Filler(shift) + Cang + end + Ge + end + Gwi;
            const DetailsTable table = ParseDetails(text);
            for (const CodeVersion version : {CodeVersion::Cangjie3, CodeVersion::Cangjie5}) {
                for (const CharacterSet set : {CharacterSet::Big5, CharacterSet::Hkscs}) {
                    const CodeList lean = ParseCodeList(text, version, set);
                    const auto records = table.Records();
                    std::vector<std::string> want, got;
                    for (std::size_t i = 0; i < records.size(); ++i) {
                        // A record with the HKSCS flag is not in the Big5 list. The row number
                        // still counts it, as i + 1 is the place among all records: the filler is
                        // 1 and 倉 is 2, which gives the row 2 倉 10 OIAR.
                        if (records[i].Hkscs && set == CharacterSet::Big5)
                            continue;
                        std::string row = std::to_string(i + 1) + " " +
                                          std::string(records[i].Character) + " " +
                                          std::to_string(records[i].Strokes);
                        for (const CodeText& code : version == CodeVersion::Cangjie3
                                                        ? records[i].Cangjie3
                                                        : records[i].Cangjie5)
                            row += " " + std::string(code.View());
                        want.push_back(row);
                    }
                    for (const CodedChar& c : lean.Chars()) {
                        std::string row = std::to_string(c.Index) + " " +
                                          std::string(c.Character.View()) + " " +
                                          std::to_string(c.Strokes);
                        for (const CodeText& code : c.Codes)
                            row += " " + std::string(code.View());
                        got.push_back(row);
                    }
                    // Rows are compared as text, so a wrong order, number, stroke count or code
                    // shows in one comparison.
                    EXPECT_EQ(got, want);
                }
            }
        }
    }
}

TEST(LoadCodeList, ReadsAFileAndFailsAsLoadDetails)
{
    TempDir dir;
    const std::string path = dir.Write("d.tsv", Header + Cang + "\n" + Ge + "\n");
    const CodeList list = LoadCodeList(path, CodeVersion::Cangjie5, CharacterSet::Hkscs);
    ASSERT_EQ(list.Chars().size(), 2u);
    EXPECT_EQ(Codes(list.Chars()[1].Codes), (std::vector<std::string>{"RAIU", "RHPU"}));
    EXPECT_EQ(list.Chars()[1].Character.View(), "嘅");

    // Column 6 is the stroke count, and 49 is refused.
    const std::string bad = dir.Write("bad.tsv", CangWith(6, "49"));
    for (const std::string& file : {bad, (dir.Path() / "none.tsv").string()}) {
        LoadErrorKind kind{};
        // No line of a real error: if LoadCodeList took the file, -1 would stay and the comparison
        // with LoadDetails would fail.
        std::int32_t line = -1;
        try {
            (void)LoadCodeList(file, CodeVersion::Cangjie3, CharacterSet::Big5);
        } catch (const LoadError& e) {
            kind = e.Kind();
            line = e.Line();
        }
        try {
            (void)LoadDetails(file);
            // LoadDetails must refuse both files too, or there would be no error to compare with.
            ADD_FAILURE() << file;
        } catch (const LoadError& e) {
            EXPECT_EQ(kind, e.Kind()) << file;
            EXPECT_EQ(line, e.Line()) << file;
        }
    }
}

} // namespace
} // namespace pelvoro

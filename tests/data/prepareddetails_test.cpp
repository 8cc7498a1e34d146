// SPDX-License-Identifier: MIT
// The modes take the shipped details file from the code lists the build prepared, which must be
// its plain parse in every version and set; any other bytes, however close, go through the
// parse, with its messages.
#include "core/details/codelist.h"
#include "core/details/knowndetails.h"
#include "core/files/loaderror.h"

#include "support/casename.h"
#include "support/detailsdamagefixture.h"
#include "support/detailsreference.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

using namespace test;

constexpr CodeVersion Versions[] = {CodeVersion::Cangjie3, CodeVersion::Cangjie5};
constexpr CharacterSet Sets[] = {CharacterSet::Big5, CharacterSet::Hkscs};

std::string ModeName(CodeVersion version, CharacterSet set)
{
    return std::string(version == CodeVersion::Cangjie3 ? "Cangjie 3" : "Cangjie 5") +
           (set == CharacterSet::Big5 ? ", Big5" : ", HKSCS");
}

// What a loader gave: the rows of its list, or the error and its line; and where they came from.
struct Read {
    std::vector<reference::CodedRow> rows;
    std::string error;
    std::int32_t line = 0;
    std::optional<FileSource> source;
};

Read ReadWith(const std::function<FileSource(const std::function<void(const CodedChar&)>&)>& scan)
{
    Read read;
    std::vector<CodedChar> chars;
    std::vector<std::vector<CodeText>> codes; // each character's, kept past the visit
    try {
        read.source = scan([&](const CodedChar& c) {
            codes.emplace_back(c.Codes.begin(), c.Codes.end());
            chars.push_back(c);
        });
        for (std::size_t i = 0; i < chars.size(); ++i)
            chars[i].Codes = codes[i];
        read.rows = reference::CodeRows(chars);
    } catch (const LoadError& e) {
        read.error = e.what();
        read.line = e.Line();
    }
    return read;
}

Read Parsed(const std::string& bytes, CodeVersion version, CharacterSet set)
{
    return ReadWith([&](const auto& visit) {
        ScanParsedCodeList(bytes, version, set, visit);
        return FileSource::Parsed;
    });
}

// Every loader of a code list, over bytes and over the file at path that holds them.
std::vector<std::pair<std::string, Read>> EveryLoader(const std::string& bytes,
                                                      const std::string& path, CodeVersion version,
                                                      CharacterSet set)
{
    const auto listed = [](const std::function<CodeList()>& load) {
        return ReadWith([&](const auto& visit) {
            const CodeList list = load();
            for (const CodedChar& c : list.Chars())
                visit(c);
            return list.Source();
        });
    };
    return {
        {"ScanCodeList",
         ReadWith([&](const auto& visit) { return ScanCodeList(bytes, version, set, visit); })},
        {"ScanCodeFile",
         ReadWith([&](const auto& visit) { return ScanCodeFile(path, version, set, visit); })},
        {"ParseCodeList", listed([&] { return ParseCodeList(bytes, version, set); })},
        {"LoadCodeList", listed([&] { return LoadCodeList(path, version, set); })},
    };
}

TEST(PreparedDetails, AreTheShippedFileAndItsParseInEveryVersionAndSet)
{
    const std::string bytes = ReadShippedDetails(PELVORO_DETAILS);
    EXPECT_TRUE(KnownDetailsBytes() == bytes)
        << "the build prepared another file than " << PELVORO_DETAILS;
    for (const CodeVersion version : Versions)
        for (const CharacterSet set : Sets) {
            const Read parsed = Parsed(bytes, version, set);
            ASSERT_EQ(parsed.error, "") << ModeName(version, set);
            ASSERT_FALSE(parsed.rows.empty()) << ModeName(version, set);
            for (const auto& [loader, read] : EveryLoader(bytes, PELVORO_DETAILS, version, set)) {
                const std::string where = loader + ", " + ModeName(version, set);
                EXPECT_EQ(read.source, FileSource::Prepared) << where;
                EXPECT_EQ(read.rows, parsed.rows) << where;
            }
        }
}

struct Change {
    std::string name;
    std::function<std::string(const std::string&)> apply;
};

std::ostream& operator<<(std::ostream& os, const Change& c)
{
    return os << c.name;
}

class ChangedDetails : public testing::TestWithParam<Change>
{
};

TEST_P(ChangedDetails, AreParsedAndNeverTakenFromThePreparedLists)
{
    const Change& c = GetParam();
    const std::string bytes = c.apply(ReadShippedDetails(PELVORO_DETAILS));
    TempDir dir;
    const std::string path = dir.Write("characters.tsv", bytes);
    for (const CodeVersion version : Versions)
        for (const CharacterSet set : Sets) {
            const Read parsed = Parsed(bytes, version, set);
            for (const auto& [loader, read] : EveryLoader(bytes, path, version, set)) {
                const std::string where = c.name + ", " + loader + ", " + ModeName(version, set);
                EXPECT_NE(read.source, FileSource::Prepared) << where;
                EXPECT_EQ(read.error, parsed.error) << where;
                EXPECT_EQ(read.line, parsed.line) << where;
                EXPECT_EQ(read.rows, parsed.rows) << where;
            }
        }
}

// The shipped file with the byte at at made another that keeps the file valid or not.
std::string ChangeByte(std::string bytes, std::size_t at, char to)
{
    bytes[at] = to;
    return bytes;
}

std::vector<Change> Changes()
{
    std::vector<Change> changes = {
        {"a stroke count changed, still a valid file",
         [](const std::string& s) { return Replaced(s, "\tM\tM\t1\t", "\tM\tM\t2\t"); }},
        {"a letter of a definition changed, a code list as the shipped one",
         [](const std::string& s) { return Replaced(s, "one; a, an", "One; a, an"); }},
        {"the last byte changed",
         [](const std::string& s) { return ChangeByte(s, s.size() - 1, ' '); }},
        {"the first byte changed", [](const std::string& s) { return ChangeByte(s, 0, 'C'); }},
        {"the last byte cut", [](const std::string& s) { return s.substr(0, s.size() - 1); }},
        {"a blank line after the last", [](const std::string& s) { return s + "\n"; }},
        {"the file twice", [](const std::string& s) { return s + s; }},
    };
    for (const Damage& d : Damages())
        changes.push_back({d.name, d.make});
    return changes;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ChangedDetails, testing::ValuesIn(Changes()),
                         SentenceName<Change>);

} // namespace
} // namespace pelvoro

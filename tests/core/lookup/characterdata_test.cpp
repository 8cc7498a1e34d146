// SPDX-License-Identifier: MIT
// The one owner of a process's data: each file is read once, from the place decided when it is
// opened, of the kinds it takes; every question that needs the details file meets the same
// bytes, or the same failure, reported once.
#include "core/lookup/characterdata.h"

#include "support/detailsfixture.h"
#include "support/fifo.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

using test::Line;

// 倉 OIAR, 明 AB
const std::string Table = Line("\xAD\xDC", 10, "OIAR") + Line("\xA9\xFA", 8, "AB");
const std::string Details = test::Header + test::Cang + "\n" + test::Ge + "\n";

struct Reports {
    std::vector<std::string> said;
    CharacterData::FailureReport Report()
    {
        return [this](DataFile file, const std::string& path, const LoadError& error) {
            said.push_back(std::string(file == DataFile::Table ? "table " : "details ") +
                           std::filesystem::path(path).filename().string() + ": " + error.what());
        };
    }
};

// Each reader of the details file under a FIFO.
struct FifoCase {
    const char* name;
    FileKinds kinds;
    bool answers; // the details are read through the FIFO; else refused at once
};

std::ostream& operator<<(std::ostream& os, const FifoCase& c)
{
    return os << c.name;
}

const FifoCase fifoCases[] = {
    {"regular_files_only_refuse_a_fifo_at_once", FileKinds::RegularOnly, false},
    {"any_file_reads_a_fifo", FileKinds::Any, true},
};

class DetailsThroughAFifo : public testing::TestWithParam<FifoCase>
{
};

// Every question that reads the details file: what it gives, read through a FIFO that a
// writer fills when someone opens it, or refused without waiting for one.
TEST_P(DetailsThroughAFifo, AnswersOrIsRefusedOnce)
{
    const FifoCase& c = GetParam();
    test::TempDir folder;
    const std::string table = folder.Write(DefaultTableName, Table);
    const test::ReleasedFifo fifo((folder.Path() / DefaultDetailsName).string(), Details);
    ASSERT_TRUE(fifo.Made());
    Reports reports;
    const auto data =
        std::make_unique<CharacterData>(DataFiles{table, fifo.Path(), c.kinds}, reports.Report());
    const std::vector<std::pair<const char*, std::function<bool()>>> questions = {
        {"Details", [&] { return data->Details() != nullptr; }},
        {"DetailsOf", [&] { return data->DetailsOf(U'嘅') != nullptr; }},
        {"InSet", [&] { return data->InSet(U'嘅', CharacterSet::Hkscs); }},
        {"FirstCode",
         [&] { return data->FirstCode(U'嘅', CodeVersion::Cangjie5).View() == "RAIU"; }},
        {"List",
         [&] {
             try {
                 return data->List(CodeVersion::Cangjie5, CharacterSet::Hkscs).Chars().size() == 2;
             } catch (const LoadError&) {
                 return false;
             }
         }},
    };
    for (const auto& [name, asks] : questions)
        EXPECT_EQ(asks(), c.answers) << name;
    EXPECT_EQ(reports.said,
              c.answers ? std::vector<std::string>{}
                        : std::vector<std::string>{"details " + std::string(DefaultDetailsName) +
                                                   ": Not a regular file"});
    // The table's own code needs no details file.
    EXPECT_EQ(data->FirstCode(U'倉', CodeVersion::Cangjie3).View(), "OIAR");
}

INSTANTIATE_TEST_SUITE_P(Kinds, DetailsThroughAFifo, testing::ValuesIn(fifoCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TableThroughAFifo : public testing::TestWithParam<FifoCase>
{
};

TEST_P(TableThroughAFifo, IsReadOrRefusedAtOnce)
{
    const FifoCase& c = GetParam();
    test::TempDir folder;
    const test::ReleasedFifo fifo((folder.Path() / DefaultTableName).string(), Table);
    ASSERT_TRUE(fifo.Made());
    CharacterData data(DataFiles{fifo.Path(), {}, c.kinds});
    if (c.answers) {
        EXPECT_NO_THROW(data.LoadTable());
        EXPECT_EQ(data.Table().CJcount, 2);
        return;
    }
    try {
        data.LoadTable();
        ADD_FAILURE() << "a FIFO was read as a table";
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), "Not a regular file");
    }
    EXPECT_EQ(data.Table().CJcount, 0);
    ASSERT_NE(data.TableFailure(), nullptr);
    EXPECT_STREQ(data.TableFailure()->what(), "Not a regular file");
    EXPECT_NO_THROW(data.LoadTable()) << "the table is read once";
}

INSTANTIATE_TEST_SUITE_P(Kinds, TableThroughAFifo, testing::ValuesIn(fifoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The details file is read once: what the file holds later changes nothing of the run, and a
// file that breaks later is no failure. The shipped file's bytes are the same check.
TEST(CharacterDataReads, TheDetailsFileOnce)
{
    for (const bool shipped : {false, true}) {
        test::TempDir folder;
        const std::string table = folder.Write(DefaultTableName, Table);
        const std::string path = shipped ? (folder.Path() / DefaultDetailsName).string()
                                         : folder.Write(DefaultDetailsName, Details);
        if (shipped)
            std::filesystem::copy_file(PELVORO_DETAILS, path);
        Reports reports;
        CharacterData data(DataFiles{table, path}, reports.Report());
        const std::size_t hongKong =
            data.List(CodeVersion::Cangjie3, CharacterSet::Hkscs).Chars().size();
        std::filesystem::remove(path);
        folder.Write(DefaultDetailsName, "not a details file\n");
        for (const CodeVersion version : {CodeVersion::Cangjie3, CodeVersion::Cangjie5})
            for (const CharacterSet set : {CharacterSet::Big5, CharacterSet::Hkscs})
                EXPECT_FALSE(data.List(version, set).Chars().empty()) << "shipped " << shipped;
        EXPECT_EQ(data.List(CodeVersion::Cangjie5, CharacterSet::Hkscs).Chars().size(), hongKong);
        ASSERT_NE(data.Details(), nullptr) << "shipped " << shipped;
        EXPECT_EQ(data.Details()->Records().size(), hongKong);
        EXPECT_NE(data.DetailsOf(U'嘅'), nullptr);
        EXPECT_EQ(reports.said, std::vector<std::string>{});
    }
}

// Opened again, the data forgets what it read and reads the new files.
TEST(CharacterDataReads, AfreshOnceOpenedAgain)
{
    test::TempDir folder;
    const std::string table = folder.Write(DefaultTableName, Table);
    const std::string details = folder.Write(DefaultDetailsName, Details);
    Reports reports;
    CharacterData data(DataFiles{table, (folder.Path() / "absent.tsv").string()}, reports.Report());
    data.LoadTable();
    EXPECT_EQ(data.Details(), nullptr);
    EXPECT_EQ(reports.said.size(), 1u);
    data.Open(DataFiles{table, details}, reports.Report());
    EXPECT_FALSE(data.TableRead());
    EXPECT_EQ(data.Table().CJcount, 0);
    EXPECT_EQ(data.DetailsFailure(), nullptr);
    EXPECT_NE(data.Details(), nullptr);
    EXPECT_EQ(data.ReadTable().CJcount, 2);
    EXPECT_EQ(data.Entries(U'明').size(), 1u);
}

} // namespace
} // namespace pelvoro

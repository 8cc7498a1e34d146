// SPDX-License-Identifier: MIT
// The modes take the shipped details file from the code lists the build prepared, and LoadDetails
// from the records it prepared, which must be its plain parse in every version and set, and for
// every character; any other bytes, however close, go through the parse, with its messages.
#include "core/details/codelist.h"
#include "core/details/details.h"
#include "core/details/knowndetails.h"
#include "core/files/loaderror.h"

#include "support/casename.h"
#include "support/detailsdamagefixture.h"
#include "support/detailsreference.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace pelvoro
{
namespace
{

using namespace test;

// Holds the details file's prepared code lists and records against the parse of the same bytes.
// For code lists, ReadWith turns a loader's visits or its LoadError into a Read, EveryLoader runs
// the loaders over one input, and Parsed gives the expected side. For whole records, LoadThrough
// loads from a file or a pipe and Difference names the first field that disagrees. The shipped
// bytes must report Prepared as their source; each edit from Changes must not, and must still give
// the parse's rows, records or error.
constexpr CodeVersion Versions[] = {CodeVersion::Cangjie3, CodeVersion::Cangjie5};
constexpr CharacterSet Sets[] = {CharacterSet::Big5, CharacterSet::Hkscs};

std::string ModeName(CodeVersion version, CharacterSet set)
{
    // Each choice has two outcomes, enough for Versions and Sets as they stand. A third version
    // added there would be labelled Cangjie 5, and a third set HKSCS.
    return std::string(version == CodeVersion::Cangjie3 ? "Cangjie 3" : "Cangjie 5") +
           (set == CharacterSet::Big5 ? ", Big5" : ", HKSCS");
}

// What a loader gave: the rows of its list, or the error and its line; and where they came from.
struct Read {
    std::vector<reference::CodedRow> rows;
    std::string error;
    std::int32_t line = 0;
    // Stays empty when the loader throws, and an empty optional differs from Prepared, so the
    // checks with EXPECT_NE also hold for a load that fails.
    std::optional<FileSource> source;
};

// The scan argument calls the visitor once for each character and returns the source. Rows are
// made only after the scan ends, so a loader that throws halfway leaves them empty, whatever it
// visited before. Only LoadError becomes a result; another exception leaves the function and fails
// the test.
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
        // The copied characters still refer to the loader's own codes, which need not last beyond
        // the visit, so each is pointed at the copy kept here. The two vectors grow together in
        // the visitor, which makes index i the same character in both.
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
    // ScanParsedCodeList is not asked for a source, so the adapter supplies Parsed itself. If the
    // scan throws, that return is not reached and the source stays empty.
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
    // Gives the loaders that return a whole CodeList the shape of a scan. The list lives until the
    // last visit is over, and ReadWith has copied the codes by then.
    const auto listed = [](const std::function<CodeList()>& load) {
        return ReadWith([&](const auto& visit) {
            const CodeList list = load();
            for (const CodedChar& c : list.Chars())
                visit(c);
            return list.Source();
        });
    };
    // All four loads run while this list is built. One that fails does not stop the others, since
    // ReadWith stores its error.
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
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files in full on a mismatch.
    EXPECT_TRUE(KnownDetailsBytes() == bytes)
        << "the build prepared another file than " << PELVORO_DETAILS;
    for (const CodeVersion version : Versions)
        for (const CharacterSet set : Sets) {
            const Read parsed = Parsed(bytes, version, set);
            // Without these two checks, a file that no loader can read would pass below, with
            // empty rows equal on both sides.
            ASSERT_EQ(parsed.error, "") << ModeName(version, set);
            ASSERT_FALSE(parsed.rows.empty()) << ModeName(version, set);
            for (const auto& [loader, read] : EveryLoader(bytes, PELVORO_DETAILS, version, set)) {
                const std::string where = loader + ", " + ModeName(version, set);
                EXPECT_EQ(read.source, FileSource::Prepared) << where;
                EXPECT_EQ(read.rows, parsed.rows) << where;
            }
        }
}

// The first field in which two records differ, or empty.
std::string Difference(const CharDetails& a, const CharDetails& b)
{
    // Copies the codes out as strings, so the lists are compared by their text, order and number,
    // and not by where they are stored.
    const auto codes = [](std::span<const CodeText> list) {
        std::vector<std::string> out;
        for (const CodeText& code : list)
            out.emplace_back(code.View());
        return out;
    };
    // The order of this table decides which name is reported: records that differ in both Big5 and
    // grade give "Big5".
    const std::pair<const char*, bool> fields[] = {
        {"code point", a.CodePoint == b.CodePoint},
        {"Big5", a.Big5 == b.Big5},
        {"HKSCS", a.Hkscs == b.Hkscs},
        {"strokes", a.Strokes == b.Strokes},
        {"grade", a.Grade == b.Grade},
        {"character", a.Character == b.Character},
        {"Cangjie 3", codes(a.Cangjie3) == codes(b.Cangjie3)},
        {"Cangjie 5", codes(a.Cangjie5) == codes(b.Cangjie5)},
        {"Jyutping", a.Jyutping == b.Jyutping},
        {"Mandarin", a.Mandarin == b.Mandarin},
        {"definition", a.Definition == b.Definition},
    };
    for (const auto& [name, same] : fields)
        if (!same)
            return name;
    return {};
}

// The shipped file loaded, through a pipe when pipe is set (a writer thread feeds it).
DetailsTable LoadThrough(bool pipe, const std::string& bytes, const TempDir& dir,
                         const std::string& file)
{
    if (!pipe)
        return LoadDetails(file);
    const std::string fifo = (dir.Path() / "fifo").string();
    // mkfifo fails if the path exists, and tests call this more than once with the same directory.
    // Removing a path that is not there is no error.
    std::filesystem::remove(fifo);
    if (::mkfifo(fifo.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo: " + std::string(std::strerror(errno)));
    // Opening a pipe for writing waits for a reader, and a pipe holds only a limited amount, so
    // writing and loading on one thread would block for good. Callers ignore SIGPIPE first: if the
    // load stops reading early, the write then fails instead of ending the process.
    std::thread writer([&] {
        if (std::FILE* out = std::fopen(fifo.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
    });
    // The writer has to be joined on both ways out. Destroying a thread that is still joinable
    // ends the program, and this one uses fifo and bytes by reference. A load error is therefore
    // passed on only after the join.
    try {
        DetailsTable table = LoadDetails(fifo);
        writer.join();
        return table;
    } catch (...) {
        writer.join();
        throw;
    }
}

// Every record that LoadDetails prepares is the plain parse's, field by field, and the plain
// reading's, whether a lookup makes it alone or the records are all asked for at once; a code
// point that the file lacks has none.
TEST(PreparedDetails, RecordsAreTheParseOfEveryCharacter)
{
    std::signal(SIGPIPE, SIG_IGN);
    const std::string bytes = ReadShippedDetails(PELVORO_DETAILS);
    const DetailsTable parsed = ParseDetails(bytes);
    ASSERT_EQ(parsed.Source(), FileSource::Parsed);
    const std::span<const CharDetails> want = parsed.Records();
    const reference::Details plain = reference::ReadDetails(bytes);
    // A third reading, by the reference code, joins the comparison. Equal counts let one index
    // serve both want and plain.records.
    ASSERT_EQ(plain.records.size(), want.size());
    TempDir dir;
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "through a pipe" : "from the file");
        // One at a time, as lookups make them.
        const DetailsTable byLookup = LoadThrough(pipe, bytes, dir, PELVORO_DETAILS);
        ASSERT_EQ(byLookup.Source(), FileSource::Prepared);
        // Keeps the address that each lookup gave, to show further down that asking for all
        // records neither moves nor remakes them.
        std::vector<const CharDetails*> found;
        for (std::size_t i = 0; i < want.size(); ++i) {
            const CharDetails* got = byLookup.Find(want[i].CodePoint);
            ASSERT_NE(got, nullptr) << "line " << i + 2;
            EXPECT_EQ(Difference(*got, want[i]), "") << "line " << i + 2;
            EXPECT_TRUE(reference::SameRecord(*got, plain.records[i])) << "line " << i + 2;
            found.push_back(got);
        }
        const std::span<const CharDetails> records = byLookup.Records();
        ASSERT_EQ(records.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(&records[i], found[i]) << "line " << i + 2 << " moved";
        // All at once, then looked up.
        const DetailsTable whole = LoadThrough(pipe, bytes, dir, PELVORO_DETAILS);
        // The opposite order on a fresh table: Records comes first, and each later Find must
        // return an address inside that span, not a second copy of the record.
        const std::span<const CharDetails> all = whole.Records();
        ASSERT_EQ(all.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(Difference(all[i], want[i]), "") << "line " << i + 2;
            EXPECT_EQ(whole.Find(want[i].CodePoint), &all[i]) << "line " << i + 2;
        }
    }
    const DetailsTable loaded = LoadDetails(PELVORO_DETAILS);
    std::size_t disagree = 0;
    // The end is 0x110000, one past the last Unicode code point 0x10FFFF, so a value out of range
    // is looked up too. Disagreements are counted, since a check at each step could print over a
    // million failures.
    for (char32_t c = 0; c <= 0x110000; ++c)
        disagree += (loaded.Find(c) == nullptr) != (parsed.Find(c) == nullptr) ? 1 : 0;
    EXPECT_EQ(disagree, 0u) << "code points that one of them has a record for";
}

struct Change {
    std::string name;
    std::function<std::string(const std::string&)> apply;
};

// Lets googletest show a failing parameter by its name.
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
            // The expected side is the parse of the changed bytes, whether that gives rows or an
            // error, so a change need not say which of the two it causes.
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

// What a load of details gave: its records or its error and line.
struct Loaded {
    std::vector<std::string> records; // each record's differences from the parse's, by line
    std::size_t count = 0;
    std::string error;
    std::int32_t line = 0;
    std::optional<FileSource> source;
};

TEST_P(ChangedDetails, LoadThroughTheParseWithItsRecordsOrItsMessage)
{
    std::signal(SIGPIPE, SIG_IGN);
    const Change& c = GetParam();
    const std::string bytes = c.apply(ReadShippedDetails(PELVORO_DETAILS));
    TempDir dir;
    const std::string path = dir.Write("characters.tsv", bytes);
    // Declared outside the try block so that the records last for the comparisons below. It stays
    // empty if the parse fails, and the loop there tests for that.
    std::optional<DetailsTable> parsed;
    Loaded want;
    try {
        parsed = ParseDetails(bytes);
        want.count = parsed->Records().size();
    } catch (const LoadError& e) {
        want.error = e.what();
        want.line = e.Line();
    }
    for (const bool pipe : {false, true}) {
        const std::string where = c.name + (pipe ? ", through a pipe" : ", from the file");
        Loaded got;
        try {
            const DetailsTable table = LoadThrough(pipe, bytes, dir, path);
            got.source = table.Source();
            got.count = table.Records().size();
            // Does nothing if the parse failed, and stops at the shorter count so that neither
            // span is read past its end. A difference in length is reported by the check of count.
            for (std::size_t i = 0; parsed && i < std::min(got.count, want.count); ++i)
                if (const std::string d = Difference(table.Records()[i], parsed->Records()[i]);
                    !d.empty())
                    got.records.push_back("line " + std::to_string(i + 2) + ": " + d);
        } catch (const LoadError& e) {
            got.error = e.what();
            got.line = e.Line();
        }
        EXPECT_NE(got.source, FileSource::Prepared) << where;
        EXPECT_EQ(got.error, want.error) << where;
        EXPECT_EQ(got.line, want.line) << where;
        EXPECT_EQ(got.count, want.count) << where;
        // Comparing with an empty vector, instead of testing for emptiness, makes a failure print
        // the lines and fields collected in records.
        EXPECT_EQ(got.records, std::vector<std::string>{}) << where;
    }
}

// The shipped file with the byte at at made another that keeps the file valid or not.
std::string ChangeByte(std::string bytes, std::size_t at, char to)
{
    // The index is not checked, so at must be below the size; the callers pass 0 and size() - 1.
    bytes[at] = to;
    return bytes;
}

std::vector<Change> Changes()
{
    // The first four edits keep the file's length, so size alone cannot tell them from the shipped
    // file. The next two are one byte shorter and one byte longer, and the last doubles it.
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
    // The damaged files of the shared fixture go through the same two tests.
    for (const Damage& d : Damages())
        changes.push_back({d.name, d.make});
    return changes;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ChangedDetails, testing::ValuesIn(Changes()),
                         SentenceName<Change>);

} // namespace
} // namespace pelvoro

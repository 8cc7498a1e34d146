// SPDX-License-Identifier: MIT
// The shipped table loads from the entries the build prepared, which must be its parse; any
// other bytes, however close, go through the parse.
#include "core/table/codepage.h"
#include "core/table/codetable.h"
#include "core/table/knowntable.h"

#include "support/casename.h"
#include "support/codepagereference.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace pelvoro
{
namespace
{

using test::TempDir;

// Checks that the shipped code table loads from prepared entries equal to its parse, and that
// changed bytes are parsed. Parse and Load each fill a new table and keep any LoadError as text,
// so ExpectSameEntries can compare failed loads as well as good ones. PreparedUtf8 is checked
// against the reference conversion for each pair of bytes, with the parsed table telling which
// pairs should have an answer. The edits at the end run through one parameterised test.
std::string ShippedBytes()
{
    std::ifstream in(PELVORO_TABLE, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The entries and the error message (empty for none) of a load.
struct Loaded {
    // Held by pointer, so returning a Loaded moves the pointer and does not copy the table.
    std::unique_ptr<TCodeTable> table = std::make_unique<TCodeTable>();
    std::string error;
    std::optional<TableSource> source;
};

Loaded Parse(const std::string& bytes)
{
    Loaded parsed;
    try {
        ParseCodeTable(*parsed.table, bytes);
    } catch (const LoadError& e) {
        parsed.error = e.what();
    }
    return parsed;
}

Loaded Load(const std::string& path)
{
    Loaded loaded;
    try {
        loaded.source = LoadCodeTable(*loaded.table, path);
    } catch (const LoadError& e) {
        loaded.error = e.what();
    }
    return loaded;
}

// Every entry byte for byte, as the search reads them.
void ExpectSameEntries(const Loaded& a, const Loaded& b, const std::string& name)
{
    // Entries are compared even when both loads failed with the same message, so the two ways must
    // also leave the same partial table behind.
    ASSERT_EQ(a.error, b.error) << name;
    ASSERT_EQ(a.table->CJcount, b.table->CJcount) << name;
    // Entries count from 1, so CJcount itself is the last index. memcmp covers the whole entry,
    // including bytes that a comparison by field would pass over.
    for (std::int32_t k = 1; k <= a.table->CJcount; ++k)
        ASSERT_EQ(std::memcmp(&a.table->Raw[k], &b.table->Raw[k], sizeof(TCodeEntry)), 0)
            << name << ": entry " << k;
}

TEST(PreparedTable, IsTheShippedFileAndItsParse)
{
    const std::string bytes = ShippedBytes();
    ASSERT_FALSE(bytes.empty()) << PELVORO_TABLE;
    EXPECT_TRUE(KnownTableBytes() == bytes)
        << "the build prepared another file than " << PELVORO_TABLE;
    const Loaded parsed = Parse(bytes);
    ASSERT_EQ(parsed.error, "");
    const Loaded loaded = Load(PELVORO_TABLE);
    EXPECT_EQ(loaded.source, TableSource::Prepared);
    ExpectSameEntries(loaded, parsed, "the shipped table");
}

TEST(PreparedUtf8, IsTheCodePagesConversionOfEveryTableCharacterAndOfNoOther)
{
    const Loaded parsed = Parse(ShippedBytes());
    ASSERT_EQ(parsed.error, "");
    // One flag for each pair of bytes, at lead * 256 + trail: A4 40 is 164 * 256 + 64 = 42048. The
    // casts below matter because a plain char may be signed, and A4 would then give a negative
    // index.
    std::string inTable(256 * 256, '\0');
    for (std::int32_t k = 1; k <= parsed.table->CJcount; ++k) {
        const std::string_view c = parsed.table->Raw[k].Character.View();
        ASSERT_EQ(c.size(), 2u) << "entry " << k;
        inTable[static_cast<unsigned char>(c[0]) * 256 + static_cast<unsigned char>(c[1])] = 1;
    }
    for (int lead = 0; lead < 256; ++lead)
        for (int trail = 0; trail < 256; ++trail) {
            const std::string c{static_cast<char>(lead), static_cast<char>(trail)};
            const std::string_view prepared = PreparedUtf8(c[0], c[1]);
            const std::string where = "character " + std::to_string(lead * 256 + trail);
            if (!inTable[static_cast<std::size_t>(lead * 256 + trail)]) {
                // A pair outside the table must give an empty text, even where the code page
                // itself has a character for it.
                EXPECT_EQ(prepared, "") << where << " is not in the table";
                continue;
            }
            const std::optional<std::string> expected = reference::CodePageToUtf8(c);
            ASSERT_TRUE(expected.has_value()) << where;
            EXPECT_EQ(prepared, *expected) << where;
            // A text of table characters, and one cut in its last character, as shown.
            EXPECT_EQ(AnsiToUtf8(c + c), *expected + *expected) << where;
            // The lone A4 is a lead byte with no trail byte, and must come out as EF BF BD, the
            // UTF-8 form of U+FFFD.
            EXPECT_EQ(AnsiToUtf8(c + "\xA4"), *expected + "\xEF\xBF\xBD") << where;
        }
}

struct Change {
    const char* name;
    std::function<std::string(std::string)> apply;
};

// googletest finds this by the parameter's type and prints the name.
void PrintTo(const Change& c, std::ostream* os)
{
    *os << c.name;
}

class ChangedTable : public testing::TestWithParam<Change>
{
};

TEST_P(ChangedTable, IsParsedAndNeverTakenFromThePreparedEntries)
{
    const Change& c = GetParam();
    const std::string bytes = c.apply(ShippedBytes());
    TempDir dir;
    const Loaded loaded = Load(dir.Write("t.txt", bytes));
    EXPECT_NE(loaded.source, TableSource::Prepared) << c.name;
    ExpectSameEntries(loaded, Parse(bytes), c.name);
}

std::string ChangeByte(std::string bytes, std::size_t at)
{
    // Picks a letter other than the one present, so the byte changes whatever it was.
    bytes[at] = bytes[at] == 'A' ? 'B' : 'A';
    return bytes;
}

// A Ctrl-Z in place of the line end before the last line.
std::string EndBeforeLastLine(std::string bytes)
{
    // Starting at size() - 2 skips the line feed that ends the file, so the search finds the one
    // before the last line. In "a\r\nb\r\n", of 6 bytes, it starts at 4, finds 2 and gives 3, the
    // place of b. The end byte is inserted there and nothing is removed, so the result is one byte
    // longer.
    const std::size_t lastLine = bytes.rfind('\n', bytes.size() - 2) + 1;
    return bytes.substr(0, lastLine) + '\x1a' + bytes.substr(lastLine);
}

// The loader reads 16 KiB at a time: changes on either side of a piece's end.
constexpr std::size_t Piece = 16 * 1024;

// Offsets follow the layout of a line: two bytes of character, then the stroke digit at 2. The
// last line ends in CR LF, so size() - 3 is its last code letter.
INSTANTIATE_TEST_SUITE_P(
    Shipped, ChangedTable,
    testing::Values(
        Change{"the first byte changed", [](std::string b) { return ChangeByte(b, 0); }},
        Change{"a stroke digit changed", [](std::string b) { return ChangeByte(b, 2); }},
        Change{"the last byte of the first piece changed",
               [](std::string b) { return ChangeByte(b, Piece - 1); }},
        Change{"the first byte of the second piece changed",
               [](std::string b) { return ChangeByte(b, Piece); }},
        Change{"the last code letter changed",
               [](std::string b) { return ChangeByte(b, b.size() - 3); }},
        Change{"a byte in the middle made an x",
               [](std::string b) {
                   // Rounds the middle down to an even index: a size of 22 gives 11 - 1 = 10.
                   b[b.size() / 2 - b.size() / 2 % 2] = 'x';
                   return b;
               }},
        Change{"the last byte cut", [](std::string b) { return b.substr(0, b.size() - 1); }},
        Change{"cut to one piece", [](std::string b) { return b.substr(0, Piece); }},
        Change{"cut to half", [](std::string b) { return b.substr(0, b.size() / 2); }},
        Change{"empty", [](std::string) { return std::string(); }},
        Change{"an extra line",
               [](std::string b) {
                   // The literal is in two parts because a hex escape takes in every hex digit
                   // after it, and \x40 followed by 1 would be read as \x401.
                   return b + "\xA4\x40"
                              "1 A\r\n";
               }},
        Change{"an end byte after the table", [](std::string b) { return b + '\x1a'; }},
        Change{"an end byte before the last line", EndBeforeLastLine},
        Change{"an end byte at the start", [](std::string b) { return '\x1a' + b; }},
        Change{"the table twice, more lines than it takes", [](std::string b) { return b + b; }}),
    test::SentenceName<Change>);

} // namespace
} // namespace pelvoro

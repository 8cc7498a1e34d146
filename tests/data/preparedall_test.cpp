// SPDX-License-Identifier: MIT
// The lists and records the build prepared from the shipped file of every character, against
// the plain parse of the same bytes; and a changed file, of the same size, parsed.
#include "core/details/allcharacters.h"
#include "core/files/filehash.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include <unistd.h>

namespace pelvoro
{
namespace
{

// Checks that AllCharacters::Read, given the shipped path, agrees with AllCharacters::Parse, given
// the same file's bytes. Shipped() builds one object of each kind and the first three tests share
// that pair, comparing the sources, the code lists and the records, with the parse as the expected
// side. The last test uses the shipped bytes alone: it edits one letter, writes the result to a
// temporary file and expects Read to take the parse instead.
std::string ShippedBytes()
{
    std::ifstream in(PELVORO_ALL, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Loaded {
    AllCharacters prepared = AllCharacters::Read(PELVORO_ALL);
    AllCharacters parsed = AllCharacters::Parse(ShippedBytes());
};

const Loaded& Shipped()
{
    // Built on the first call and kept until the program ends, so the tests can run in any order
    // or alone, and pointers from Find stay valid between them. If loading throws, the next call
    // tries again.
    static const Loaded loaded;
    return loaded;
}

TEST(PreparedAllCharacters, TheShippedFileIsRecognised)
{
    EXPECT_EQ(Shipped().prepared.Source(), FileSource::Prepared);
    EXPECT_EQ(Shipped().parsed.Source(), FileSource::Parsed);
    // Ties the size, hash and record count stored by the build to the file on disk, so data
    // prepared from another file shows up here.
    const PreparedAllData known = KnownAllCharacters();
    EXPECT_EQ(known.KnownSize, ShippedBytes().size());
    EXPECT_EQ(known.KnownHash, ContentHash(ShippedBytes()));
    EXPECT_EQ(known.Chars.size(), Shipped().parsed.Records().size());
}

// Every list of every version and choice of set: the same characters, places, strokes and
// codes, through both ways of reading it.
TEST(PreparedAllCharacters, ListsAreTheParsesOfEveryChoice)
{
    for (const CodeVersion version : {CodeVersion::Cangjie3, CodeVersion::Cangjie5})
        for (const CharacterSet set : {CharacterSet::Big5, CharacterSet::Hkscs, CharacterSet::All})
            for (const bool punctuation : {false, true}) {
                const CodeList a = Shipped().prepared.List(version, set, punctuation);
                const CodeList b = Shipped().parsed.List(version, set, punctuation);
                std::vector<CodedChar> visited;
                Shipped().prepared.ForEachChar(version, set, punctuation,
                                               [&](const CodedChar& c) { visited.push_back(c); });
                // Both sizes are settled first because the loop counts over b and uses the same i
                // for a and visited; a shorter one would be read past its end.
                ASSERT_EQ(a.Chars().size(), b.Chars().size());
                ASSERT_EQ(visited.size(), b.Chars().size());
                for (std::size_t i = 0; i < b.Chars().size(); ++i)
                    for (const CodedChar* c :
                         std::initializer_list<const CodedChar*>{&a.Chars()[i], &visited[i]}) {
                        const CodedChar& want = b.Chars()[i];
                        ASSERT_EQ(c->Index, want.Index);
                        ASSERT_EQ(c->Character, want.Character) << want.Index;
                        ASSERT_EQ(c->Strokes, want.Strokes) << want.Index;
                        // With both ends given, std::equal also compares the lengths, so a missing
                        // or extra code is a mismatch.
                        ASSERT_TRUE(std::equal(c->Codes.begin(), c->Codes.end(), want.Codes.begin(),
                                               want.Codes.end()))
                            << want.Index;
                    }
            }
}

// Every record found through the prepared file is the parse's.
TEST(PreparedAllCharacters, RecordsAreTheParseOfEveryCharacter)
{
    for (const AllCharRecord& want : Shipped().parsed.Records()) {
        const AllCharRecord* r = Shipped().prepared.Find(want.Details.CodePoint);
        // C++20 has no stream output for char32_t, so the failure message needs a plain integer.
        const auto cp = static_cast<std::uint32_t>(want.Details.CodePoint);
        ASSERT_NE(r, nullptr) << cp;
        const CharDetails& d = r->Details;
        const CharDetails& w = want.Details;
        ASSERT_TRUE(d.Character == w.Character && d.Big5 == w.Big5 && d.Hkscs == w.Hkscs &&
                    d.Strokes == w.Strokes && d.Grade == w.Grade && d.Jyutping == w.Jyutping &&
                    d.Mandarin == w.Mandarin && d.Definition == w.Definition &&
                    std::equal(d.Cangjie3.begin(), d.Cangjie3.end(), w.Cangjie3.begin(),
                               w.Cangjie3.end()) &&
                    std::equal(d.Cangjie5.begin(), d.Cangjie5.end(), w.Cangjie5.begin(),
                               w.Cangjie5.end()) &&
                    r->Flags == want.Flags && r->Block == want.Block &&
                    r->ShortCode == want.ShortCode)
            << cp;
    }
    EXPECT_EQ(Shipped().prepared.Find(U'\U0001F600'), nullptr);
}

// A file of the shipped size with one code changed is parsed, and answers its own code.
TEST(PreparedAllCharacters, AChangedFileOfTheSameSizeIsParsed)
{
    std::string bytes = ShippedBytes();
    const std::string line = "U+20BB7\t\t0\tGR\t";
    const std::size_t at = bytes.find(line);
    ASSERT_NE(at, std::string::npos);
    // The pattern is 14 characters long and ends in G, R and a tab, so at + 12 is the R.
    // Overwriting it keeps the file's size.
    bytes[at + line.size() - 2] = 'S'; // 𠮷's GR becomes GS in Cangjie 3
    // The process id keeps test processes running side by side from sharing a file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("pelvoro-preparedall-" + std::to_string(::getpid()) + ".tsv");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Read opens it.
    std::ofstream(path, std::ios::binary) << bytes;
    for (const bool map : {false, true}) {
        const AllCharacters changed = AllCharacters::Read(path.string(), FileKinds::Any, map);
        EXPECT_EQ(changed.Source(), FileSource::Parsed);
        const AllCharRecord* r = changed.Find(U'\U00020BB7');
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Details.Cangjie3.front().View(), "GS");
    }
    std::filesystem::remove(path);
}

} // namespace
} // namespace pelvoro

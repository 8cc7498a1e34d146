// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/codeset.h"
#include "core/details/codelist.h"
#include "core/details/details.h"
#include "core/files/filebytes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoro
{

/// Its first line: the details file's columns, then its own.
inline constexpr std::string_view AllCharactersHeader =
    "character\tcodepoint\tbig5\thkscs\tcangjie3\tcangjie5\tstrokes\tjyutping\tmandarin\t"
    "definition\tgrade\tflags\tblock\tshortcode";
/// A file of every character larger than this is refused.
inline constexpr std::size_t MaxAllCharactersBytes = std::size_t{64} << 20;

/// libcangjie's flags of a character, one bit each, in the order the file lists them.
namespace CharFlag
{
inline constexpr std::uint16_t Big5 = 1 << 0;
inline constexpr std::uint16_t Hkscs = 1 << 1;
inline constexpr std::uint16_t Punctuation = 1 << 2;
inline constexpr std::uint16_t Chinese = 1 << 3;
inline constexpr std::uint16_t Zhuyin = 1 << 4;
inline constexpr std::uint16_t Kanji = 1 << 5;
inline constexpr std::uint16_t Katakana = 1 << 6;
inline constexpr std::uint16_t Hiragana = 1 << 7;
inline constexpr std::uint16_t Symbols = 1 << 8;
} // namespace CharFlag

/// What the file of every character says of one character: the details file's columns, and
/// its flags, Unicode block and short code. Views and spans point into the AllCharacters that
/// holds it.
struct AllCharRecord {
    CharDetails Details;
    std::uint16_t Flags = 0; ///< CharFlag bits
    std::string_view Block;  ///< the short name of its Unicode block
    char32_t ShortCode = 0;  ///< the one key that types it, or 0
};

/// Which character sets a character of the file of every character is in: Big5 the code
/// table's (a Big5 code in the file), Hkscs those and the HKSCS-only ones, All every Chinese
/// character; with punctuation, the punctuation marks and symbols too.
bool InCharacterSet(const AllCharRecord& r, CharacterSet set, bool punctuation);

/// The smallest choice of set that lists r, the punctuation marks and symbols with the given
/// set kept: false when none does (zhuyin and kana).
bool SmallestSetOf(const AllCharRecord& r, CharacterSet given, CharacterSet& set,
                   bool& punctuation);

// The shipped file of every character as its plain parse gives it, written by
// tools/prepare_allchars.cpp when the program is built, for a file of exactly KnownSize bytes
// whose ContentHash is KnownHash (the file is too large to embed for a byte comparison).
// The contract of these data:
// - Chars holds one entry per record, in the file's order; Line is the byte offset of its
//   line, so that the record itself is parsed from the file's bytes when it is asked for;
// - a record's codes are Count3 then Count5 entries of Codes from its Codes place;
// - Sets holds InCharacterSet of the parsed record, one bit a choice (SetBit);
// - nothing holds a pointer, so that nothing is relocated when a program starts.
// Held to the parse by data.PreparedAllCharacters.* (tests/data/preparedall_test.cpp).

/// One record of the shipped file of every character, as its lists take it.
struct PreparedAllChar {
    std::uint32_t CodePoint = 0;
    std::uint32_t Codes = 0; ///< its first code's place in the packed codes
    std::uint32_t Line = 0;  ///< the byte offset of its line
    std::uint8_t Count3 = 0;
    std::uint8_t Count5 = 0;
    std::int8_t Strokes = 0;
    std::uint8_t Sets = 0; ///< SetBit of each choice that lists it
};

/// The bit of Sets for a set, without (0 to 2) or with (3 to 5) the punctuation.
constexpr std::uint8_t SetBit(CharacterSet set, bool punctuation)
{
    return static_cast<std::uint8_t>(1u << (static_cast<unsigned>(set) + (punctuation ? 3u : 0u)));
}

/// The shipped file's prepared parse.
struct PreparedAllData {
    std::size_t KnownSize = 0;
    std::uint64_t KnownHash = 0;
    std::span<const PreparedAllChar> Chars;
    std::span<const CodeText> Codes;
};

/// The records of the file of every character, in the file's order, with a lookup by code
/// point. Empty when default-constructed. Movable; the records stay valid when it is moved.
/// A file whose bytes are the shipped file's (FileSource::Prepared) is not parsed when read:
/// its lists are the build's, and a record is parsed from its line when it is first found.
class AllCharacters
{
public:
    AllCharacters();
    ~AllCharacters();
    AllCharacters(AllCharacters&& other) noexcept;
    AllCharacters& operator=(AllCharacters&& other) noexcept;

    /// Parses the bytes of such a file (taken), checking every column of every line as
    /// data/README.md states them. Throws LoadError of kind BadLine, with the failing line (the
    /// header is line 1): on a damaged header or line, on a file of no records (line 2), and on
    /// a character listed twice (its second line).
    static AllCharacters Parse(std::unique_ptr<char[]> bytes, std::size_t size);
    /// Parse of a copy of bytes.
    static AllCharacters Parse(std::string_view bytes);
    /// Reads the file at path (opened read-only, refused unless it is of kinds) whole and
    /// parses it. Throws LoadError: NotFound, AccessDenied or Io as the details file's load
    /// does, TooManyLines for a file of more than MaxAllCharactersBytes, BadLine for a damaged
    /// line.
    /// With map, a regular file is mapped rather than copied: for a process that is done with
    /// it before the file could change.
    static AllCharacters Read(const std::string& path, FileKinds kinds = FileKinds::Any,
                              bool map = false);
    /// The records of bytes (taken) that are known to be those of prepared: none is parsed
    /// before it is found.
    static AllCharacters FromPrepared(FileBytes bytes, const PreparedAllData& prepared);

    /// Every record, of a file that was parsed (empty for a prepared one).
    std::span<const AllCharRecord> Records() const { return records_; }
    /// The record of code point c, or nullptr. Safe to use from several threads at once.
    const AllCharRecord* Find(char32_t c) const;
    FileSource Source() const { return prepared_ ? FileSource::Prepared : FileSource::Parsed; }
    /// The characters of set (with the punctuation marks and symbols under punctuation) with
    /// their codes of version, in the file's order, each at its place in the file (from 1).
    /// Points into these records and lives as long as they do.
    CodeList List(CodeVersion version, CharacterSet set, bool punctuation) const;
    /// Hands each character of List(version, set, punctuation) to visit in turn, keeping no
    /// list: its codes live during the call only.
    void ForEachChar(CodeVersion version, CharacterSet set, bool punctuation,
                     const std::function<void(const CodedChar&)>& visit) const;

private:
    // A record of a prepared file, parsed from its line when found, with its codes.
    struct Made {
        AllCharRecord Record;
        std::vector<CodeText> Codes;
    };

    FileBytes bytes_;
    std::vector<CodeText> codes_;
    std::vector<AllCharRecord> records_;
    std::vector<std::uint64_t> byCodePoint_; // code point << 32 | record index, sorted
    // For the shipped file, in place of the three above: the build's parse, and the records
    // made so far by place.
    std::optional<PreparedAllData> prepared_;
    mutable std::map<std::uint32_t, std::unique_ptr<Made>> made_;
    mutable std::unique_ptr<std::mutex> making_ = std::make_unique<std::mutex>();
};

/// The shipped file's prepared parse, as the build wrote it.
PreparedAllData KnownAllCharacters();

/// Parses one line of the file of every character (without its line end), line its number, into
/// r, appending its codes to codes (r's spans point into codes, which must not move while r is
/// used). Throws LoadError of kind BadLine naming the first bad column.
void ParseAllCharactersLine(std::string_view text, std::int32_t line, AllCharRecord& r,
                            std::vector<CodeText>& codes);

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/codeset.h"
#include "core/details/codelist.h"
#include "core/details/details.h"
#include "core/files/filebytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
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

/// The records of the file of every character, in the file's order, with a lookup by code
/// point. Empty when default-constructed. Movable; the records stay valid when it is moved.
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
    static AllCharacters Read(const std::string& path, FileKinds kinds = FileKinds::Any);

    std::span<const AllCharRecord> Records() const { return records_; }
    /// The record of code point c, or nullptr.
    const AllCharRecord* Find(char32_t c) const;
    /// The characters of set (with the punctuation marks and symbols under punctuation) with
    /// their codes of version, in the file's order, each at its place in the file (from 1).
    /// Points into these records and lives as long as they do.
    CodeList List(CodeVersion version, CharacterSet set, bool punctuation) const;

private:
    std::unique_ptr<char[]> bytes_;
    std::vector<CodeText> codes_;
    std::vector<AllCharRecord> records_;
    std::vector<std::uint64_t> byCodePoint_; // code point << 32 | record index, sorted
};

} // namespace pelvoro

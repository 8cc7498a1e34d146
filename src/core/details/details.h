// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/shortstring.h"
#include "core/details/codelist.h"
#include "core/files/datafiles.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoro
{

/// The first line of a details file: the names of its columns, tab-separated.
inline constexpr std::string_view DetailsHeader = "character\tcodepoint\tbig5\thkscs\tcangjie3\t"
                                                  "cangjie5\tstrokes\tjyutping\tmandarin\t"
                                                  "definition\tgrade";
/// A details file larger than this is refused.
inline constexpr std::size_t MaxDetailsBytes = std::size_t{64} << 20;

/// What the details file says of one character. Views and spans point into the DetailsTable
/// that holds the record, and live as long as it does. Missing values are empty or 0.
struct CharDetails {
    char32_t CodePoint = 0;
    std::optional<std::uint16_t> Big5;  ///< its Big5 code; none for an HKSCS-only character
    bool Hkscs = false;                 ///< HKSCS only: in neither Big5 nor the code table
    std::int8_t Strokes = 0;            ///< total strokes, 0 when unknown
    std::int8_t Grade = 0;              ///< Unihan's kGradeLevel, 0 for none
    std::string_view Character;         ///< the character in UTF-8
    std::span<const CodeText> Cangjie3; ///< for a table character, the table's code first
    std::span<const CodeText> Cangjie5;
    std::string_view Jyutping;   ///< Unihan's kCantonese: readings separated by blanks
    std::string_view Mandarin;   ///< Unihan's kMandarin: readings separated by blanks
    std::string_view Definition; ///< Unihan's kDefinition, as it stands
};

/// The items of a blank-separated list (Jyutping, Mandarin), in order.
std::vector<std::string_view> SplitList(std::string_view list);

class PreparedRecords;

/// The records of a details file, in the file's order, with a lookup by code point. Empty
/// when default-constructed. Movable; the records stay valid when the table is moved.
class DetailsTable
{
public:
    DetailsTable();
    ~DetailsTable();
    DetailsTable(DetailsTable&& other) noexcept;
    DetailsTable& operator=(DetailsTable&& other) noexcept;

    /// Every record in the file's order: the code table's characters in its order, then the
    /// HKSCS-only characters.
    std::span<const CharDetails> Records() const;
    /// The record of code point c, or nullptr when the file has none.
    const CharDetails* Find(char32_t c) const;
    /// Whether the records are the shipped file's, prepared when the program was built, or
    /// parsed from the file's lines.
    FileSource Source() const;

private:
    friend DetailsTable ParseDetailsBuffer(std::unique_ptr<char[]> bytes, std::size_t size);
    friend DetailsTable LoadDetails(const std::string& path, FileKinds kinds);
    friend DetailsTable PreparedDetails();

    std::unique_ptr<char[]> bytes_; // the file, which the records' views point into
    std::vector<CodeText> codes_;   // every record's codes, back to back
    std::vector<CharDetails> records_;
    std::vector<std::uint64_t> byCodePoint_; // code point << 32 | record index, sorted
    // For the shipped file: its records, made as they are asked for, in place of the four above.
    std::unique_ptr<PreparedRecords> prepared_;
};

/// Parses the bytes of a details file (copied into the table), checking every column of every
/// line as data/README.md states them. Throws LoadError of kind BadLine, with the failing line
/// (the header is line 1): on a damaged header or line, on a file of no records (line 2), and
/// on a character listed twice (its second line).
DetailsTable ParseDetails(std::string_view bytes);

/// Parses a details file that is already in a buffer of its own, which the table takes.
DetailsTable ParseDetailsBuffer(std::unique_ptr<char[]> bytes, std::size_t size);

/// The shipped file's records, as the build prepared them from its plain parse
/// (FileSource::Prepared); none is made before it is asked for.
DetailsTable PreparedDetails();

/// Reads the details file at path (opened read-only, refused unless it is of kinds) whole and
/// parses it. Throws LoadError: NotFound, AccessDenied or Io as the code table's load does,
/// TooManyLines for a file of more than MaxDetailsBytes, BadLine for a damaged line. A file
/// whose bytes are exactly the shipped file's, compared as they are read, is not parsed: its
/// records are PreparedDetails().
DetailsTable LoadDetails(const std::string& path, FileKinds kinds = FileKinds::Any);

} // namespace pelvoro

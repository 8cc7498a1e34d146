// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/shortstring.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace pelvoro
{

// The shipped details file as its plain parse (ReadRecords) gives it, written by
// tools/prepare_details.cpp when the program is built, for a file whose bytes are exactly
// KnownDetailsBytes(). The contract of these data:
// - PreparedCodedChars() and PreparedFields() hold one entry per record, at the record's place
//   among the records (its line less 2);
// - every code, view and size is the parse's own: a record's codes are Count3 and Count5
//   entries of PreparedDetailsCodes() from Cangjie3 and Cangjie5, its texts are bytes of
//   KnownDetailsBytes() by place and size, its character is its PreparedCodedChar's;
// - PreparedDetailsKeys() is what ReadRecords returns: code point << 32 | place, sorted;
// - nothing holds a pointer, so that nothing is relocated when a program starts, and a page
//   is read only when a record on it is.
// Held to the parse by data.PreparedDetails.* (tests/data/prepareddetails_test.cpp).

/// One record of the shipped details file as the code lists take it. Its codes are given by
/// place in PreparedDetailsCodes(), so that the prepared data hold no pointers to relocate
/// when the program starts.
struct PreparedCodedChar {
    std::uint32_t Cangjie3 = 0; ///< its first Cangjie 3 code
    std::uint32_t Cangjie5 = 0; ///< its first Cangjie 5 code
    std::uint8_t Count3 = 0;
    std::uint8_t Count5 = 0;
    std::int8_t Strokes = 0;
    bool Hkscs = false;
    ShortString<4> Character;
};

/// The other fields of the same record, beside its PreparedCodedChar (at the same place): its
/// texts given by place and size in KnownDetailsBytes(), where the plain parse finds them, and
/// its character by the PreparedCodedChar's, so that these too hold no pointer.
struct PreparedDetailsFields {
    std::uint32_t CodePoint = 0;
    std::uint32_t Jyutping = 0;
    std::uint32_t JyutpingSize = 0;
    std::uint32_t Mandarin = 0;
    std::uint32_t MandarinSize = 0;
    std::uint32_t Definition = 0;
    std::uint32_t DefinitionSize = 0;
    std::uint16_t Big5 = 0; ///< when HasBig5
    bool HasBig5 = false;
    std::int8_t Grade = 0;
};

/// The bytes of the shipped details file, as the build found them in data/.
std::string_view KnownDetailsBytes();

/// Every record of KnownDetailsBytes() in the file's order, as its plain parse gives them,
/// prepared from them when the program was built.
std::span<const PreparedCodedChar> PreparedCodedChars();

/// The codes of both versions of every prepared record, back to back.
std::span<const CodeText> PreparedDetailsCodes();

/// The other fields of every record of PreparedCodedChars(), in the same order.
std::span<const PreparedDetailsFields> PreparedFields();

/// Code point << 32 | place (from 0) of every prepared record, sorted: what ReadRecords returns
/// of KnownDetailsBytes().
std::span<const std::uint64_t> PreparedDetailsKeys();

} // namespace pelvoro

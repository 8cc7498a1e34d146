// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/onebased.h"
#include "core/base/shortstring.h"
#include "core/files/datafiles.h"
#include "core/files/knownfile.h"
#include "core/files/loaderror.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pelvoro
{

/// How many entries the table holds at most.
inline constexpr std::int32_t MaxEntries = 14000;
/// The byte that ends a table file (Ctrl-Z).
inline constexpr char EndOfFileByte = '\x1a';

/// One line of the table. Its byte layout, which the search reads directly, is fixed in
/// search.h.
struct TCodeEntry {
    CodeText Code;           ///< exactly the bytes read: normally 1 to 5 letters A to Y
    std::int8_t Strokes = 0; ///< the stroke count, a signed number
    CharText Character;      ///< the character's two bytes in the table's code page (Big5)
};

/// The code table: entries Raw[1] to Raw[CJcount] are valid, in the file's order.
struct TCodeTable {
    OneBasedArray<TCodeEntry, MaxEntries> Raw;
    std::int32_t CJcount = 0;
    /// The entries whose code holds a byte that is not a letter A to Y, marked when read: how
    /// many, and the first (its line). They are searched by their bytes as every other entry;
    /// every printer shows their codes as ShownCode does.
    std::int32_t BadCodes = 0;
    std::int32_t FirstBadCode = 0;
};

/// What is said of a table with codes that are not letters A to Y, as a failure of the first
/// such line: "the code 'SHOWN' is not letters A to Y", and for more than one, how many lines
/// are like it. Nullopt for a table without one. The load itself does not fail: every entry is
/// kept.
std::optional<LoadError> BadCodesNotice(const TCodeTable& table);

/// Fills the table from the bytes of a table file. Throws LoadError on a bad stroke field or
/// on more than MaxEntries lines.
void ParseCodeTable(TCodeTable& table, std::string_view bytes);

/// Where the entries of a loaded table come from: Parsed through ParseCodeTable's rules, or
/// Prepared when the file is byte for byte the shipped table.
using TableSource = FileSource;

/// Reads the table file at path (opened read-only, refused unless it is of kinds), with the
/// rules of ParseCodeTable. onOpened runs once the file is open and before its first line is
/// read. Throws LoadError.
TableSource LoadCodeTable(TCodeTable& table, const std::string& path,
                          const std::function<void()>& onOpened = {},
                          FileKinds kinds = FileKinds::Any);

/// Reads "SupportFile_CJ3.txt" from the current working folder.
inline TableSource LoadCodeTable(TCodeTable& table)
{
    return LoadCodeTable(table, DefaultTableName);
}

} // namespace pelvoro

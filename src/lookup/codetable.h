// SPDX-License-Identifier: MIT
#pragma once

#include "lookup/onebased.h"
#include "lookup/shortstring.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pelvoro
{

/// How many entries the table holds at most.
inline constexpr std::int32_t MaxEntries = 14000;
/// The table's file name, looked up in the current working folder.
inline constexpr const char* DefaultTableName = "SupportFile_CJ3.txt";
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
};

enum class LoadErrorKind {
    NotFound,       ///< "The specified file was not found"
    AccessDenied,   ///< "File access denied"
    Io,             ///< the system's message for another error, or "I/O error %d"
    InvalidInteger, ///< "'%s' is not a valid integer value"
    TooManyLines,   ///< the file has more lines (or bytes) than the loader takes
    BadLine,        ///< a line of the details file is damaged: a column count or a value
};

/// A failed load. The message is UTF-8 and has no final full stop; the table keeps what was
/// read before the failure. Line is the 1-based line of the file that failed, 0 when the
/// failure is not one line's (the file could not be opened or read).
class LoadError : public std::runtime_error
{
public:
    LoadError(LoadErrorKind kind, const std::string& message, std::int32_t line = 0)
        : std::runtime_error(message), kind_(kind), line_(line)
    {
    }
    LoadErrorKind Kind() const { return kind_; }
    std::int32_t Line() const { return line_; }

private:
    LoadErrorKind kind_;
    std::int32_t line_;
};

/// Fills the table from the bytes of a table file. Throws LoadError on a bad stroke field or
/// on more than MaxEntries lines.
void ParseCodeTable(TCodeTable& table, std::string_view bytes);

/// Where the entries of a loaded table come from.
enum class TableSource {
    Parsed,   ///< the file's lines, through ParseCodeTable's rules
    Prepared, ///< the file is byte for byte the shipped table, whose parse the build prepared
};

/// Reads the table file at path (opened read-only), with the rules of ParseCodeTable. onOpened
/// runs once the file is open and before its first line is read. Throws LoadError.
TableSource LoadCodeTable(TCodeTable& table, const std::string& path,
                          const std::function<void()>& onOpened = {});

/// Reads "SupportFile_CJ3.txt" from the current working folder.
inline TableSource LoadCodeTable(TCodeTable& table)
{
    return LoadCodeTable(table, DefaultTableName);
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace pelvoro
{

/// Why a load of the code table or the details file failed.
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

} // namespace pelvoro

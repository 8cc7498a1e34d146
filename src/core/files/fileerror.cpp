// SPDX-License-Identifier: MIT
#include "core/files/fileerror.h"

#include "core/files/loaderror.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace pelvoro
{

// Sorts an errno into the kinds of LoadError that callers tell apart, and throws in every case.
// ENOTDIR, where a part of the path is not a folder, counts as a missing file; other codes keep
// the system's own text.
void ThrowSystemError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        throw LoadError(LoadErrorKind::NotFound, "The specified file was not found");
    case EACCES:
    case EPERM:
        throw LoadError(LoadErrorKind::AccessDenied, "File access denied");
    default:
        break;
    }
    const char* text = std::strerror(error);
    if (text == nullptr || *text == '\0')
        throw LoadError(LoadErrorKind::Io, "I/O error " + std::to_string(error));
    throw LoadError(LoadErrorKind::Io, text);
}

} // namespace pelvoro

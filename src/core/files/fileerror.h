// SPDX-License-Identifier: MIT
#pragma once

namespace pelvoro
{

/// Throws the LoadError for a failed open or read whose errno is error: NotFound for a missing
/// file, AccessDenied for one that may not be read, else Io with the system's message (or
/// "I/O error %d" where it has none).
[[noreturn]] void ThrowSystemError(int error);

} // namespace pelvoro

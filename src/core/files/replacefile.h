// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pelvoro
{

/// Why a file was not replaced: the errno of the step that failed (0 when it was replaced) and
/// its message, naming the file and the step.
struct ReplaceOutcome {
    int Error = 0;
    std::string Message;
    explicit operator bool() const { return Error == 0; }
};

/// Replaces the file at path with bytes, so that at every moment the path holds either the old
/// file whole or the new one whole: the bytes are written to a new file in the same folder,
/// flushed to the disk and checked, and only then renamed over the old one. A failed write (a
/// full disk, a quota) removes the new file and leaves the old one as it was.
///
/// A symbolic link (or a chain of them) to a regular file, or to a name not yet taken, is
/// followed: the file it names is replaced and the link stays, as dotfile managers expect.
/// Anything else at the end of the path (a device, a FIFO, a socket, a folder) is never
/// replaced nor opened: the outcome is ENOTSUP for it, EINVAL for a link chain that loops. The
/// folder must exist. An existing file keeps its permission bits; a new one gets 0666 less the
/// umask.
ReplaceOutcome ReplaceFile(const std::string& path, std::string_view bytes);

/// The file that ReplaceFile(path, ...) would replace: path with its links followed. Sets error
/// and returns an empty string where ReplaceFile would refuse.
std::string ReplacedFile(const std::string& path, int& error);

} // namespace pelvoro

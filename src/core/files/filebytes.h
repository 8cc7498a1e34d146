// SPDX-License-Identifier: MIT
#pragma once

#include "core/files/loaderror.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pelvoro
{

/// Which files a reader opens: any it is given (a pipe, /dev/stdin), or only regular files,
/// which a window reading a file by itself keeps to, so that a FIFO or a device in the file's
/// place can neither hang it nor feed it endless bytes.
enum class FileKinds { Any, RegularOnly };

/// A file opened read-only (and close-on-exec), closed when this object goes.
class ReadOnlyFile
{
public:
    /// Opens path; throws LoadError through ThrowSystemError when it cannot be opened or examined.
    /// With RegularOnly, anything but a regular file is refused (LoadErrorKind::Io, "Not a
    /// regular file") without waiting for a writer or reading a byte.
    explicit ReadOnlyFile(const std::string& path, FileKinds kinds = FileKinds::Any);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    int Fd() const { return fd_; }
    /// Whether it is a regular file, whose size is known before it is read.
    bool IsRegular() const { return regular_; }
    /// The size of a regular file when it was opened (files of /proc say 0); 0 for anything else.
    std::size_t Size() const { return size_; }

private:
    int fd_;
    bool regular_ = false;
    std::size_t size_ = 0;
};

/// Bytes read whole into memory that the caller owns.
struct FileBuffer {
    std::unique_ptr<char[]> Bytes;
    std::size_t Size = 0;
    std::string_view View() const { return {Bytes.get(), Size}; }
};

/// Builds the error for a file larger than a reader takes.
using TooLargeError = std::function<LoadError()>;

/// Reads the open file whole into one buffer: of a regular file's size (a file that grows while
/// it is read is taken as it was), or one that grows to at most maxBytes for anything else (a
/// pipe). Throws tooLarge() for a larger file, LoadError through ThrowSystemError on a read error.
FileBuffer ReadWhole(const ReadOnlyFile& file, std::size_t maxBytes, const TooLargeError& tooLarge);

/// The bytes of a file held whole: a private read-only mapping of a regular file, or a buffer.
/// A mapped file must not shrink while its bytes are read.
class FileBytes
{
public:
    FileBytes() = default;
    explicit FileBytes(FileBuffer buffer);
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    ~FileBytes();

    std::string_view View() const { return {data_, size_}; }

private:
    friend FileBytes MapWhole(const ReadOnlyFile& file);
    void Release() noexcept;

    FileBuffer buffer_;
    void* map_ = nullptr;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

/// ReadWhole, for a file that may be byte for byte one the build knows: its bytes are compared
/// with known as they are read, in pieces into a small buffer. Returns nothing for a file that
/// is exactly known, whose bytes are then kept nowhere; any other file is read on into a buffer
/// as ReadWhole reads it (the bytes that matched known included), and fails as ReadWhole fails.
std::optional<FileBuffer> ReadWholeUnlessKnown(const ReadOnlyFile& file, std::string_view known,
                                               std::size_t maxBytes, const TooLargeError& tooLarge);

/// Maps the open file whole when it is a regular file with bytes and the system lets it be
/// mapped; otherwise returns no bytes, and the caller reads the file instead.
FileBytes MapWhole(const ReadOnlyFile& file);

/// Maps a regular file of at most maxBytes (see MapWhole), else reads it with ReadWhole.
FileBytes MapOrReadWhole(const ReadOnlyFile& file, std::size_t maxBytes,
                         const TooLargeError& tooLarge);

/// Makes the whole pages among size bytes from bytes present with one call, before they are
/// written: in memory that is not yet touched (static storage in a one-shot process) a page
/// fault for each would cost more. Only an advice, so a kernel without it changes nothing.
void PrefaultForWriting(void* bytes, std::size_t size);

/// Reads the open file from where it stands, one piece at a time into buffer, and hands each
/// piece to take until take returns false or the file ends. Throws LoadError through
/// ThrowSystemError on a read error; what take has kept of the earlier pieces stays.
void ReadPieces(const ReadOnlyFile& file, std::span<char> buffer,
                const std::function<bool(std::string_view)>& take);

} // namespace pelvoro

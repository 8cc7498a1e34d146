// SPDX-License-Identifier: MIT
#include "core/files/filebytes.h"

#include "core/files/fileerror.h"
#include "core/files/knownfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvoro
{

// Opens files and brings their bytes into memory, by copying into a buffer, by mapping, or in
// pieces handed to a callback. What fstat said at opening steers the rest: a regular file gets a
// buffer of exactly its size, while a pipe gets one that doubles up to the caller's limit. Reads
// go on from the descriptor's current offset, so a file can be compared with known bytes first and
// the remainder read on without seeking back. Reads cut short by a signal are repeated, and other
// read errors become a LoadError.
ReadOnlyFile::ReadOnlyFile(const std::string& path, FileKinds kinds)
    // A FIFO opened without O_NONBLOCK waits for a writer.
    : fd_(::open(path.c_str(),
                 O_RDONLY | O_CLOEXEC | (kinds == FileKinds::RegularOnly ? O_NONBLOCK : 0)))
{
    if (fd_ < 0)
        ThrowSystemError(errno);
    struct stat info {
    };
    if (::fstat(fd_, &info) != 0) {
        // close may change errno, so the cause is saved first. The destructor does not run for a
        // constructor that throws, hence the explicit close here and below.
        const int error = errno;
        ::close(fd_);
        ThrowSystemError(error);
    }
    regular_ = S_ISREG(info.st_mode);
    // O_NONBLOCK was needed just to get past the open; it is taken off again so that later reads
    // behave as on any descriptor.
    if (kinds == FileKinds::RegularOnly) {
        if (!regular_) {
            ::close(fd_);
            throw LoadError(LoadErrorKind::Io, "Not a regular file");
        }
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    }
    size_ = regular_ ? static_cast<std::size_t>(info.st_size) : 0;
}

ReadOnlyFile::~ReadOnlyFile()
{
    ::close(fd_);
}

namespace
{

// Whether a file that is not regular has no byte left to read.
bool AtEnd(int fd)
{
    // The probe takes a byte out of the pipe. That loses nothing, because ReadRest either stops at
    // the end or gives up with tooLarge.
    char probe;
    for (;;) {
        const ssize_t n = ::read(fd, &probe, 1);
        if (n >= 0)
            return n == 0;
        if (errno != EINTR)
            ThrowSystemError(errno);
    }
}

// Reads the rest of the open file into read, which holds its first read.Size bytes in room for
// capacity, as ReadWhole describes.
FileBuffer ReadRest(const ReadOnlyFile& file, FileBuffer read, std::size_t capacity,
                    std::size_t maxBytes, const TooLargeError& tooLarge)
{
    for (;;) {
        // Handling a full buffer here means the read below always has room, so a result of 0 can
        // only be the end of the file. An empty regular file leaves at once, with capacity 0.
        if (read.Size == capacity) {
            if (file.IsRegular())
                break;
            if (capacity == maxBytes) {
                if (AtEnd(file.Fd()))
                    break;
                throw tooLarge();
            }
            // With a limit of 100000, a pipe's room goes from 65536 to 100000 rather than 131072,
            // so the test against maxBytes above is sure to be met.
            const std::size_t larger = std::min(capacity * 2, maxBytes);
            auto grown = std::make_unique_for_overwrite<char[]>(larger);
            std::memcpy(grown.get(), read.Bytes.get(), read.Size);
            read.Bytes = std::move(grown);
            capacity = larger;
        }
        const ssize_t n = ::read(file.Fd(), read.Bytes.get() + read.Size, capacity - read.Size);
        if (n > 0)
            read.Size += static_cast<std::size_t>(n);
        else if (n == 0)
            break;
        else if (errno != EINTR)
            ThrowSystemError(errno);
    }
    return read;
}

// The room ReadWhole starts with for the open file, at least have bytes.
std::size_t FirstCapacity(const ReadOnlyFile& file, std::size_t have, std::size_t maxBytes,
                          const TooLargeError& tooLarge)
{
    // A pipe starts with 64 KiB, or maxBytes if that is less. Bytes already taken from it can
    // exceed that, so have raises the room to hold them.
    const std::size_t capacity =
        std::max(file.IsRegular() ? file.Size() : std::min<std::size_t>(1 << 16, maxBytes), have);
    if (capacity > maxBytes)
        throw tooLarge();
    return capacity;
}

} // namespace

FileBuffer ReadWhole(const ReadOnlyFile& file, std::size_t maxBytes, const TooLargeError& tooLarge)
{
    const std::size_t capacity = FirstCapacity(file, 0, maxBytes, tooLarge);
    return ReadRest(file, {std::make_unique_for_overwrite<char[]>(capacity), 0}, capacity, maxBytes,
                    tooLarge);
}

std::optional<FileBuffer> ReadWholeUnlessKnown(const ReadOnlyFile& file, std::string_view known,
                                               std::size_t maxBytes, const TooLargeError& tooLarge)
{
    // A regular file is taken as it was when opened: one of another size is not the known one.
    // Known bytes over the limit are refused as any other file's.
    if ((file.IsRegular() && file.Size() != known.size()) || known.size() > maxBytes)
        return ReadWhole(file, maxBytes, tooLarge);
    KnownFileMatch match(known);
    // As in LoadCodeTable: in a one-shot process a small buffer costs less than its page faults.
    char buffer[16 * 1024];
    std::string_view differed; // the piece that did not match, if one did not
    for (std::size_t taken = 0;;) {
        // A regular file is read up to its size at opening and no further, so bytes appended
        // meanwhile do not spoil a match.
        std::size_t want = sizeof buffer;
        if (file.IsRegular())
            want = std::min(want, file.Size() - taken);
        if (want == 0)
            break;
        const ssize_t n = ::read(file.Fd(), buffer, want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowSystemError(errno);
        // The file ended before its expected size. Whole() is then false unless all the known
        // bytes had come, and the part that was read is returned as the content.
        if (n == 0)
            break;
        taken += static_cast<std::size_t>(n);
        const std::string_view piece(buffer, static_cast<std::size_t>(n));
        if (!match.Take(piece)) {
            differed = piece;
            break;
        }
    }
    if (differed.empty() && match.Whole())
        return std::nullopt;
    // The file's bytes so far are the known ones that matched, then the piece that did not.
    const std::string_view matched = match.Matched();
    // If the first 16384 bytes match and the next piece of 16384 differs, have is 32768, which is
    // also the file's offset. Both parts must be copied, since a pipe cannot give them again.
    const std::size_t have = matched.size() + differed.size();
    const std::size_t capacity = FirstCapacity(file, have, maxBytes, tooLarge);
    FileBuffer read{std::make_unique_for_overwrite<char[]>(capacity), have};
    std::memcpy(read.Bytes.get(), matched.data(), matched.size());
    if (!differed.empty())
        std::memcpy(read.Bytes.get() + matched.size(), differed.data(), differed.size());
    return ReadRest(file, std::move(read), capacity, maxBytes, tooLarge);
}

// Relies on buffer_ being declared before data_ and size_: they are set from the member, after the
// parameter has been moved from.
FileBytes::FileBytes(FileBuffer buffer)
    : buffer_(std::move(buffer)), data_(buffer_.Bytes.get()), size_(buffer_.Size)
{
}

// Moving the buffer leaves its heap bytes where they are, so the copied data_ still points at
// them. Clearing other.map_ keeps the mapping from being unmapped twice.
FileBytes::FileBytes(FileBytes&& other) noexcept
    : buffer_(std::move(other.buffer_)), map_(std::exchange(other.map_, nullptr)),
      data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0))
{
}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept
{
    if (this != &other) {
        // The old mapping goes before size_ is overwritten, as munmap needs the old length.
        // Without the self-assignment test this would unmap the bytes being kept.
        Release();
        buffer_ = std::move(other.buffer_);
        map_ = std::exchange(other.map_, nullptr);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

FileBytes::~FileBytes()
{
    Release();
}

// Undoes only a mapping; a buffer is freed by its own unique_ptr. data_ and size_ are left for the
// caller, which overwrites them or is being destroyed.
void FileBytes::Release() noexcept
{
    if (map_ != nullptr)
        ::munmap(map_, size_);
    map_ = nullptr;
}

FileBytes MapWhole(const ReadOnlyFile& file)
{
    FileBytes mapped;
    if (!file.IsRegular() || file.Size() == 0)
        return mapped;
    // The mapping stays valid after the descriptor is closed, so the result may outlive file. mmap
    // refuses a length of 0, which is why empty files return earlier.
    void* const map = ::mmap(nullptr, file.Size(), PROT_READ, MAP_PRIVATE, file.Fd(), 0);
    if (map == MAP_FAILED)
        return mapped;
    mapped.map_ = map;
    mapped.data_ = static_cast<const char*>(map);
    mapped.size_ = file.Size();
    return mapped;
}

FileBytes MapOrReadWhole(const ReadOnlyFile& file, std::size_t maxBytes,
                         const TooLargeError& tooLarge)
{
    // A pipe has size 0 and passes this test, but MapWhole gives no bytes for it and it is read
    // instead. A regular file over the limit goes straight to ReadWhole, which throws tooLarge.
    if (file.Size() <= maxBytes) {
        FileBytes mapped = MapWhole(file);
        if (!mapped.View().empty())
            return mapped;
    }
    return FileBytes(ReadWhole(file, maxBytes, tooLarge));
}

void ReadPieces(const ReadOnlyFile& file, std::span<char> buffer,
                const std::function<bool(std::string_view)>& take)
{
    for (;;) {
        const ssize_t n = ::read(file.Fd(), buffer.data(), buffer.size());
        if (n > 0) {
            // The piece is a view of buffer, which the next read overwrites, so take must copy
            // what it wants to keep.
            if (!take(std::string_view(buffer.data(), static_cast<std::size_t>(n))))
                return;
        } else if (n == 0) {
            return;
        } else if (errno != EINTR) {
            ThrowSystemError(errno);
        }
    }
}

void PrefaultForWriting(void* bytes, std::size_t size)
{
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(bytes);
    // Rounds the start up and the end down, so that pages shared with other data are left alone.
    // With 4096-byte pages, start 0x1100 and size 0x3000 give 0x2000 to 0x4000, two whole pages; a
    // range holding no whole page gives end <= begin.
    const std::uintptr_t begin = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + size) & ~(page - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)bytes;
    (void)size;
#endif
}

} // namespace pelvoro

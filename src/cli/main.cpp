// SPDX-License-Identifier: MIT
#include "cli/lookupcli.h"

#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#ifndef PELVORO_DATADIR
#define PELVORO_DATADIR ""
#endif

namespace
{

// Writes to a file descriptor from a buffer in static storage. The standard streams would be
// constructed first, all eight, each with a buffer of its own on the heap once unsynchronised:
// page faults that cost a one-shot process more than printing its answer.
class FdBuffer : public std::streambuf
{
public:
    FdBuffer(int fd, char* bytes, std::size_t size) : fd_(fd) { setp(bytes, bytes + size); }

protected:
    int_type overflow(int_type c) override
    {
        if (Flush() != 0)
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Flush(); }

public:
    // The errno of the first failed write, 0 while none has failed.
    int Error() const { return error_; }

private:
    int Flush()
    {
        const char* p = pbase();
        while (p < pptr()) {
            const ssize_t n = ::write(fd_, p, static_cast<std::size_t>(pptr() - p));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                error_ = n < 0 ? errno : EIO;
                return -1;
            }
            p += n;
        }
        setp(pbase(), epptr());
        return 0;
    }

    int fd_;
    int error_ = 0;
};

// Reads from a file descriptor into a buffer in static storage, as much as one read gives, so
// that a line is answered as soon as it arrives. A failed read throws std::system_error, which
// RunLookup reports; the end of the input is the end of the stream.
class FdInBuffer : public std::streambuf
{
public:
    FdInBuffer(int fd, char* bytes, std::size_t size) : fd_(fd), bytes_(bytes), size_(size)
    {
        setg(bytes, bytes, bytes);
    }

protected:
    int_type underflow() override
    {
        ssize_t n;
        while ((n = ::read(fd_, bytes_, size_)) < 0 && errno == EINTR) {
        }
        if (n < 0)
            throw std::system_error(errno, std::generic_category());
        if (n == 0)
            return traits_type::eof();
        setg(bytes_, bytes_, bytes_ + n);
        return traits_type::to_int_type(*bytes_);
    }

private:
    int fd_;
    char* bytes_;
    std::size_t size_;
};

} // namespace

int main(int argc, char** argv)
{
    static char outBytes[8192];
    static char errBytes[512];
    static char inBytes[65536];
    FdBuffer outBuffer(STDOUT_FILENO, outBytes, sizeof outBytes);
    FdBuffer errBuffer(STDERR_FILENO, errBytes, sizeof errBytes);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    err << std::unitbuf;
    FdInBuffer inBuffer(STDIN_FILENO, inBytes, sizeof inBytes);
    std::istream in(&inBuffer);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const int rc = pelvoro::cli::RunLookup(args, in, out, err, PELVORO_DATADIR);
    out.flush();
    if (!out) {
        // Reported even after an answer cut short: a script must not take it as whole.
        err << "pelvoro-lookup: write error: " << std::strerror(outBuffer.Error()) << "\n";
        return pelvoro::cli::ExitWriteError;
    }
    return rc;
}

// SPDX-License-Identifier: MIT
#include "lookup/codetable.h"

#include "lookup/codepage.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvoro
{
namespace
{

// Decimal only: leading blanks, at most one sign, then digits and nothing else.
bool ParseStrokes(std::string_view text, std::int8_t& value)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return false;
    int n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        n = n * 10 + (text[i] - '0');
    }
    // Two bytes hold at most "99" or "-9", which always fit.
    value = static_cast<std::int8_t>(negative ? -n : n);
    return true;
}

[[noreturn]] void ThrowSystemError(int error)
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

struct FileCloser {
    void operator()(const int* fd) const { ::close(*fd); }
};

} // namespace

void ParseCodeTable(TCodeTable& table, std::string_view bytes)
{
    table.CJcount = 0;
    // Ctrl-Z ends the file: nothing from it on is read.
    if (const void* eof = std::memchr(bytes.data(), EndOfFileByte, bytes.size()))
        bytes =
            bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(eof) - bytes.data()));

    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        if (table.CJcount == MaxEntries)
            throw LoadError(LoadErrorKind::TooManyLines,
                            "The code table has more than " + std::to_string(MaxEntries) +
                                " lines; only the first " + std::to_string(MaxEntries) +
                                " were read");
        // The line without its line end (LF or CR LF); a CR not followed by LF is data.
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
        const char* lineEnd = lf == nullptr ? end : lf > p && lf[-1] == '\r' ? lf - 1 : lf;
        const std::string_view line(p, static_cast<std::size_t>(lineEnd - p));
        p = lf == nullptr ? end : lf + 1;

        // The count goes up first, so that entry k always holds line k, a failing one too.
        TCodeEntry& entry = table.Raw[++table.CJcount];
        entry = TCodeEntry{};
        // Each field is read up to its width or the line end: 2 bytes, 2 bytes, 5 bytes.
        entry.Character.Assign(line.substr(0, 2));
        std::string_view strokes = line.size() > 2 ? line.substr(2, 2) : std::string_view();
        if (strokes.size() == 2 && strokes[1] == ' ')
            strokes = strokes.substr(0, 1);
        if (!ParseStrokes(strokes, entry.Strokes))
            throw LoadError(LoadErrorKind::InvalidInteger,
                            "'" + AnsiToUtf8(strokes) + "' is not a valid integer value");
        entry.Code.Assign(line.size() > 4 ? line.substr(4, 5) : std::string_view());
    }
}

void LoadCodeTable(TCodeTable& table, const std::string& path,
                   const std::function<void()>& onOpened)
{
    table.CJcount = 0;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        ThrowSystemError(errno);
    const std::unique_ptr<const int, FileCloser> closer(&fd);

    if (onOpened)
        onOpened();

    // The whole file in one buffer: the table is small, and this is the one allocation.
    std::string bytes;
    struct stat info {
    };
    std::size_t expected = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        expected = static_cast<std::size_t>(info.st_size);
    std::size_t used = 0;
    int readError = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(used == 0 ? expected + 1 : used * 2);
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n > 0) {
            used += static_cast<std::size_t>(n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            readError = errno;
            break;
        }
    }
    bytes.resize(used);

    if (readError != 0) {
        // Keep the complete lines that came before the failure.
        const std::size_t lastLineEnd = bytes.rfind('\n');
        bytes.resize(lastLineEnd == std::string::npos ? 0 : lastLineEnd + 1);
        try {
            ParseCodeTable(table, bytes);
        } catch (const LoadError&) {
            // The read failure is what the user must hear about.
        }
        ThrowSystemError(readError);
    }
    ParseCodeTable(table, bytes);
}

} // namespace pelvoro

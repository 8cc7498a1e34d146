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

// A cursor over the bytes of the file, which knows where the current line ends.
class LineReader
{
public:
    explicit LineReader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }

    // Up to n bytes of the current line, stopping before its line end.
    std::string_view ReadField(std::size_t n)
    {
        const std::size_t start = pos_;
        while (pos_ - start < n && !AtLineEnd())
            ++pos_;
        return bytes_.substr(start, pos_ - start);
    }

    // Skips the rest of the line and its line end (LF or CR LF).
    void SkipLine()
    {
        const void* lf = std::memchr(bytes_.data() + pos_, '\n', bytes_.size() - pos_);
        pos_ = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes_.data()) + 1
                  : bytes_.size();
    }

private:
    bool AtLineEnd() const
    {
        if (pos_ >= bytes_.size())
            return true;
        const char c = bytes_[pos_];
        return c == '\n' || (c == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n');
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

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

    LineReader reader(bytes);
    while (!reader.AtEnd()) {
        if (table.CJcount == MaxEntries)
            throw LoadError(LoadErrorKind::TooManyLines,
                            "The code table has more than " + std::to_string(MaxEntries) +
                                " lines; only the first " + std::to_string(MaxEntries) +
                                " were read");
        // The count goes up first, so that entry k always holds line k, a failing one too.
        TCodeEntry& entry = table.Raw[++table.CJcount];
        entry = TCodeEntry{};
        entry.Character.Assign(reader.ReadField(2));

        std::string_view strokes = reader.ReadField(2);
        if (strokes.size() == 2 && strokes[1] == ' ')
            strokes = strokes.substr(0, 1);
        if (!ParseStrokes(strokes, entry.Strokes))
            throw LoadError(LoadErrorKind::InvalidInteger,
                            "'" + AnsiToUtf8(strokes) + "' is not a valid integer value");

        entry.Code.Assign(reader.ReadField(5));
        reader.SkipLine();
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

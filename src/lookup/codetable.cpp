// SPDX-License-Identifier: MIT
#include "lookup/codetable.h"

#include "lookup/codepage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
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

// The stroke text of a line without its line end: bytes 3 and 4, a digit and a blank giving
// the digit alone.
std::string_view StrokeField(std::string_view line)
{
    std::string_view strokes = line.size() > 2 ? line.substr(2, 2) : std::string_view();
    if (strokes.size() == 2 && strokes[1] == ' ')
        strokes = strokes.substr(0, 1);
    return strokes;
}

// What the parse reads of a file, gathered as the file's bytes arrive: each line cut to the
// bytes its fields can reach, up to the Ctrl-Z that ends the file. Reading can stop as soon as
// later bytes cannot change the result, so that neither an endless stream (/dev/zero, a pipe)
// nor a huge file is ever held, or read, whole.
class FieldBytes
{
public:
    // Takes the next bytes of the file; false once the rest of the file cannot matter.
    bool Take(std::string_view chunk)
    {
        const std::size_t eof = chunk.find(EndOfFileByte);
        chunk = chunk.substr(0, eof);
        while (!chunk.empty()) {
            if (lineLength_ == 0 && lines_++ == MaxEntries) {
                // One byte of the line too many is all the parse needs to report it.
                kept_ += chunk.front();
                return false;
            }
            const std::size_t lf = chunk.find('\n');
            if (lineLength_ < LineHead) {
                const std::string_view head = chunk.substr(0, std::min(lf, LineHead - lineLength_));
                kept_ += head;
                lineLength_ += head.size();
                // A long line is decided by its head: a bad stroke field fails the load there,
                // whatever follows.
                std::int8_t strokes = 0;
                if (lineLength_ == LineHead &&
                    !ParseStrokes(
                        StrokeField(std::string_view(kept_).substr(kept_.size() - LineHead)),
                        strokes))
                    return false;
            }
            if (lf == std::string_view::npos)
                break;
            kept_ += '\n';
            lineLength_ = 0;
            chunk.remove_prefix(lf + 1);
        }
        return eof == std::string_view::npos;
    }

    // Parsed, these give the table that the whole file gives.
    std::string& Kept() { return kept_; }

private:
    // The fields span the first 9 bytes of a line; the 10th tells whether a CR at the 9th is
    // part of the line end.
    static constexpr std::size_t LineHead = 10;
    std::string kept_;
    std::size_t lineLength_ = 0; // bytes kept of the current line, at most LineHead
    std::int32_t lines_ = 0;     // lines begun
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
        const std::string_view strokes = StrokeField(line);
        if (!ParseStrokes(strokes, entry.Strokes)) {
            // A NUL would end the message wherever it is shown as a C string.
            std::string shown = AnsiToUtf8(strokes);
            for (std::size_t at; (at = shown.find('\0')) != std::string::npos;)
                shown.replace(at, 1, "\xEF\xBF\xBD");
            throw LoadError(LoadErrorKind::InvalidInteger,
                            "'" + shown + "' is not a valid integer value");
        }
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

    // Read in pieces, keeping only what the fields reach: the file may be anything a user
    // names, of any size, or never end.
    FieldBytes kept;
    char buffer[64 * 1024];
    int readError = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            if (!kept.Take(std::string_view(buffer, static_cast<std::size_t>(n))))
                break;
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            readError = errno;
            break;
        }
    }
    std::string& bytes = kept.Kept();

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

// SPDX-License-Identifier: MIT
#include "lookup/codetable.h"

#include "lookup/codepage.h"
#include "lookup/filebytes.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace pelvoro
{
namespace
{

// Decimal only: leading blanks, at most one sign, then digits and nothing else.
[[gnu::cold]] bool ParseStrokesInGeneral(std::string_view text, std::int8_t& value)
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

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The forms of nearly every line, one or two digits, come first.
inline bool ParseStrokes(std::string_view text, std::int8_t& value)
{
    if (text.size() == 1 && IsDigit(text[0])) {
        value = static_cast<std::int8_t>(text[0] - '0');
        return true;
    }
    if (text.size() == 2 && IsDigit(text[0]) && IsDigit(text[1])) {
        value = static_cast<std::int8_t>((text[0] - '0') * 10 + (text[1] - '0'));
        return true;
    }
    return ParseStrokesInGeneral(text, value);
}

// The stroke text of a line without its line end: bytes 3 and 4, a digit and a blank giving
// the digit alone.
inline std::string_view StrokeField(std::string_view line)
{
    std::string_view strokes = line.size() > 2 ? line.substr(2, 2) : std::string_view();
    if (strokes.size() == 2 && strokes[1] == ' ')
        strokes = strokes.substr(0, 1);
    return strokes;
}

bool ValidStrokes(std::string_view line)
{
    std::int8_t strokes = 0;
    return ParseStrokes(StrokeField(line), strokes);
}

LoadError InvalidStrokes(std::string_view strokes, std::int32_t line)
{
    // A NUL would end the message wherever it is shown as a C string.
    std::string shown = AnsiToUtf8(strokes);
    for (std::size_t at; (at = shown.find('\0')) != std::string::npos;)
        shown.replace(at, 1, "\xEF\xBF\xBD");
    return LoadError(LoadErrorKind::InvalidInteger, "'" + shown + "' is not a valid integer value",
                     line);
}

// Parses a table file as its bytes arrive, each line straight from the piece that holds it, so
// that the file is never held whole: it may be anything a user names, of any size, or never end
// (/dev/zero, a pipe). Reading stops at the first failure, as the load fails there, and as soon
// as later bytes cannot change the result.
class TableReader
{
public:
    explicit TableReader(TCodeTable& table) : table_(table) { table_.CJcount = 0; }

    // Takes the next bytes of the file; false once the rest of the file cannot matter.
    bool Take(std::string_view chunk)
    {
        const std::size_t eof = chunk.find(EndOfFileByte);
        chunk = chunk.substr(0, eof);
        const char* p = chunk.data();
        const char* const end = p + chunk.size();
        while (p < end) {
            if (!inLine_) {
                // A line begins with this byte: one line too many is reported as soon as seen.
                if (lines_ == MaxEntries) {
                    Fail(LoadError(LoadErrorKind::TooManyLines,
                                   "The code table has more than " + std::to_string(MaxEntries) +
                                       " lines; only the first " + std::to_string(MaxEntries) +
                                       " were read",
                                   MaxEntries + 1));
                    return false;
                }
                ++lines_;
                inLine_ = true;
                headLen_ = 0;
            }
            const auto* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
            if (lf != nullptr && headLen_ == 0) {
                // The whole line is in this piece.
                const std::string_view line(p, static_cast<std::size_t>(lf - p));
                inLine_ = false;
                p = lf + 1;
                if (!ParseAndStoreLine(line.size() >= LineHead ? line : WithoutCr(line)))
                    return false;
                continue;
            }
            // The line goes on past this piece: keep its head, which is all its fields reach.
            const char* segmentEnd = lf != nullptr ? lf : end;
            const std::size_t take =
                std::min(static_cast<std::size_t>(segmentEnd - p), LineHead - headLen_);
            std::memcpy(head_ + headLen_, p, take);
            headLen_ += take;
            // A long line is decided by its head: a bad stroke field fails the load there,
            // whatever follows.
            if (headLen_ == LineHead && !ValidStrokes(KeptHead())) {
                inLine_ = false;
                ParseAndStoreLine(KeptHead());
                return false;
            }
            if (lf == nullptr)
                break;
            inLine_ = false;
            p = lf + 1;
            if (!ParseAndStoreLine(WithoutCr(KeptHead())))
                return false;
        }
        return eof == std::string_view::npos;
    }

    // The end of the file (or of what was read of it): a last line without line end counts like
    // the others; then the first failure, if any, is thrown.
    void Finish()
    {
        if (inLine_) {
            inLine_ = false;
            ParseAndStoreLine(KeptHead());
        }
        if (failure_)
            throw *failure_;
    }

private:
    // The fields span the first 9 bytes of a line; the 10th tells whether a CR at the 9th is
    // part of the line end.
    static constexpr std::size_t LineHead = 10;

    // The head kept of a line that goes on past a piece.
    std::string_view KeptHead() const { return {head_, headLen_}; }

    static std::string_view WithoutCr(std::string_view line)
    {
        return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
    }

    void Fail(LoadError error)
    {
        if (!failure_)
            failure_ = std::move(error);
    }

    // Parses one line without its line end into the next entry. False when reading should stop:
    // a bad stroke field.
    bool ParseAndStoreLine(std::string_view line)
    {
        // The count goes up first, so that entry k always holds line k, a failing one too.
        TCodeEntry& entry = table_.Raw[++table_.CJcount];
        entry = TCodeEntry{};
        // Each field is read up to its width or the line end: 2 bytes, 2 bytes, 5 bytes.
        entry.Character.Assign(line.substr(0, 2));
        const std::string_view strokes = StrokeField(line);
        if (!ParseStrokes(strokes, entry.Strokes)) [[unlikely]]
            return FailLine(strokes);
        entry.Code.Assign(line.size() > 4 ? line.substr(4, 5) : std::string_view());
        return true;
    }

    [[gnu::cold]] bool FailLine(std::string_view strokes)
    {
        // The failing line is the entry just counted.
        Fail(InvalidStrokes(strokes, table_.CJcount));
        return false;
    }

    TCodeTable& table_;
    std::optional<LoadError> failure_;
    bool inLine_ = false;      // a line has begun and not yet ended
    char head_[LineHead] = {}; // the first bytes of a line that goes on past a piece
    std::size_t headLen_ = 0;
    std::int32_t lines_ = 0; // lines begun
};

} // namespace

void ParseCodeTable(TCodeTable& table, std::string_view bytes)
{
    TableReader reader(table);
    reader.Take(bytes);
    reader.Finish();
}

void LoadCodeTable(TCodeTable& table, const std::string& path,
                   const std::function<void()>& onOpened)
{
    table.CJcount = 0;
    const ReadOnlyFile file(path);
    if (onOpened)
        onOpened();

    TableReader reader(table);
    // Each page of the buffer is a page fault the first time; in a one-shot process 16 KiB costs
    // less than the larger buffer's faults save in reads. A read failure leaves the complete
    // lines before it in the table, and is what the user must hear about.
    char buffer[16 * 1024];
    ReadPieces(file, buffer, [&](std::string_view piece) { return reader.Take(piece); });
    reader.Finish();
}

} // namespace pelvoro

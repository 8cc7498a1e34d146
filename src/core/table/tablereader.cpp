// SPDX-License-Identifier: MIT
#include "core/table/tablereader.h"

#include "core/base/codeletters.h"
#include "core/table/codepage.h"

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

} // namespace

bool TableReader::Take(std::string_view chunk)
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

void TableReader::Finish()
{
    if (inLine_) {
        inLine_ = false;
        ParseAndStoreLine(KeptHead());
    }
    if (failure_)
        throw *failure_;
}

void TableReader::Fail(LoadError error)
{
    if (!failure_)
        failure_ = std::move(error);
}

bool TableReader::ParseAndStoreLine(std::string_view line)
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
    if (!OnlyCodeLetters(entry.Code.View())) [[unlikely]]
        MarkBadCode();
    return true;
}

void TableReader::MarkBadCode()
{
    if (table_.BadCodes++ == 0)
        table_.FirstBadCode = table_.CJcount;
}

bool TableReader::FailLine(std::string_view strokes)
{
    // The failing line is the entry just counted.
    Fail(InvalidStrokes(strokes, table_.CJcount));
    return false;
}

void ParseCodeTable(TCodeTable& table, std::string_view bytes)
{
    TableReader reader(table);
    reader.Take(bytes);
    reader.Finish();
}

} // namespace pelvoro

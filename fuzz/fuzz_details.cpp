// SPDX-License-Identifier: MIT
// Arbitrary bytes as a details file. A load that succeeds holds every line after the header as
// one record, in order, with exactly the values the line spells, and finds each record by its
// code point; a load that fails says BadLine on the line the plain rules below name: the header,
// else the first damaged line, else the second line of a character listed twice.
#include "fuzzcheck.h"
#include "lookup/codetable.h"
#include "lookup/details.h"
#include "lookup/search.h"
#include "lookup/utf8.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

using namespace pelvoro;

// The header names every column.
constexpr std::size_t ColumnCount =
    std::count(DetailsHeader.begin(), DetailsHeader.end(), '\t') + 1;

std::string_view WithoutCr(std::string_view line)
{
    return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

// Where each line of text starts: a last line without a line end counts, the empty rest after
// the last line end does not.
std::vector<std::size_t> LineStarts(std::string_view text)
{
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size();) {
        starts.push_back(at);
        const std::size_t lf = text.find('\n', at);
        at = lf == std::string_view::npos ? text.size() : lf + 1;
    }
    return starts;
}

// Line k (0-based) without its line end.
std::string_view LineAt(std::string_view text, const std::vector<std::size_t>& starts,
                        std::size_t k)
{
    std::string_view line = text.substr(starts[k]);
    line = line.substr(0, line.find('\n'));
    return WithoutCr(line);
}

// The pieces of text between separators, empty ones too.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find(separator, at);
        pieces.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos)
            return pieces;
        at = end + 1;
    }
}

// The value of 4 to 6 upper-case hexadecimal digits (leading zeros allowed), or -1.
long UpperHex(std::string_view digits)
{
    if (digits.size() < 4 || digits.size() > 6)
        return -1;
    long value = 0;
    for (const char c : digits) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return -1;
        value = value * 16 + (c <= '9' ? c - '0' : c - 'A' + 10);
    }
    return value;
}

// The rules of a line, written out plainly to hold the loader to them.

// Blank-separated codes, each 1 to 5 letters A to Y; none at all is allowed.
bool IsCodeList(std::string_view list)
{
    if (list.empty())
        return true;
    for (const std::string_view code : Split(list, ' ')) {
        if (code.empty() || code.size() > static_cast<std::size_t>(MaxCodeLength) ||
            !std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Y'; }))
            return false;
    }
    return true;
}

// Empty, or a number of one or two digits without a leading zero within [low, high].
bool IsSmall(std::string_view text, int low, int high)
{
    if (text.empty())
        return true;
    if (text.size() > 2 || text[0] == '0' ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int n = std::stoi(std::string(text));
    return n >= low && n <= high;
}

// Well-formed UTF-8 with no C0 or C1 control character and no DEL.
bool IsPrintable(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<Utf8Char> c = DecodeUtf8Char(text.substr(at));
        if (!c || c->Value < 0x20 || (c->Value >= 0x7f && c->Value < 0xa0))
            return false;
        at += c->Length;
    }
    return true;
}

bool IsRecord(const std::vector<std::string_view>& column)
{
    if (column.size() != ColumnCount || column[0].empty() || column[0].size() > 4)
        return false;
    const long c = column[1].starts_with("U+") ? UpperHex(column[1].substr(2)) : -1;
    if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    if (!column[2].empty() && (column[2].size() != 4 || UpperHex(column[2]) < 0x8000))
        return false;
    return column[0] == EncodeUtf8(static_cast<char32_t>(c)) &&
           column[3] == (column[2].empty() ? "1" : "0") && IsCodeList(column[4]) &&
           IsCodeList(column[5]) && IsSmall(column[6], MinStrokes, MaxStrokes) &&
           IsPrintable(column[7]) && IsPrintable(column[8]) && IsPrintable(column[9]) &&
           IsSmall(column[10], 1, 9);
}

// The line a load of bytes must fail on, or 0 when it must load: the header, else the first
// damaged line, else the second line of the lowest code point listed twice.
std::size_t FailingLine(std::string_view bytes, const std::vector<std::size_t>& starts)
{
    if (starts.empty() || LineAt(bytes, starts, 0) != DetailsHeader)
        return 1;
    std::map<long, std::vector<std::size_t>> linesOf;
    for (std::size_t k = 1; k < starts.size(); ++k) {
        const std::vector<std::string_view> column = Split(LineAt(bytes, starts, k), '\t');
        if (!IsRecord(column))
            return k + 1;
        linesOf[UpperHex(column[1].substr(2))].push_back(k + 1);
    }
    for (const auto& [c, lines] : linesOf) {
        if (lines.size() > 1)
            return lines[1];
    }
    return 0;
}

// The codes as the file spells them, and each one 1 to 5 letters A to Y.
void CheckCodes(std::span<const CodeText> codes, std::string_view column)
{
    std::string joined;
    for (const CodeText& code : codes) {
        const std::string_view letters = code.View();
        FUZZ_CHECK(!letters.empty() && letters.size() <= static_cast<std::size_t>(MaxCodeLength));
        for (const char c : letters)
            FUZZ_CHECK(c >= 'A' && c <= 'Y');
        if (!joined.empty())
            joined += ' ';
        joined += letters;
    }
    FUZZ_CHECK(joined == column);
}

// An empty column is 0, anything else the number it spells, within [low, high].
void CheckSmall(int value, std::string_view column, int low, int high)
{
    if (column.empty()) {
        FUZZ_CHECK(value == 0);
        return;
    }
    FUZZ_CHECK(value >= low && value <= high);
    FUZZ_CHECK(std::to_string(value) == column);
}

bool Within(std::string_view view, std::string_view buffer)
{
    return std::less_equal<>()(buffer.data(), view.data()) &&
           std::less_equal<>()(view.data() + view.size(), buffer.data() + buffer.size());
}

void CheckTable(const DetailsTable& table, std::string_view bytes,
                const std::vector<std::size_t>& starts)
{
    FUZZ_CHECK(!starts.empty());
    FUZZ_CHECK(LineAt(bytes, starts, 0) == DetailsHeader);
    const std::span<const CharDetails> records = table.Records();
    FUZZ_CHECK(records.size() == starts.size() - 1);

    std::set<char32_t> codePoints;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CharDetails& d = records[i];
        const std::vector<std::string_view> column = Split(LineAt(bytes, starts, i + 1), '\t');
        FUZZ_CHECK(column.size() == ColumnCount);
        FUZZ_CHECK(d.Character == column[0] && d.Character == EncodeUtf8(d.CodePoint));
        FUZZ_CHECK(column[1].starts_with("U+") && UpperHex(column[1].substr(2)) == d.CodePoint);
        FUZZ_CHECK(d.CodePoint <= 0x10FFFF && (d.CodePoint < 0xD800 || d.CodePoint > 0xDFFF));
        FUZZ_CHECK(d.Big5 ? column[2].size() == 4 && UpperHex(column[2]) == *d.Big5
                          : column[2].empty());
        FUZZ_CHECK(!d.Big5 || *d.Big5 >= 0x8000);
        FUZZ_CHECK(d.Hkscs == !d.Big5);
        FUZZ_CHECK(column[3] == (d.Hkscs ? "1" : "0"));
        CheckCodes(d.Cangjie3, column[4]);
        CheckCodes(d.Cangjie5, column[5]);
        CheckSmall(d.Strokes, column[6], MinStrokes, MaxStrokes);
        FUZZ_CHECK(d.Jyutping == column[7]);
        FUZZ_CHECK(d.Mandarin == column[8]);
        FUZZ_CHECK(d.Definition == column[9]);
        CheckSmall(d.Grade, column[10], 1, 9);
        // The table holds its own copy: nothing points into the caller's bytes.
        for (const std::string_view text : {d.Character, d.Jyutping, d.Mandarin, d.Definition})
            FUZZ_CHECK(text.empty() || !Within(text, bytes));

        FUZZ_CHECK(table.Find(d.CodePoint) == &d);
        FUZZ_CHECK(codePoints.insert(d.CodePoint).second);
    }
    // The neighbours of every code point, and values no scalar has, are found only when listed.
    for (const char32_t c : codePoints)
        for (const char32_t near : {c - 1, c + 1})
            FUZZ_CHECK((table.Find(near) != nullptr) == codePoints.contains(near));
    for (const char32_t c : {char32_t{0x110000}, char32_t{0xFFFFFFFF}})
        FUZZ_CHECK(table.Find(c) == nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::size_t> starts = LineStarts(bytes);
    const std::size_t failing = FailingLine(bytes, starts);
    try {
        DetailsTable table = ParseDetails(bytes);
        FUZZ_CHECK(failing == 0);
        CheckTable(table, bytes, starts);
        // A move keeps the records where they are.
        const CharDetails* const first = table.Records().data();
        const DetailsTable moved = std::move(table);
        FUZZ_CHECK(moved.Records().data() == first);
        CheckTable(moved, bytes, starts);
    } catch (const LoadError& e) {
        FUZZ_CHECK(e.Kind() == LoadErrorKind::BadLine);
        FUZZ_CHECK(e.Line() >= 1 && static_cast<std::size_t>(e.Line()) == failing);
        // The message shows the file's bytes only as printable text.
        const std::string_view message = e.what();
        FUZZ_CHECK(!message.empty());
        for (const char c : message)
            FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
    }
    return 0;
}

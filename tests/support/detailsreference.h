// SPDX-License-Identifier: MIT
// The details file's rules (data/README.md) written out plainly over standard strings and
// vectors: the reading that the parser in src/lookup/details*.cpp and codelist.cpp is held to.
// The unit tests, the test over the shipped file and the fuzz targets compare the core with this
// file. Speed is no concern here.
#pragma once

#include "core/base/utf8.h"
#include "core/details/details.h"
#include "core/search/search.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoro::reference
{

// The header names every column.
inline constexpr std::size_t DetailsColumnCount =
    std::count(DetailsHeader.begin(), DetailsHeader.end(), '\t') + 1;

inline std::string_view WithoutCr(std::string_view line)
{
    return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

// Every line of text without its line end: a last line without a line end counts, the empty rest
// after the last line end does not.
inline std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t lf = text.find('\n', at);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        lines.push_back(WithoutCr(text.substr(at, end - at)));
        at = end + 1;
    }
    return lines;
}

// The pieces of text between separators, empty ones too.
inline std::vector<std::string_view> Split(std::string_view text, char separator)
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
inline long UpperHex(std::string_view digits)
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

// Blank-separated codes, each 1 to 5 letters A to Y; none at all is allowed.
inline std::optional<std::vector<std::string>> CodeList(std::string_view list)
{
    std::vector<std::string> codes;
    if (list.empty())
        return codes;
    for (const std::string_view code : Split(list, ' ')) {
        if (code.empty() || code.size() > static_cast<std::size_t>(MaxCodeLength) ||
            !std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Y'; }))
            return std::nullopt;
        codes.emplace_back(code);
    }
    return codes;
}

// Empty (0), or a number of one or two digits without a leading zero within [low, high].
inline std::optional<int> Small(std::string_view text, int low, int high)
{
    if (text.empty())
        return 0;
    if (text.size() > 2 || text[0] == '0' ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int n = std::stoi(std::string(text));
    if (n < low || n > high)
        return std::nullopt;
    return n;
}

// Well-formed UTF-8 with no C0 or C1 control character and no DEL.
inline bool IsPrintable(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<Utf8Char> c = DecodeUtf8Char(text.substr(at));
        if (!c || c->Value < 0x20 || (c->Value >= 0x7f && c->Value < 0xa0))
            return false;
        at += c->Length;
    }
    return true;
}

// One line's values, as the file spells them.
struct Record {
    std::string character;
    char32_t codePoint = 0;
    std::optional<std::uint16_t> big5;
    bool hkscs = false;
    std::vector<std::string> cangjie3, cangjie5;
    int strokes = 0;
    std::string jyutping, mandarin, definition;
    int grade = 0;
};

// The record a line spells, or none when the line breaks a rule of data/README.md.
inline std::optional<Record> ReadLine(std::string_view line)
{
    const std::vector<std::string_view> column = Split(line, '\t');
    if (column.size() != DetailsColumnCount)
        return std::nullopt;
    Record r;
    const long c = column[1].starts_with("U+") ? UpperHex(column[1].substr(2)) : -1;
    if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    r.codePoint = static_cast<char32_t>(c);
    r.character = column[0];
    if (r.character != EncodeUtf8(r.codePoint))
        return std::nullopt;
    if (!column[2].empty()) {
        if (column[2].size() != 4 || UpperHex(column[2]) < 0x8000)
            return std::nullopt;
        r.big5 = static_cast<std::uint16_t>(UpperHex(column[2]));
    }
    // The HKSCS-only characters are those without a Big5 code.
    r.hkscs = !r.big5;
    if (column[3] != (r.hkscs ? "1" : "0"))
        return std::nullopt;
    const auto cangjie3 = CodeList(column[4]), cangjie5 = CodeList(column[5]);
    const auto strokes = Small(column[6], MinStrokes, MaxStrokes);
    // The Hong Kong school grades 1 to 6.
    const auto grade = Small(column[10], 1, 6);
    if (!cangjie3 || !cangjie5 || !strokes || !grade || !IsPrintable(column[7]) ||
        !IsPrintable(column[8]) || !IsPrintable(column[9]))
        return std::nullopt;
    r.cangjie3 = *cangjie3;
    r.cangjie5 = *cangjie5;
    r.strokes = *strokes;
    r.grade = *grade;
    r.jyutping = column[7];
    r.mandarin = column[8];
    r.definition = column[9];
    return r;
}

// What a details file holds: its records in order, or the line a load must fail on: the header
// (1), else the first damaged line, else line 2 of a file of no records, else the second line of
// the lowest code point listed twice.
struct Details {
    std::vector<Record> records;
    std::int32_t failingLine = 0;
};

inline Details ReadDetails(std::string_view bytes)
{
    Details d;
    const std::vector<std::string_view> lines = Lines(bytes);
    if (lines.empty() || lines[0] != DetailsHeader) {
        d.failingLine = 1;
        return d;
    }
    std::map<char32_t, std::vector<std::int32_t>> linesOf;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        std::optional<Record> r = ReadLine(lines[k]);
        if (!r) {
            d.failingLine = static_cast<std::int32_t>(k + 1);
            return d;
        }
        linesOf[r->codePoint].push_back(static_cast<std::int32_t>(k + 1));
        d.records.push_back(std::move(*r));
    }
    if (d.records.empty())
        d.failingLine = 2;
    for (const auto& [c, at] : linesOf) {
        if (d.failingLine == 0 && at.size() > 1)
            d.failingLine = at[1];
    }
    if (d.failingLine != 0)
        d.records.clear();
    return d;
}

// One character of a code list: its place among the records from 1, character, strokes, codes.
struct CodedRow {
    std::int32_t index = 0;
    std::string character;
    int strokes = 0;
    std::vector<std::string> codes;
    bool operator==(const CodedRow&) const = default;
};

// The code list of one version and set: every record, the HKSCS-only ones only for that set.
inline std::vector<CodedRow> CodeRows(const Details& d, CodeVersion version, CharacterSet set)
{
    std::vector<CodedRow> rows;
    for (std::size_t i = 0; i < d.records.size(); ++i) {
        const Record& r = d.records[i];
        if (r.hkscs && set == CharacterSet::Big5)
            continue;
        rows.push_back({static_cast<std::int32_t>(i + 1), r.character, r.strokes,
                        version == CodeVersion::Cangjie3 ? r.cangjie3 : r.cangjie5});
    }
    return rows;
}

// The same rows as the core's list gives them.
inline std::vector<CodedRow> CodeRows(std::span<const CodedChar> chars)
{
    std::vector<CodedRow> rows;
    for (const CodedChar& c : chars) {
        CodedRow& row = rows.emplace_back();
        row.index = c.Index;
        row.character = c.Character.View();
        row.strokes = c.Strokes;
        for (const CodeText& code : c.Codes)
            row.codes.emplace_back(code.View());
    }
    return rows;
}

// Whether the core's record holds exactly the values of the reference's.
inline bool SameRecord(const CharDetails& d, const Record& r)
{
    const auto codes = [](std::span<const CodeText> list) {
        std::vector<std::string> out;
        for (const CodeText& code : list)
            out.emplace_back(code.View());
        return out;
    };
    return d.Character == r.character && d.CodePoint == r.codePoint && d.Big5 == r.big5 &&
           d.Hkscs == r.hkscs && codes(d.Cangjie3) == r.cangjie3 &&
           codes(d.Cangjie5) == r.cangjie5 && d.Strokes == r.strokes && d.Jyutping == r.jyutping &&
           d.Mandarin == r.mandarin && d.Definition == r.definition && d.Grade == r.grade;
}

inline std::ostream& operator<<(std::ostream& os, const CodedRow& row)
{
    os << row.index << ' ' << row.character << ' ' << row.strokes;
    for (const std::string& code : row.codes)
        os << ' ' << code;
    return os;
}

} // namespace pelvoro::reference

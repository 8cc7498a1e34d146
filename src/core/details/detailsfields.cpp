// SPDX-License-Identifier: MIT
#include "core/details/detailsfields.h"

#include "core/base/codeletters.h"
#include "core/base/shown.h"
#include "core/base/strokes.h"
#include "core/base/utf8.h"
#include "core/files/loaderror.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace pelvoro
{
namespace
{

// The school grades Unihan's kGradeLevel names.
constexpr int MinGrade = 1;
constexpr int MaxGrade = 6;

[[noreturn]] void ThrowBadValue(std::string_view text, const char* what, std::int32_t line)
{
    throw LoadError(LoadErrorKind::BadLine,
                    "'" + ShownQuote(text) + "' is not a valid " + std::string(what), line);
}

[[noreturn]] void ThrowColumnCount(std::size_t n, std::int32_t line)
{
    throw LoadError(LoadErrorKind::BadLine,
                    "The line has " + std::to_string(n) + " columns, not " +
                        std::to_string(DetailsColumnCount),
                    line);
}

// One character in well-formed UTF-8.
bool IsOneCharacter(std::string_view text)
{
    const std::optional<Utf8Char> c = DecodeUtf8Char(text);
    return c && c->Length == text.size();
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Upper-case hexadecimal digits, all of text; -1 for anything else.
std::int64_t ParseHex(std::string_view text)
{
    std::int64_t value = 0;
    for (const char c : text) {
        const int d = HexDigit(c);
        if (d < 0)
            return -1;
        value = value * 16 + d;
    }
    return value;
}

// "U+" and 4 to 6 hexadecimal digits naming a Unicode scalar value.
bool ParseCodePoint(std::string_view text, char32_t& c)
{
    if (text.size() < 6 || text.size() > 8 || !text.starts_with("U+"))
        return false;
    const std::int64_t value = ParseHex(text.substr(2));
    if (value < 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    c = static_cast<char32_t>(value);
    return true;
}

// A small decimal number of one or two digits within [low, high], or an empty text (0).
bool ParseSmall(std::string_view text, int low, int high, std::int8_t& value)
{
    if (text.empty()) {
        value = 0;
        return true;
    }
    if (text.size() > 2 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int n = text.size() == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
    if (n < low || n > high || (text.size() == 2 && text[0] == '0'))
        return false;
    value = static_cast<std::int8_t>(n);
    return true;
}

// Appends the blank-separated codes of text to codes; each is 1 to 5 letters A to Y (A to Z
// with letterZ).
std::span<const CodeText> ParseCodes(std::string_view text, std::vector<CodeText>& codes,
                                     std::int32_t line, bool letterZ)
{
    const std::size_t first = codes.size();
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        // One code: the letters up to the next blank, checked as they are passed.
        const char* const start = p;
        bool letters = true;
        for (; p < end && *p != ' '; ++p)
            letters = letters && (letterZ ? IsSearchLetter(*p) : IsCodeLetter(*p));
        const auto size = static_cast<std::size_t>(p - start);
        if (!letters || size == 0 || size > static_cast<std::size_t>(MaxCodeLength))
            ThrowBadValue(std::string_view(start, size), "Cangjie code", line);
        codes.emplace_back(std::string_view(start, size));
        if (p < end && ++p == end)
            ThrowBadValue({}, "Cangjie code", line); // a blank after the last code
    }
    return {codes.data() + first, codes.size() - first};
}

} // namespace

void ParseRecord(CharDetails& d, const DetailsColumns& column, std::size_t n, std::int32_t line,
                 std::vector<CodeText>& codes, const RecordRules& rules)
{
    if (n != DetailsColumnCount)
        ThrowColumnCount(n, line);
    d.Big5.reset(); // the one value a line may leave unset
    d.Character = column[0];
    if (!IsOneCharacter(d.Character))
        ThrowBadValue(column[0], "character", line);
    if (!ParseCodePoint(column[1], d.CodePoint))
        ThrowBadValue(column[1], "code point", line);
    // The character shown is the one looked up by its code point.
    if (EncodeUtf8(d.CodePoint) != d.Character)
        ThrowBadValue(column[0], "character for its code point", line);
    if (!column[2].empty()) {
        const std::int64_t big5 = column[2].size() == 4 ? ParseHex(column[2]) : -1;
        if (big5 < 0x8000)
            ThrowBadValue(column[2], "Big5 code", line);
        d.Big5 = static_cast<std::uint16_t>(big5);
    }
    // An HKSCS-only character is the one without a Big5 code; where the file also holds
    // characters of neither, those have no Big5 code and the flag 0.
    const bool flagged = column[3] == "1";
    if (d.Big5 ? column[3] != "0" : !(flagged || (rules.OutsideBig5AndHkscs && column[3] == "0")))
        ThrowBadValue(column[3],
                      d.Big5 ? "HKSCS flag beside a Big5 code" : "HKSCS flag without a Big5 code",
                      line);
    d.Hkscs = flagged;
    // codes may grow while the second list is read: the first span is taken after it.
    const std::size_t first = codes.size();
    const std::span<const CodeText> cangjie3 = ParseCodes(column[4], codes, line, rules.LetterZ);
    const std::size_t count3 = cangjie3.size();
    const std::span<const CodeText> cangjie5 = ParseCodes(column[5], codes, line, rules.LetterZ);
    d.Cangjie3 = {codes.data() + first, count3};
    d.Cangjie5 = cangjie5;
    if (!ParseSmall(column[6], MinStrokes, rules.MaxStrokes, d.Strokes))
        ThrowBadValue(column[6], "stroke count", line);
    d.Jyutping = column[7];
    d.Mandarin = column[8];
    d.Definition = column[9];
    for (const auto& [text, what] :
         {std::pair{d.Jyutping, "Jyutping reading"}, std::pair{d.Mandarin, "Mandarin reading"},
          std::pair{d.Definition, "definition"}})
        // Printed as they stand, so a damaged file must not bring broken text or terminal
        // controls with them.
        if (!ShownAsIs(text))
            ThrowBadValue(text, what, line);
    if (!ParseSmall(column[10], MinGrade, MaxGrade, d.Grade))
        ThrowBadValue(column[10], "grade", line);
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#include "lookup/details.h"

#include "lookup/codeletters.h"
#include "lookup/codetable.h"
#include "lookup/fileerror.h"
#include "lookup/search.h"
#include "lookup/utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__) && !defined(PELVORO_NO_SSE2)
#include <emmintrin.h>
#endif

namespace pelvoro
{
namespace
{

constexpr std::size_t ColumnCount = 11;

// A piece of the file shown in a message: printable ASCII as it is, every other byte as U+FFFD,
// so that a damaged file cannot put control bytes or broken UTF-8 on a terminal; long pieces
// are cut.
std::string Shown(std::string_view text)
{
    constexpr std::size_t MaxShown = 40;
    std::string shown;
    for (const char c : text.substr(0, MaxShown)) {
        if (c >= 0x20 && c < 0x7f)
            shown += c;
        else
            shown += "\xEF\xBF\xBD";
    }
    if (text.size() > MaxShown)
        shown += "\xE2\x80\xA6";
    return shown;
}

[[noreturn]] void ThrowBadValue(std::string_view text, const char* what, std::int32_t line)
{
    throw LoadError(LoadErrorKind::BadLine,
                    "'" + Shown(text) + "' is not a valid " + std::string(what), line);
}

// One character in well-formed UTF-8.
bool IsOneCharacter(std::string_view text)
{
    const std::optional<Utf8Char> c = DecodeUtf8Char(text);
    return c && c->Length == text.size();
}

// Well-formed UTF-8 without control characters: the text columns are printed and shown as they
// stand, so a damaged file must not bring broken text or terminal controls with it.
bool PrintableText(std::string_view text)
{
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7f)
                return false;
            text.remove_prefix(1);
            continue;
        }
        const std::optional<Utf8Char> c = DecodeUtf8Char(text);
        if (!c || (c->Value >= 0x80 && c->Value < 0xa0))
            return false;
        text.remove_prefix(c->Length);
    }
    return true;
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

// Appends the blank-separated codes of text to codes; each is 1 to 5 letters A to Y.
std::span<const CodeText> ParseCodes(std::string_view text, std::vector<CodeText>& codes,
                                     std::int32_t line)
{
    const std::size_t first = codes.size();
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        // One code: the letters up to the next blank, checked as they are passed.
        const char* const start = p;
        bool letters = true;
        for (; p < end && *p != ' '; ++p)
            letters = letters && IsCodeLetter(*p);
        const auto size = static_cast<std::size_t>(p - start);
        if (!letters || size == 0 || size > static_cast<std::size_t>(MaxCodeLength))
            ThrowBadValue(std::string_view(start, size), "Cangjie code", line);
        // The room was reserved for the most codes a file of this size can hold, so the codes
        // never move.
        codes.emplace_back(std::string_view(start, size));
        if (p < end && ++p == end)
            ThrowBadValue({}, "Cangjie code", line); // a blank after the last code
    }
    return {codes.data() + first, codes.size() - first};
}

using Columns = std::array<std::string_view, ColumnCount>;
// The columns a code list reads: up to the strokes.
constexpr std::size_t HeadColumns = 7;

// The columns up to the strokes of one line's record, the Cangjie 3 codes appended to codes3
// and the Cangjie 5 ones to codes5 (which may be one vector).
void ParseHead(CharDetails& d, std::span<const std::string_view> column, std::int32_t number,
               std::vector<CodeText>& codes3, std::vector<CodeText>& codes5)
{
    d.Character = column[0];
    if (!IsOneCharacter(d.Character))
        ThrowBadValue(column[0], "character", number);
    if (!ParseCodePoint(column[1], d.CodePoint))
        ThrowBadValue(column[1], "code point", number);
    // The character shown is the one looked up by its code point.
    if (EncodeUtf8(d.CodePoint) != d.Character)
        ThrowBadValue(column[0], "character for its code point", number);
    if (!column[2].empty()) {
        const std::int64_t big5 = column[2].size() == 4 ? ParseHex(column[2]) : -1;
        if (big5 < 0x8000)
            ThrowBadValue(column[2], "Big5 code", number);
        d.Big5 = static_cast<std::uint16_t>(big5);
    }
    // An HKSCS-only character is the one without a Big5 code.
    if (column[3] != (d.Big5 ? "0" : "1"))
        ThrowBadValue(column[3],
                      d.Big5 ? "HKSCS flag beside a Big5 code" : "HKSCS flag without a Big5 code",
                      number);
    d.Hkscs = !d.Big5;
    d.Cangjie3 = ParseCodes(column[4], codes3, number);
    d.Cangjie5 = ParseCodes(column[5], codes5, number);
    if (!ParseSmall(column[6], MinStrokes, MaxStrokes, d.Strokes))
        ThrowBadValue(column[6], "stroke count", number);
}

[[noreturn]] void ThrowColumnCount(std::size_t n, std::int32_t number)
{
    throw LoadError(LoadErrorKind::BadLine,
                    "The line has " + std::to_string(n) + " columns, not " +
                        std::to_string(ColumnCount),
                    number);
}

// One line's record from its columns; n is how many the line has (only the first ColumnCount
// are stored).
void ParseRecord(CharDetails& d, const Columns& column, std::size_t n, std::int32_t number,
                 std::vector<CodeText>& codes)
{
    if (n != ColumnCount)
        ThrowColumnCount(n, number);
    ParseHead(d, column, number, codes, codes);
    d.Jyutping = column[7];
    d.Mandarin = column[8];
    d.Definition = column[9];
    for (const auto& [text, what] :
         {std::pair{d.Jyutping, "Jyutping reading"}, std::pair{d.Mandarin, "Mandarin reading"},
          std::pair{d.Definition, "definition"}})
        if (!PrintableText(text))
            ThrowBadValue(text, what, number);
    if (!ParseSmall(column[10], 1, 9, d.Grade))
        ThrowBadValue(column[10], "grade", number);
}

std::string_view WithoutCr(std::string_view line)
{
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

// index := code point << 32 | record number, for every record, in the order std::sort gives
// them. A radix sort of two passes of 11 bits over the 21 bits of a code point, each pass
// stable, so that records of one code point keep their order; cheaper than std::sort on this
// many keys.
void SortByCodePoint(const std::vector<CharDetails>& records, std::vector<std::uint64_t>& index)
{
    constexpr unsigned Bits = 11;
    constexpr std::size_t Buckets = std::size_t{1} << Bits;
    std::array<std::uint32_t, Buckets> low{};
    std::array<std::uint32_t, Buckets> high{};
    for (const CharDetails& d : records) {
        ++low[d.CodePoint & (Buckets - 1)];
        ++high[d.CodePoint >> Bits];
    }
    const auto starts = [](std::array<std::uint32_t, Buckets>& count) {
        std::uint32_t at = 0;
        for (std::uint32_t& c : count)
            at += std::exchange(c, at);
    };
    starts(low);
    starts(high);
    std::vector<std::uint64_t> byLow(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        byLow[low[records[i].CodePoint & (Buckets - 1)]++] =
            std::uint64_t{records[i].CodePoint} << 32 | i;
    index.resize(records.size());
    for (const std::uint64_t key : byLow)
        index[high[key >> (32 + Bits)]++] = key;
}

// Where the first line ends; throws unless it names the columns of a details file.
std::size_t HeaderEnd(std::string_view text)
{
    const std::size_t headerEnd = std::min(text.find('\n'), text.size());
    if (WithoutCr(text.substr(0, headerEnd)) != DetailsHeader)
        throw LoadError(LoadErrorKind::BadLine,
                        "The first line does not name the columns of a details file", 1);
    return headerEnd;
}

// The bytes of the file open as fd, read whole: one buffer of a regular file's size, or one
// that grows for anything else (a pipe).
std::pair<std::unique_ptr<char[]>, std::size_t> ReadWhole(int fd, const struct stat& info)
{
    const auto tooLarge = [] {
        throw LoadError(LoadErrorKind::TooManyLines, "The details file is larger than " +
                                                         std::to_string(MaxDetailsBytes >> 20) +
                                                         " MiB");
    };
    std::size_t capacity = S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 1 << 16;
    if (capacity > MaxDetailsBytes)
        tooLarge();
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t used = 0;
    for (;;) {
        if (used == capacity) {
            if (S_ISREG(info.st_mode))
                break; // a file that grows while it is read is taken as it was
            if (capacity == MaxDetailsBytes)
                tooLarge();
            const std::size_t larger = std::min(capacity * 2, MaxDetailsBytes);
            auto grown = std::make_unique_for_overwrite<char[]>(larger);
            std::memcpy(grown.get(), bytes.get(), used);
            bytes = std::move(grown);
            capacity = larger;
        }
        const ssize_t n = ::read(fd, bytes.get() + used, capacity - used);
        if (n > 0)
            used += static_cast<std::size_t>(n);
        else if (n == 0)
            break;
        else if (errno != EINTR)
            ThrowSystemError(errno);
    }
    return {std::move(bytes), used};
}

struct Fd {
    int fd;
    ~Fd() { ::close(fd); }
};

// Opens path read-only; throws LoadError when it cannot.
int OpenReadOnly(const std::string& path, struct stat& info)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        ThrowSystemError(errno);
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        ThrowSystemError(error);
    }
    return fd;
}

// Cuts the line that begins at p into its first HeadColumns columns (fewer when the line has
// fewer) and moves p past the line's end without reading the rest. Returns how many columns it
// found; lineEnded tells whether the line ended with a line feed.
std::size_t SplitHead(const char*& p, const char* end,
                      std::array<std::string_view, HeadColumns>& column, bool& lineEnded)
{
    std::size_t n = 0;
    const char* field = p;
    const auto cut = [&](const char* at) {
        column[n++] = std::string_view(field, static_cast<std::size_t>(at - field));
        field = at + 1;
    };
    lineEnded = false;
#if defined(__SSE2__) && !defined(PELVORO_NO_SSE2)
    // The head columns nearly always lie in the line's first 64 bytes: their separators found
    // at once; anything else goes on byte by byte below.
    if (end - p >= 64) {
        const __m128i tab = _mm_set1_epi8('\t');
        const __m128i lf = _mm_set1_epi8('\n');
        std::uint64_t tabs = 0, lfs = 0;
        for (int i = 0; i < 4; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            tabs |=
                std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, tab)))}
                << (16 * i);
            lfs |=
                std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)))}
                << (16 * i);
        }
        const char* const block = p;
        for (std::uint64_t found = tabs | lfs; found != 0 && n < HeadColumns; found &= found - 1) {
            const int at = std::countr_zero(found);
            cut(block + at);
            if ((lfs >> at) & 1) {
                p = block + at + 1;
                lineEnded = true;
                return n;
            }
            if (n == HeadColumns) {
                const std::uint64_t later = at == 63 ? 0 : lfs >> (at + 1) << (at + 1);
                if (later != 0) {
                    p = block + std::countr_zero(later) + 1;
                    lineEnded = true;
                    return n;
                }
                p = block + at + 1;
                break;
            }
        }
        if (n < HeadColumns)
            p = block + 64;
    }
#endif
    for (; p < end && n < HeadColumns; ++p) {
        if (*p == '\t' || *p == '\n') {
            cut(p);
            if (*p == '\n') {
                ++p;
                lineEnded = true;
                return n;
            }
        }
    }
    if (n == HeadColumns) {
        // The rest of the line is not read.
        const void* const lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        p = lf != nullptr ? static_cast<const char*>(lf) + 1 : end;
        lineEnded = lf != nullptr;
    } else {
        cut(end); // the last line, without a line end
        p = end;
    }
    return n;
}

} // namespace

std::vector<std::string_view> SplitList(std::string_view list)
{
    std::vector<std::string_view> items;
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t blank = std::min(list.find(' ', at), list.size());
        if (blank > at)
            items.push_back(list.substr(at, blank - at));
        at = blank + 1;
    }
    return items;
}

const CharDetails* DetailsTable::Find(char32_t c) const
{
    const std::uint64_t key = std::uint64_t{c} << 32;
    const auto it = std::lower_bound(byCodePoint_.begin(), byCodePoint_.end(), key);
    if (it == byCodePoint_.end() || (*it >> 32) != c)
        return nullptr;
    return &records_[static_cast<std::uint32_t>(*it)];
}

DetailsTable ParseDetailsBuffer(std::unique_ptr<char[]> bytes, std::size_t size)
{
    DetailsTable table;
    const std::string_view text(bytes.get(), size);
    const std::size_t headerEnd = HeaderEnd(text);

    // Room for the most a file of this size can hold, so that nothing moves once written. The
    // records' spans point into codes_, which must never move: a code takes at least two bytes
    // (a letter and the blank or tab after it). A well-formed line takes at least 18 bytes (a
    // character, a code point, a flag and ten tabs), so records_ grows only for a damaged line,
    // which fails the load. Pages never written cost nothing.
    table.records_.reserve(size / 18 + 1);
    table.codes_.reserve(size / 2);

    Columns column;
    std::size_t n = 0; // columns of the current line so far
    std::int32_t line = 2;
    const char* p = text.data() + std::min(headerEnd + 1, size);
    const char* const end = text.data() + size;
    const char* field = p;
    // Ends the field at separator at, which is a tab or a line feed.
    const auto separator = [&](const char* at) {
        if (n < ColumnCount)
            column[n] = std::string_view(field, static_cast<std::size_t>(at - field));
        ++n;
        field = at + 1;
        if (*at == '\n') {
            if (n <= ColumnCount)
                column[n - 1] = WithoutCr(column[n - 1]);
            ParseRecord(table.records_.emplace_back(), column, n, line++, table.codes_);
            n = 0;
        }
    };
#if defined(__SSE2__) && !defined(PELVORO_NO_SSE2)
    // Tabs and line feeds found 64 bytes at a time.
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 64; p += 64) {
        std::uint64_t found = 0;
        for (int i = 0; i < 4; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, lf));
            found |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(hit))} << (16 * i);
        }
        for (; found != 0; found &= found - 1)
            separator(p + std::countr_zero(found));
    }
#endif
    for (; p < end; ++p) {
        if (*p == '\t' || *p == '\n')
            separator(p);
    }
    if (field < end || n > 0) {
        // The last line, without a line end.
        if (n < ColumnCount)
            column[n] = WithoutCr(std::string_view(field, static_cast<std::size_t>(end - field)));
        ParseRecord(table.records_.emplace_back(), column, n + 1, line, table.codes_);
    }

    SortByCodePoint(table.records_, table.byCodePoint_);
    const auto twice =
        std::adjacent_find(table.byCodePoint_.begin(), table.byCodePoint_.end(),
                           [](std::uint64_t a, std::uint64_t b) { return (a >> 32) == (b >> 32); });
    if (twice != table.byCodePoint_.end()) {
        const auto line = [](std::uint64_t entry) {
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(entry)) + 2;
        };
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(twice[0] >> 32));
        throw LoadError(LoadErrorKind::BadLine,
                        "'" + std::string(name) + "' is listed twice, first on line " +
                            std::to_string(line(twice[0])),
                        line(twice[1]));
    }
    table.bytes_ = std::move(bytes);
    return table;
}

DetailsTable ParseDetails(std::string_view bytes)
{
    auto copy = std::make_unique_for_overwrite<char[]>(bytes.size());
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    return ParseDetailsBuffer(std::move(copy), bytes.size());
}

DetailsTable LoadDetails(const std::string& path)
{
    struct stat info {
    };
    const Fd file{OpenReadOnly(path, info)};
    auto [bytes, size] = ReadWhole(file.fd, info);
    return ParseDetailsBuffer(std::move(bytes), size);
}

void ScanCodeList(std::string_view text, CodeVersion version, CharacterSet set,
                  const std::function<void(const CodedChar&)>& visit)
{
    const std::size_t headerEnd = HeaderEnd(text);
    std::vector<CodeText> codes; // one line's
    const std::size_t codeColumn = version == CodeVersion::Cangjie3 ? 4 : 5;
    std::array<std::string_view, HeadColumns> column;
    const char* p = text.data() + std::min(headerEnd + 1, text.size());
    const char* const end = text.data() + text.size();
    for (std::int32_t number = 2; p < end; ++number) {
        bool lineEnded = false;
        const std::size_t n = SplitHead(p, end, column, lineEnded);
        if (n < HeadColumns) {
            if (n > 0)
                column[n - 1] = WithoutCr(column[n - 1]);
            ThrowColumnCount(n, number);
        }
        column[HeadColumns - 1] = WithoutCr(column[HeadColumns - 1]);

        // Only the columns a code search shows or reads are checked.
        const std::string_view character = column[0];
        if (!IsOneCharacter(character))
            ThrowBadValue(character, "character", number);
        const bool hkscs = column[2].empty();
        if (column[3] != (hkscs ? "1" : "0"))
            ThrowBadValue(
                column[3],
                hkscs ? "HKSCS flag without a Big5 code" : "HKSCS flag beside a Big5 code", number);
        if (hkscs && set == CharacterSet::Big5)
            continue;
        CodedChar c;
        codes.clear();
        c.Codes = ParseCodes(column[codeColumn], codes, number);
        c.Index = number - 1;
        c.Character.Assign(character);
        if (!ParseSmall(column[6], MinStrokes, MaxStrokes, c.Strokes))
            ThrowBadValue(column[6], "stroke count", number);
        visit(c);
    }
}

CodeList ParseCodeList(std::string_view text, CodeVersion version, CharacterSet set)
{
    // As in ParseDetailsBuffer: room for the most codes a file of this size holds, so that the
    // spans into codes never move; pages never written cost nothing.
    std::vector<CodeText> codes;
    codes.reserve(text.size() / 2);
    std::vector<CodedChar> chars;
    ScanCodeList(text, version, set, [&](const CodedChar& c) {
        const std::size_t first = codes.size();
        codes.insert(codes.end(), c.Codes.begin(), c.Codes.end());
        CodedChar& kept = chars.emplace_back(c);
        kept.Codes = std::span<const CodeText>(codes.data() + first, c.Codes.size());
    });
    return CodeList(std::move(codes), std::move(chars));
}

void ScanCodeFile(const std::string& path, CodeVersion version, CharacterSet set,
                  const std::function<void(const CodedChar&)>& visit)
{
    struct stat info {
    };
    const Fd file{OpenReadOnly(path, info)};
    if (S_ISREG(info.st_mode) && info.st_size > 0 &&
        static_cast<std::size_t>(info.st_size) <= MaxDetailsBytes) {
        // Nothing keeps the bytes, so the mapping ends with the scan.
        const auto size = static_cast<std::size_t>(info.st_size);
        void* const map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.fd, 0);
        if (map != MAP_FAILED) {
            struct Unmap {
                void* map;
                std::size_t size;
                ~Unmap() { ::munmap(map, size); }
            } unmap{map, size};
            ScanCodeList(std::string_view(static_cast<const char*>(map), size), version, set,
                         visit);
            return;
        }
    }
    auto [bytes, size] = ReadWhole(file.fd, info);
    ScanCodeList(std::string_view(bytes.get(), size), version, set, visit);
}

CodeList LoadCodeList(const std::string& path, CodeVersion version, CharacterSet set)
{
    std::vector<CodeText> codes;
    std::vector<CodedChar> chars;
    std::vector<std::size_t> firsts;
    ScanCodeFile(path, version, set, [&](const CodedChar& c) {
        firsts.push_back(codes.size());
        codes.insert(codes.end(), c.Codes.begin(), c.Codes.end());
        chars.push_back(c);
    });
    // The codes have stopped moving: the spans point into them now.
    for (std::size_t i = 0; i < chars.size(); ++i)
        chars[i].Codes = std::span<const CodeText>(codes.data() + firsts[i], chars[i].Codes.size());
    return CodeList(std::move(codes), std::move(chars));
}

} // namespace pelvoro

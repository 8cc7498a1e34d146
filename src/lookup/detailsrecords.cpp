// SPDX-License-Identifier: MIT
#include "lookup/detailsrecords.h"

#include "lookup/detailsfields.h"
#include "lookup/loaderror.h"
#include "lookup/simd.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <string>
#include <utility>

namespace pelvoro
{
namespace
{

std::string_view WithoutCr(std::string_view line)
{
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

// Where the records begin; throws unless the first line names the columns of a details file.
std::size_t RecordsStart(std::string_view text)
{
    const std::size_t headerEnd = std::min(text.find('\n'), text.size());
    if (WithoutCr(text.substr(0, headerEnd)) != DetailsHeader)
        throw LoadError(LoadErrorKind::BadLine,
                        "The first line does not name the columns of a details file", 1);
    return std::min(headerEnd + 1, text.size());
}

// index := code point << 32 | record index, for every record, sorted. A radix sort of two
// passes of 11 bits over the 21 bits of a code point, each pass stable, so that records of one
// code point keep the file's order: what std::sort of the keys gives, for less.
std::vector<std::uint64_t> SortByCodePoint(const std::vector<char32_t>& codePoints)
{
    constexpr unsigned Bits = 11;
    constexpr std::size_t Buckets = std::size_t{1} << Bits;
    std::array<std::uint32_t, Buckets> low{};
    std::array<std::uint32_t, Buckets> high{};
    for (const char32_t c : codePoints) {
        ++low[c & (Buckets - 1)];
        ++high[c >> Bits];
    }
    const auto starts = [](std::array<std::uint32_t, Buckets>& count) {
        std::uint32_t at = 0;
        for (std::uint32_t& c : count)
            at += std::exchange(c, at);
    };
    starts(low);
    starts(high);
    std::vector<std::uint64_t> byLow(codePoints.size());
    for (std::size_t i = 0; i < codePoints.size(); ++i)
        byLow[low[codePoints[i] & (Buckets - 1)]++] = std::uint64_t{codePoints[i]} << 32 | i;
    std::vector<std::uint64_t> index(codePoints.size());
    for (const std::uint64_t key : byLow)
        index[high[key >> (32 + Bits)]++] = key;
    return index;
}

// Throws for the lowest code point listed twice in keys (sorted), on its second line.
void CheckListedOnce(const std::vector<std::uint64_t>& keys)
{
    const auto twice =
        std::adjacent_find(keys.begin(), keys.end(),
                           [](std::uint64_t a, std::uint64_t b) { return (a >> 32) == (b >> 32); });
    if (twice == keys.end())
        return;
    const auto line = [](std::uint64_t key) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(key)) + 2;
    };
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(twice[0] >> 32));
    throw LoadError(LoadErrorKind::BadLine,
                    "'" + std::string(name) + "' is listed twice, first on line " +
                        std::to_string(line(twice[0])),
                    line(twice[1]));
}

} // namespace

std::vector<std::uint64_t>
ReadRecords(std::string_view text, std::vector<CodeText>& codes,
            const std::function<void(const CharDetails&, std::int32_t)>& take)
{
    const char* p = text.data() + RecordsStart(text);
    const char* const end = text.data() + text.size();
    std::vector<char32_t> codePoints;
    DetailsColumns column;
    CharDetails d;
    std::size_t n = 0; // columns of the current line so far
    const char* field = p;
    const auto record = [&](std::size_t columns) {
        const auto line = static_cast<std::int32_t>(codePoints.size() + 2);
        ParseRecord(d, column, columns, line, codes);
        codePoints.push_back(d.CodePoint);
        take(d, line - 1);
    };
    // Ends the field at separator at, a tab or a line feed.
    const auto separator = [&](const char* at) {
        if (n < DetailsColumnCount)
            column[n] = std::string_view(field, static_cast<std::size_t>(at - field));
        ++n;
        field = at + 1;
        if (*at == '\n') {
            if (n <= DetailsColumnCount)
                column[n - 1] = WithoutCr(column[n - 1]);
            record(n);
            n = 0;
        }
    };
#if PELVORO_SSE2
    // Tabs and line feeds found 64 bytes at a time: what keeps the modes that read the file
    // within their goal in docs/performance.md. The byte loop below is the portable path.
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
        if (n < DetailsColumnCount)
            column[n] = WithoutCr(std::string_view(field, static_cast<std::size_t>(end - field)));
        record(n + 1);
    }
    if (codePoints.empty())
        throw LoadError(LoadErrorKind::BadLine, "The file lists no characters", 2);
    std::vector<std::uint64_t> keys = SortByCodePoint(codePoints);
    CheckListedOnce(keys);
    return keys;
}

LoadError DetailsTooLarge()
{
    return LoadError(LoadErrorKind::TooManyLines, "The details file is larger than " +
                                                      std::to_string(MaxDetailsBytes >> 20) +
                                                      " MiB");
}

} // namespace pelvoro

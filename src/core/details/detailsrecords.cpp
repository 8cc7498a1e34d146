// SPDX-License-Identifier: MIT
#include "core/details/detailsrecords.h"

#include "core/details/detailsfields.h"
#include "core/files/loaderror.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace pelvoro
{
namespace
{

// Where the records begin; throws unless the first line names the columns of a details file.
std::size_t RecordsStart(std::string_view text)
{
    const std::size_t headerEnd = std::min(text.find('\n'), text.size());
    if (WithoutCr(text.substr(0, headerEnd)) != DetailsHeader)
        throw LoadError(LoadErrorKind::BadLine,
                        "The first line does not name the columns of a details file", 1);
    return std::min(headerEnd + 1, text.size());
}

} // namespace

std::string_view WithoutCr(std::string_view line)
{
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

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

std::vector<std::uint64_t>
ReadRecords(std::string_view text, std::vector<CodeText>& codes,
            const std::function<void(const CharDetails&, std::int32_t)>& take)
{
    const char* p = text.data() + RecordsStart(text);
    const char* const end = text.data() + text.size();
    // code point << 32 | record index (from 0) of every record; once sorted, the records of one
    // code point stay in the file's order, so the duplicate check names the first line.
    std::vector<std::uint64_t> keys;
    DetailsColumns column;
    CharDetails d;
    std::size_t n = 0; // columns of the current line so far
    const char* field = p;
    const auto record = [&](std::size_t columns) {
        const auto line = static_cast<std::int32_t>(keys.size() + 2);
        ParseRecord(d, column, columns, line, codes);
        keys.push_back(std::uint64_t{d.CodePoint} << 32 | keys.size());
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
    // Plain byte loops and std::sort: no goal of docs/performance.md asks more of this parse
    // (see "The details file checked whole").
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
    if (keys.empty())
        throw LoadError(LoadErrorKind::BadLine, "The file lists no characters", 2);
    std::sort(keys.begin(), keys.end());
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

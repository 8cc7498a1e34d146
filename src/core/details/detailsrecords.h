// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/shortstring.h"
#include "core/details/details.h"
#include "core/files/loaderror.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace pelvoro
{

/// Reads every record of the text of a details file, in order, and hands each to take with its
/// place among the records, from 1; its spans point into codes, where its codes are appended (take
/// may clear codes, or reserve so that they never move). Checks the rules of the file as a
/// whole as well as every line's: the header, at least one record, no code point twice. Returns
/// code point << 32 | record index (from 0) of every record, sorted. Throws LoadError of kind
/// BadLine: on the header, else the first damaged line, else line 2 of a file of no records,
/// else the second line of the lowest code point listed twice.
std::vector<std::uint64_t>
ReadRecords(std::string_view text, std::vector<CodeText>& codes,
            const std::function<void(const CharDetails&, std::int32_t)>& take);

/// The line without the carriage return of a CR LF line end.
std::string_view WithoutCr(std::string_view line);

/// Throws LoadError of kind BadLine for the lowest code point listed twice in keys (code point
/// << 32 | record index from 0, sorted), on the line of its second record.
void CheckListedOnce(const std::vector<std::uint64_t>& keys);

/// The error of a details file larger than MaxDetailsBytes.
LoadError DetailsTooLarge();

} // namespace pelvoro

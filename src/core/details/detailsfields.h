// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/shortstring.h"
#include "core/base/strokes.h"
#include "core/details/details.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pelvoro
{

/// How many columns a line of the details file has: as many as its header names.
inline constexpr std::size_t DetailsColumnCount = 11;
/// The columns of one line, without its line end; only the first DetailsColumnCount are kept.
using DetailsColumns = std::array<std::string_view, DetailsColumnCount>;

/// What the columns of a line may hold beyond the details file's own rules: the file of every
/// character shares its first columns, with codes of letters A to Z, stroke counts up to 99 and
/// characters that are in neither Big5 nor HKSCS.
struct RecordRules {
    bool LetterZ = false;
    std::int32_t MaxStrokes = pelvoro::MaxStrokes;
    bool OutsideBig5AndHkscs = false;
};

/// Checks every column of one line as data/README.md states them and fills d from them, its
/// codes of both versions appended to codes (d's spans point into codes, so codes must not move
/// while d is used). n is how many columns the line has; line is its number in the file. Throws
/// LoadError of kind BadLine naming the first bad column.
void ParseRecord(CharDetails& d, const DetailsColumns& column, std::size_t n, std::int32_t line,
                 std::vector<CodeText>& codes, const RecordRules& rules = {});

} // namespace pelvoro

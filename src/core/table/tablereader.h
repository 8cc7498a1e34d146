// SPDX-License-Identifier: MIT
#pragma once

#include "core/table/codetable.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pelvoro
{

// Parses a table file as its bytes arrive, each line straight from the piece that holds it, so
// that the file is never held whole: it may be anything a user names, of any size, or never end
// (/dev/zero, a pipe). Reading stops at the first failure, as the load fails there, and as soon
// as later bytes cannot change the result.
class TableReader
{
public:
    explicit TableReader(TCodeTable& table) : table_(table)
    {
        table_.CJcount = 0;
        table_.BadCodes = 0;
        table_.FirstBadCode = 0;
    }

    // Takes the next bytes of the file; false once the rest of the file cannot matter.
    bool Take(std::string_view chunk);

    // The end of the file (or of what was read of it): a last line without line end counts like
    // the others; then the first failure, if any, is thrown.
    void Finish();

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

    void Fail(LoadError error);

    // Parses one line without its line end into the next entry. False when reading should stop:
    // a bad stroke field.
    bool ParseAndStoreLine(std::string_view line);

    [[gnu::cold]] bool FailLine(std::string_view strokes);
    // The entry just counted has a code that is not letters A to Y.
    [[gnu::cold]] void MarkBadCode();

    TCodeTable& table_;
    std::optional<LoadError> failure_;
    bool inLine_ = false;      // a line has begun and not yet ended
    char head_[LineHead] = {}; // the first bytes of a line that goes on past a piece
    std::size_t headLen_ = 0;
    std::int32_t lines_ = 0; // lines begun
};

} // namespace pelvoro

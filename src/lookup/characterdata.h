// SPDX-License-Identifier: MIT
#pragma once

#include "lookup/charindex.h"
#include "lookup/charsummary.h"
#include "lookup/codetable.h"
#include "lookup/details.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace pelvoro
{

/// The code table by character and the details file, each read on its first use: the window
/// asks for them long after its first frame, the tool only for --char. A details file that is
/// missing or damaged is reported once, through the report given, and then stands for no
/// details at all.
class CharacterData
{
public:
    /// How a failed read of the details file at path is reported.
    using FailureReport = std::function<void(const std::string& path, const LoadError& error)>;

    /// The table must be loaded before the first question and stay unchanged afterwards.
    CharacterData(const TCodeTable& table, std::string detailsPath, FailureReport report);

    /// The table's entries by character.
    const CharIndex& Index();
    /// The details file, or nullptr when it could not be read.
    const DetailsTable* Details();
    /// The table entries (from 1) that hold c, in table order.
    std::span<const std::int32_t> Entries(char32_t c) { return Index().Lookup(c); }
    /// What the details file says of c, or nullptr.
    const CharDetails* DetailsOf(char32_t c);
    /// What the table and the details file together say of c (SummariseChar).
    CharSummary Summary(char32_t c);
    const std::string& DetailsPath() const { return detailsPath_; }

private:
    const TCodeTable& table_;
    std::string detailsPath_;
    FailureReport report_;
    std::optional<CharIndex> index_;
    std::optional<DetailsTable> details_;
    bool detailsRead_ = false;
};

} // namespace pelvoro

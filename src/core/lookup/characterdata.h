// SPDX-License-Identifier: MIT
#pragma once

#include "core/details/details.h"
#include "core/lookup/charsummary.h"
#include "core/table/charindex.h"
#include "core/table/codetable.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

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
    /// The codes of c in version, the one its typist types first first (VersionCodes of the
    /// Summary): Cangjie 3 the table's codes, then the details file's others; Cangjie 5 the
    /// details file's. Empty when neither source knows one.
    std::vector<CodeText> Codes(char32_t c, CodeVersion version);
    /// The first of Codes(c, version), or an empty code. A table character's Cangjie 3 code is
    /// the table's, and reads no details file.
    CodeText FirstCode(char32_t c, CodeVersion version);
    /// Whether a search of set lists c: a character of the table or of the details file's
    /// table part, or with Hkscs, any the details file knows.
    bool InSet(char32_t c, CharacterSet set);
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

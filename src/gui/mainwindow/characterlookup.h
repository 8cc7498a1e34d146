// SPDX-License-Identifier: MIT
#pragma once

#include "core/details/details.h"
#include "core/lookup/characterdata.h"
#include "core/lookup/charsummary.h"
#include "core/table/codetable.h"

#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pelvoro
{

// The window's character data (the core's CharacterData), read on first use, never at start-up:
// a paste, a drop or a hint asks for it long after the first frame. A details file that is
// missing or damaged is reported once on stderr, in the window's words.
// The one character that text is, or 0.
char32_t soleCharacter(const QString& text);

// One line on stderr in the window's words: the details file at path could not be read, and
// what the window does without it (consequence).
void reportDetailsFailure(const std::string& path, const LoadError& error, const char* consequence);

class CharacterLookup
{
public:
    // The table must be loaded before the first question and stay unchanged afterwards.
    CharacterLookup(const TCodeTable& table, std::string detailsPath);

    // The table entries (from 1) that hold c, in table order.
    std::span<const std::int32_t> entries(char32_t c) { return data_.Entries(c); }
    // What the details file says of c, or nullptr.
    const CharDetails* details(char32_t c) { return data_.DetailsOf(c); }
    // What the hint shows of c: the summary that pelvoro-lookup --char prints.
    CharSummary summary(char32_t c) { return data_.Summary(c); }
    // The codes of c in version, the first one first (the core's CharacterData::Codes).
    std::vector<CodeText> codes(char32_t c, CodeVersion version) { return data_.Codes(c, version); }
    CodeText firstCode(char32_t c, CodeVersion version) { return data_.FirstCode(c, version); }
    // The first code in version of the one character that text is: what "複製字碼" copies.
    // Empty for a text that is not one character, or one that has no code in version.
    QString firstCode(const QString& text, CodeVersion version);
    // Whether the lists of set show c (CharacterData::InSet).
    bool inSet(char32_t c, CharacterSet set) { return data_.InSet(c, set); }
    // The details file's records (read now if they were not yet), or nullptr when it cannot be
    // read; then detailsFailure() says why.
    const DetailsTable* detailsTable() { return data_.Details(); }
    const std::string& detailsPath() const { return data_.DetailsPath(); }
    const std::string& detailsFailure() const { return failure_; }

private:
    std::string failure_;
    CharacterData data_;
};

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include "core/details/details.h"
#include "core/lookup/characterdata.h"
#include "core/lookup/charsummary.h"
#include "core/search/settings.h"
#include "core/table/codetable.h"

#include <QString>

#include <cstdint>
#include <span>
#include <string_view>

namespace pelvoro
{

// The name of version's codes in the window's texts: 倉頡 (Cangjie 3) or 倉頡五代.
QString VersionName(CodeVersion version);

// The hint of a shown character, as rich text, one row a fact of the core's summary (what
// pelvoro-lookup --char prints): each code of version (VersionCodes) and its radicals, the
// first one's quick code, the other version's codes when they differ (CodesDiffer), strokes,
// Jyutping, Mandarin, meaning, code point and Big5 code. Every text from a file is escaped.
QString CharacterHint(const CharSummary& s, CodeVersion version);

// The hint of a shown code text such as AB: its letters and their radicals, as rich text.
QString CodeTextHint(std::string_view code);

// The hint of a shown text, as rich text, and as one plain sentence for a screen reader that
// begins with the text ("倉：倉頡 OIAR 人戈日口，速成 OR 人口，..."): a code text's radicals,
// a character's details; both empty for any other text.
struct TextHint {
    QString Rich;
    QString Spoken;
};
TextHint HintOfText(CharacterData& data, const QString& text, CodeVersion version);

// Plain text saying that c is not in the table, with the first Cangjie code that details
// gives (when not null): 「嘅」不在字表中（倉頡 RAIU）.
QString MissingCharacterHint(char32_t c, const CharDetails* details);

// Plain text saying that c is a Hong Kong character, which the lists show once 香港字 is
// ticked, with its first code of version when there is one:
// 「嘅」是香港字，勾選「香港字」即可查到（倉頡 RAIU）.
QString HongKongCharacterHint(char32_t c, const CodeText& code, CodeVersion version);

// Plain text saying where the set menu of the 香港字 box finds c: among every Chinese character
// (全部中文字), or with the punctuation marks and symbols (標點符號), with its code where there
// is one: 「𠮷」不在所選的字集中，在「香港字」右鍵選「全部中文字」即可查到（倉頡 GR）.
QString OtherSetCharacterHint(char32_t c, const CodeText& code, CodeVersion version,
                              bool punctuation);

} // namespace pelvoro

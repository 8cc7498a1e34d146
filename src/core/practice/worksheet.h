// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/codeset.h"
#include "core/base/shortstring.h"
#include "core/details/details.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoro
{

/// One character of a worksheet: a box for each letter of its code on the sheet, the code and
/// its radicals on the answer key.
struct WorksheetItem {
    char32_t CodePoint = 0;
    std::string Character;            ///< UTF-8
    CodeText Code;                    ///< the first code of the version: the one a typist types
    std::string Radicals;             ///< of Code, UTF-8: OIAR gives 人戈日口
    std::vector<CodeText> OtherCodes; ///< the version's further codes, for the key
};

/// Why a character of a text has no box on the sheet.
enum class WorksheetSkip {
    NotChinese, ///< punctuation, a letter, a digit, a space
    NotInSet,   ///< a character the set leaves out (a Hong Kong one with Big5 chosen)
    NoCode,     ///< a character the details file does not know, or has no code of the version
};

struct WorksheetSkipped {
    char32_t CodePoint = 0;
    WorksheetSkip Why = WorksheetSkip::NoCode;
};

/// A worksheet's contents: what the sheet is of, its characters in order, and what a text held
/// that has no box.
struct Worksheet {
    std::string Title; ///< UTF-8
    CodeVersion Version = CodeVersion::Cangjie3;
    std::vector<WorksheetItem> Items;
    std::vector<WorksheetSkipped> Skipped; ///< each character once, in the text's order
};

/// A worksheet of chars (a practice level's, in its order), titled title. Characters without a
/// code in version are skipped as NoCode.
Worksheet WorksheetOfChars(std::span<const char32_t> chars, const DetailsTable& details,
                           CodeVersion version, std::string title);

/// A worksheet of the characters of text (UTF-8; bytes that begin no character are passed
/// over) that set holds, each once, in the order of the text, titled by TextTitle. The other
/// characters of the text are in Skipped, each once, with why.
Worksheet WorksheetOfText(std::string_view text, const DetailsTable& details, CodeVersion version,
                          CharacterSet set);

/// The title of a text's worksheet: its first maxChars characters that are not blank or
/// control characters, in 「」, with … when there are more.
std::string TextTitle(std::string_view text, std::size_t maxChars = 8);

/// How many pages of capacity items count items fill: at least 1, so that an empty sheet still
/// says why it is empty.
std::int32_t PageCount(std::size_t count, std::size_t capacity);

} // namespace pelvoro

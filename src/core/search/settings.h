// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/codeset.h"
#include "core/base/strokes.h"

#include <cstdint>

namespace pelvoro
{

/// The ordered-code list is built from this many input letters on; shorter inputs have none.
inline constexpr std::int32_t OrderedMinLetters = 2;

/// What a search lists, besides its input: the codes of one version of one character set, only
/// codes beginning with the input under head order, only characters of Lo to Hi strokes.
struct SearchSettings {
    CodeVersion Version = CodeVersion::Cangjie3;
    CharacterSet Set = CharacterSet::Big5;
    bool HeadOrder = false;
    std::int32_t Lo = MinStrokes;
    std::int32_t Hi = MaxStrokes;

    /// The code table's own codes and characters: the table search answers these.
    bool TableCodes() const
    {
        return Version == CodeVersion::Cangjie3 && Set == CharacterSet::Big5;
    }
    /// Lo <= strokes <= Hi, strokes a signed number.
    bool InRange(std::int32_t strokes) const { return Lo <= strokes && strokes <= Hi; }
    friend bool operator==(const SearchSettings&, const SearchSettings&) = default;
};

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/codeset.h"
#include "core/base/strokes.h"

#include <cstdint>

namespace pelvoro
{

/// The ordered-code list is built from this many input letters on; shorter inputs have none.
inline constexpr std::int32_t OrderedMinLetters = 2;

/// What a search lists, besides its input: the codes of one version of one character set (with
/// the punctuation marks and symbols, whose codes begin with Z, under Punctuation), only codes
/// beginning with the input under head order, only characters of Lo to Hi strokes.
struct SearchSettings {
    CodeVersion Version = CodeVersion::Cangjie3;
    CharacterSet Set = CharacterSet::Big5;
    bool HeadOrder = false;
    std::int32_t Lo = MinStrokes;
    std::int32_t Hi = MaxStrokes;
    bool Punctuation = false;

    /// The code table's own codes and characters: the table search answers these.
    bool TableCodes() const
    {
        return Version == CodeVersion::Cangjie3 && Set == CharacterSet::Big5 && !Punctuation;
    }
    /// The lists come from the file of every character rather than the details file.
    bool AllCharacters() const { return Set == CharacterSet::All || Punctuation; }
    /// Z is a code letter: only the punctuation marks and symbols have codes with it.
    bool WithZ() const { return Punctuation; }
    /// Lo <= strokes <= Hi, strokes a signed number; Hi at MaxStrokes takes every count above
    /// it too (a few rare characters have up to 64), and a count of 0 (unknown, as for
    /// punctuation) is in the whole range alone.
    bool InRange(std::int32_t strokes) const
    {
        if (strokes < MinStrokes)
            return Lo == MinStrokes && Hi == MaxStrokes;
        return Lo <= strokes && (strokes <= Hi || Hi == MaxStrokes);
    }
    friend bool operator==(const SearchSettings&, const SearchSettings&) = default;
};

} // namespace pelvoro

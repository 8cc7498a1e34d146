// SPDX-License-Identifier: MIT
#include "lookup/codeletters.h"

#include "lookup/search.h"

namespace pelvoro
{

// Turns raw text into code letters, strictly or leniently: a character that is no code letter is
// dropped by one function and makes the other refuse the whole text.
std::string KeepCodeLetters(std::string_view text)
{
    std::string letters;
    for (const char c : text)
        if (const char letter = ToCodeLetter(c))
            letters += letter;
    return letters;
}

std::optional<CodeText> ParseCode(std::string_view text)
{
    // Checked before the loop, so Append never gets more than MaxCodeLength letters.
    if (text.empty() || text.size() > static_cast<std::size_t>(MaxCodeLength))
        return std::nullopt;
    CodeText code;
    for (const char c : text) {
        const char letter = ToCodeLetter(c);
        if (letter == '\0')
            return std::nullopt;
        code.Append(letter);
    }
    return code;
}

} // namespace pelvoro

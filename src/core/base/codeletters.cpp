// SPDX-License-Identifier: MIT
#include "core/base/codeletters.h"

namespace pelvoro
{

// Filters, parses and shortens code text. ParseCode is the strict path, refusing a whole text for
// one wrong byte, while KeepCodeLetters drops such bytes and sets no length limit. ParseQuickCode
// and the text form of QuickCode go through ParseCode, so both refuse empty text.
std::string ShownCode(std::string_view code)
{
    if (OnlyCodeLetters(code))
        return std::string(code);
    std::string shown;
    for (const char c : code) {
        const bool printable = c >= ' ' && c <= '~';
        shown += printable ? std::string_view(&c, 1) : std::string_view("\xEF\xBF\xBD");
    }
    return shown;
}

std::string KeepCodeLetters(std::string_view text, bool withZ)
{
    std::string letters;
    for (const char c : text)
        if (const char letter = ToCodeLetter(c, withZ))
            letters += letter;
    return letters;
}

std::optional<CodeText> ParseCode(std::string_view text, bool withZ)
{
    // Length is checked first because Append silently drops what does not fit: ABCDEF would
    // otherwise pass as ABCDE.
    if (text.empty() || text.size() > static_cast<std::size_t>(MaxCodeLength))
        return std::nullopt;
    CodeText code;
    for (const char c : text) {
        const char letter = ToCodeLetter(c, withZ);
        if (letter == '\0')
            return std::nullopt;
        code.Append(letter);
    }
    return code;
}

CodeText QuickCode(const CodeText& code)
{
    const std::string_view letters = code.View();
    CodeText quick(letters.substr(0, 1));
    // A single letter must not be doubled: A stays A, while OIAR gives OR.
    if (letters.size() > 1)
        quick.Append(letters.back());
    return quick;
}

CodeText QuickCode(std::string_view code)
{
    const std::optional<CodeText> parsed = ParseCode(code);
    return parsed ? QuickCode(*parsed) : CodeText();
}

std::optional<CodeText> ParseQuickCode(std::string_view text, bool withZ)
{
    if (text.size() > static_cast<std::size_t>(MaxQuickLength))
        return std::nullopt;
    return ParseCode(text, withZ);
}

} // namespace pelvoro

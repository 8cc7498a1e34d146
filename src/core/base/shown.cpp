// SPDX-License-Identifier: MIT
#include "core/base/shown.h"

#include "core/base/utf8.h"

#include <optional>
#include <vector>

namespace pelvoro
{

namespace
{

// Makes outside text fit to print, one decoded character at a time. ShownText and WellFormedText
// share one loop and differ only in whether control characters survive; ShownQuote and ShownPath
// build on ShownText and limit the length.
bool IsControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

// The one rule, for a terminal (controls replaced) or for JSON (controls kept, to be escaped).
std::string Shown(std::string_view text, std::size_t maxChars, bool keepControls)
{
    std::string shown;
    std::size_t count = 0;
    // The count rises only while text is left, so a text of exactly maxChars characters ends empty
    // and gets no ellipsis.
    while (!text.empty() && count++ < maxChars) {
        const std::optional<Utf8Char> c = DecodeUtf8Char(text);
        if (c && (keepControls || !IsControl(c->Value)))
            shown += text.substr(0, c->Length);
        else
            shown += "\xEF\xBF\xBD";
        // After a bad byte decoding resumes at the very next one: E4 B8 41 gives two U+FFFD and
        // then A.
        text.remove_prefix(c ? c->Length : 1);
    }
    if (!text.empty())
        shown += "\xE2\x80\xA6";
    return shown;
}

} // namespace

std::string ShownText(std::string_view text, std::size_t maxChars)
{
    return Shown(text, maxChars, false);
}

std::string WellFormedText(std::string_view text)
{
    return Shown(text, std::numeric_limits<std::size_t>::max(), true);
}

// Must refuse exactly what Shown replaces when keepControls is false.
bool ShownAsIs(std::string_view text)
{
    while (!text.empty()) {
        const std::optional<Utf8Char> c = DecodeUtf8Char(text);
        if (!c || IsControl(c->Value))
            return false;
        text.remove_prefix(c->Length);
    }
    return true;
}

std::string ShownQuote(std::string_view text)
{
    constexpr std::size_t MaxQuoted = 40;
    return ShownText(text, MaxQuoted);
}

std::string ShownPath(std::string_view path)
{
    constexpr std::size_t MaxWhole = 120;
    constexpr std::size_t Head = 40;
    // The 1 is the ellipsis: 40 + 1 + 79 makes 120.
    constexpr std::size_t Tail = MaxWhole - Head - 1;
    const std::string shown = ShownText(path);
    // Shown text is well-formed UTF-8: a character begins at every byte that does not continue one.
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < shown.size(); ++at)
        if ((static_cast<unsigned char>(shown[at]) & 0xC0) != 0x80)
            starts.push_back(at);
    if (starts.size() <= MaxWhole)
        return shown;
    // With 121 characters the head ends before starts[40] and the tail begins at starts[42], so
    // two characters give way to the ellipsis.
    return shown.substr(0, starts[Head]) + "\xE2\x80\xA6" +
           shown.substr(starts[starts.size() - Tail]);
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#include "core/base/utf8.h"

#include <cstdint>

namespace pelvoro
{

// Converts between UTF-8 and code points. DecodeUtf8Char judges one character at the front of a
// text, and the functions that walk a text advance by the length it reports. They differ on
// ill-formed input: SplitUtf8 and DecodeUtf8 throw at the first bad byte, while TakeWellFormedChar
// skips it.
std::optional<Utf8Char> DecodeUtf8Char(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return Utf8Char{lead, 1};
    // The lead byte gives the length and the range of the second byte; the narrower ranges
    // after E0, ED, F0 and F4 leave out overlong forms, surrogates and values above U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return std::nullopt;
    }
    // Must come before the loop, as byte(i) does not check bounds; a character cut off at the end
    // of text counts as ill-formed.
    if (text.size() < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(i);
        if (b < low || b > high)
            return std::nullopt;
        // The narrowed range holds for the second byte alone: E0 A0 80 is valid (U+0800) though
        // its third byte is below A0.
        low = 0x80;
        high = 0xBF;
        // Each further byte adds six bits: E4 B8 AD goes from 4 to 0x138 to 0x4E2D.
        value = (value << 6) | (b & 0x3F);
    }
    return Utf8Char{value, length};
}

std::string EncodeUtf8(char32_t c)
{
    std::string bytes;
    const auto add = [&bytes](std::uint32_t b) { bytes += static_cast<char>(b); };
    if (c < 0x80) {
        add(c);
    } else if (c < 0x800) {
        // The shift binds tighter than the |, so U+00E9 gives C3 and then A9.
        add(0xC0 | c >> 6);
        add(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Surrogates have no UTF-8 form and give an empty string, as do values above U+10FFFF,
        // which match no branch.
        if (c >= 0xD800 && c <= 0xDFFF)
            return {};
        add(0xE0 | c >> 12);
        add(0x80 | (c >> 6 & 0x3F));
        add(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        add(0xF0 | c >> 18);
        add(0x80 | (c >> 12 & 0x3F));
        add(0x80 | (c >> 6 & 0x3F));
        add(0x80 | (c & 0x3F));
    }
    return bytes;
}

Utf8Error::Utf8Error(std::size_t offset)
    : std::runtime_error("not valid UTF-8 at byte offset " + std::to_string(offset)),
      offset_(offset)
{
}

std::vector<TextChar> SplitUtf8(std::string_view text)
{
    std::vector<TextChar> chars;
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<Utf8Char> c = DecodeUtf8Char(text.substr(at));
        // The offset counts bytes from the start of the whole text, not characters.
        if (!c)
            throw Utf8Error(at);
        chars.push_back({text.substr(at, c->Length), c->Value});
        at += c->Length;
    }
    return chars;
}

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string values;
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<Utf8Char> c = DecodeUtf8Char(text.substr(at));
        if (!c)
            throw Utf8Error(at);
        values += c->Value;
        at += c->Length;
    }
    return values;
}

std::optional<char32_t> TakeWellFormedChar(std::string_view& text)
{
    while (!text.empty()) {
        const std::optional<Utf8Char> c = DecodeUtf8Char(text);
        // Bytes are removed before the result is tested, so text also moves past a bad byte and
        // the loop ends; nullopt means that text is used up.
        text.remove_prefix(c ? c->Length : 1);
        if (c)
            return c->Value;
    }
    return std::nullopt;
}

} // namespace pelvoro

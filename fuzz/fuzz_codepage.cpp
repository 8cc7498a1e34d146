// SPDX-License-Identifier: MIT
// Arbitrary bytes through the Big5 conversions, both ways: the output of AnsiToUtf8 is always
// valid UTF-8, and a text that converts without loss comes back as the same text. Code page 950
// holds a few characters twice (the box drawings at F9F9 and A2A4 are one U+2550), so "the same
// text" is compared as Unicode.
#include "core/table/codepage.h"
#include "fuzzcheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

using namespace pelvoro;

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// Strict UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            n = 2;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            n = 3;
            cp = b0 & 0x0F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            n = 4;
            cp = b0 & 0x07;
        } else {
            return false;
        }
        if (i + n > text.size())
            return false;
        for (std::size_t k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The bytes as the table's code page.
    const std::string utf8 = AnsiToUtf8(bytes);
    FUZZ_CHECK(IsUtf8(utf8));
    FUZZ_CHECK(utf8.empty() == bytes.empty());
    if (utf8.find(Replacement) == std::string::npos)
        FUZZ_CHECK(AnsiToUtf8(Utf8ToAnsi(utf8)) == utf8);

    // The bytes as shown text, stored back into the code page.
    const std::string ansi = Utf8ToAnsi(bytes);
    // One byte or two for every character, one '?' for anything else.
    FUZZ_CHECK(ansi.size() <= bytes.size());
    FUZZ_CHECK(ansi.empty() == bytes.empty());
    if (IsUtf8(bytes) && bytes.find('?') == std::string_view::npos &&
        ansi.find('?') == std::string::npos)
        FUZZ_CHECK(AnsiToUtf8(ansi) == bytes);

    const CharText character = ShortFromUtf8<2>(bytes);
    FUZZ_CHECK(std::string_view(ansi).starts_with(character.View()));
    FUZZ_CHECK(IsUtf8(ToUtf8(character)));
    return 0;
}

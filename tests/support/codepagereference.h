// SPDX-License-Identifier: MIT
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace pelvoro::reference
{

// The UTF-8 of one character of the table's code page (CP950), straight from the system's
// converter; none when the converter cannot convert it.
inline std::optional<std::string> CodePageToUtf8(std::string_view character)
{
    const iconv_t cd = iconv_open("UTF-8", "CP950");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string in(character);
    char out[16];
    char* src = in.data();
    char* dst = out;
    std::size_t inLeft = in.size();
    std::size_t outLeft = sizeof out;
    const std::size_t r = iconv(cd, &src, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    return std::string(out, static_cast<std::size_t>(dst - out));
}

} // namespace pelvoro::reference

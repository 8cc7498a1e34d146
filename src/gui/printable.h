// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pelvoro
{

// Text from the command line or the environment as one line of a message: printable ASCII as
// it stands, every other byte as \xNN, so that no byte of it can break or rewrite the line.
inline std::string Printable(std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            shown += c;
        } else {
            shown += "\\x";
            shown += Hex[byte >> 4];
            shown += Hex[byte & 0xf];
        }
    }
    return shown;
}

} // namespace pelvoro

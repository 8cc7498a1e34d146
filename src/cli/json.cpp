// SPDX-License-Identifier: MIT
#include "cli/json.h"

namespace pelvoro::cli
{

std::string JsonString(std::string_view utf8)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const auto u = static_cast<unsigned char>(c);
        // A C1 control (C2 80 to C2 9F) is escaped too: a terminal would act on it.
        const bool c1 = u == 0xC2 && i + 1 < utf8.size() &&
                        static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(utf8[i + 1]) < 0xA0;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || c1) {
            const unsigned value = c1 ? static_cast<unsigned char>(utf8[++i]) : u;
            out += "\\u00";
            out += hex[value >> 4];
            out += hex[value & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace pelvoro::cli

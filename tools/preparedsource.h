// SPDX-License-Identifier: MIT
// What the programs that prepare a shipped file's parse at build time share: reading the file
// and writing bytes as C++.
#pragma once

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace pelvoro::prepare
{

// The file's bytes; none when it cannot be read or is empty.
inline std::optional<std::string> ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    if (!in || read.str().empty())
        return std::nullopt;
    return read.str();
}

// An initializer of the bytes, 16 to a line. Not a string literal: one of this size is longer
// than C++ compilers must take.
inline std::string Initializer(std::string_view bytes)
{
    std::string out = "{";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += i % 16 == 0 ? "\n    " : " ";
        char byte[6];
        std::snprintf(byte, sizeof byte, "0x%02X,", static_cast<unsigned char>(bytes[i]));
        out += byte;
    }
    return out + "\n}";
}

// Writes text to path whole; false when it cannot.
inline bool WriteFile(const char* path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file.flush());
}

} // namespace pelvoro::prepare

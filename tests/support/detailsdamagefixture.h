// SPDX-License-Identifier: MIT
// The damages a details file meets outside the tests, each made from the shipped file: every
// loader and every mode that reads the file must refuse each of them with the line the plain
// reading names and the message that --char gives.
#pragma once

#include "core/details/details.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelvoro::test
{

inline std::string ReadShippedDetails(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        throw std::runtime_error(std::string("cannot read ") + path);
    return bytes;
}

// The line of shipped that begins with prefix, with its line end.
inline std::string LineOf(const std::string& shipped, const std::string& prefix)
{
    const std::size_t at = shipped.find("\n" + prefix);
    if (at == std::string::npos)
        throw std::runtime_error("no line begins with " + prefix);
    return shipped.substr(at + 1, shipped.find('\n', at + 1) - at);
}

// shipped with the first occurrence of from replaced by to.
inline std::string Replaced(std::string shipped, const std::string& from, const std::string& to)
{
    const std::size_t at = shipped.find(from);
    if (at == std::string::npos)
        throw std::runtime_error("no " + from);
    return shipped.replace(at, from.size(), to);
}

struct Damage {
    const char* name;
    std::string (*make)(const std::string& shipped);
    std::string message; // what the message says (the numbers of a cut line vary with the file)
};

inline std::ostream& operator<<(std::ostream& os, const Damage& d)
{
    return os << d.name;
}

inline const std::vector<Damage>& Damages()
{
    static const std::vector<Damage> damages = {
        // head -c 500000 cuts a line short.
        {"cut_as_head_c_500000_cuts_it", [](const std::string& s) { return s.substr(0, 500000); },
         " columns, not 11"},
        {"an_extra_column",
         [](const std::string& s) { return Replaced(s, "\t4\n", "\t4\textra\n"); },
         "The line has 12 columns, not 11"},
        {"code_point_u_zzzz", [](const std::string& s) { return Replaced(s, "U+5605", "U+ZZZZ"); },
         "'U+ZZZZ' is not a valid code point"},
        {"a_nul_after_the_last_line", [](const std::string& s) { return s + std::string(1, '\0'); },
         "The line has 1 columns, not 11"},
        {"a_nul_ending_a_line",
         [](const std::string& s) { return Replaced(s, "\t4\n", std::string("\t4\0\n", 4)); },
         "'4\xEF\xBF\xBD' is not a valid grade"},
        {"header_only", [](const std::string& s) { return s.substr(0, s.find('\n') + 1); },
         "The file lists no characters"},
        {"a_line_listed_twice", [](const std::string& s) { return s + LineOf(s, "嘅\t"); },
         "'U+5605' is listed twice, first on line "},
        {"every_line_listed_twice",
         [](const std::string& s) { return s + s.substr(s.find('\n') + 1); }, "is listed twice"},
        // Cangjie 3 codes are not what --cangjie 5 searches, but the file is refused all the same.
        {"a_bad_cangjie_3_code",
         [](const std::string& s) { return Replaced(s, "\tOIAR\tOIAR\t", "\tOIAZ\tOIAR\t"); },
         "'OIAZ' is not a valid Cangjie code"},
    };
    return damages;
}

} // namespace pelvoro::test

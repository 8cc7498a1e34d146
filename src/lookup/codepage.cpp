// SPDX-License-Identifier: MIT
#include "lookup/codepage.h"

#include "lookup/utf8.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include <iconv.h>

namespace pelvoro
{
namespace
{

constexpr const char* TableCodePage = "CP950";
constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD"; // U+FFFD

// One open conversion, reused: opening a descriptor costs far more than converting a character.
class Converter
{
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " +
                                     to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts text; at a byte sequence it cannot convert, calls onError(out, rest, error) with
    // the text from that sequence on and iconv's errno (EILSEQ, or EINVAL for a sequence cut
    // short at the end), which appends a replacement to out and returns how many bytes of rest
    // to skip (0 stops).
    template <typename OnError> std::string Convert(std::string_view text, OnError onError)
    {
        std::string out;
        out.reserve(text.size() * 2);
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char buffer[256];
        while (inLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t r = iconv(cd_, &in, &inLeft, &dst, &dstLeft);
            const int error = r == static_cast<std::size_t>(-1) ? errno : 0;
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (error == 0 || error == E2BIG)
                continue;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            const std::size_t skip = onError(out, std::string_view(in, inLeft), error);
            if (skip == 0)
                break;
            in += skip;
            inLeft -= skip;
        }
        return out;
    }

private:
    iconv_t cd_;
};

Converter& FromAnsi()
{
    thread_local Converter converter("UTF-8", TableCodePage);
    return converter;
}

Converter& ToAnsi()
{
    thread_local Converter converter(TableCodePage, "UTF-8");
    return converter;
}

// Bytes of the well-formed UTF-8 character that rest begins with, or 1 when it begins none.
std::size_t Utf8SkipLength(std::string_view rest)
{
    const std::optional<Utf8Char> c = DecodeUtf8Char(rest);
    return c ? c->Length : 1;
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string AnsiToUtf8(std::string_view ansi)
{
    // Codes and ASCII need no conversion, and most texts shown are codes.
    if (IsAscii(ansi))
        return std::string(ansi);
    return FromAnsi().Convert(ansi, [](std::string& out, std::string_view rest, int error) {
        out += ReplacementCharacter;
        // A half character at the end has nothing after it to resynchronise on.
        return error == EINVAL ? rest.size() : std::size_t{1};
    });
}

std::string Utf8ToAnsi(std::string_view utf8)
{
    // Codes and ASCII need no conversion, and most texts shown are codes.
    if (IsAscii(utf8))
        return std::string(utf8);
    return ToAnsi().Convert(utf8, [](std::string& out, std::string_view rest, int error) {
        out += '?';
        return error == EINVAL ? rest.size() : Utf8SkipLength(rest);
    });
}

} // namespace pelvoro

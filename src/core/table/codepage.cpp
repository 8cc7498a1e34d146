// SPDX-License-Identifier: MIT
#include "core/table/codepage.h"

#include "core/base/utf8.h"
#include "core/table/knowntable.h"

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
        // iconv writes straight into out, with room for the whole text in either direction
        // (two Big5 bytes give three of UTF-8): glibc converts UTF-8 in two steps, and a small
        // output buffer makes it convert the same input again after each fill.
        std::string out;
        std::size_t used = 0;
        const auto makeRoom = [&](std::size_t rest) { out.resize(used + rest * 2 + 16); };
        makeRoom(text.size());
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        while (inLeft > 0) {
            char* dst = out.data() + used;
            std::size_t dstLeft = out.size() - used;
            const std::size_t r = iconv(cd_, &in, &inLeft, &dst, &dstLeft);
            const int error = r == static_cast<std::size_t>(-1) ? errno : 0;
            used = static_cast<std::size_t>(dst - out.data());
            if (error == E2BIG)
                makeRoom(out.size());
            if (error == 0 || error == E2BIG)
                continue;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            out.resize(used);
            const std::size_t skip = onError(out, std::string_view(in, inLeft), error);
            used = out.size();
            if (skip == 0)
                break;
            in += skip;
            inLeft -= skip;
            makeRoom(inLeft);
        }
        out.resize(used);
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

// The UTF-8 of a text made only of the shipped table's characters, from their conversions
// prepared at build time; false for any other text.
bool ConvertPrepared(std::string_view ansi, std::string& out)
{
    if (ansi.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < ansi.size(); i += 2) {
        const std::string_view utf8 = PreparedUtf8(ansi[i], ansi[i + 1]);
        if (utf8.empty())
            return false;
        out += utf8;
    }
    return true;
}

} // namespace

std::string AnsiToUtf8(std::string_view ansi)
{
    // Codes and ASCII need no conversion, and most texts shown are codes.
    if (IsAscii(ansi))
        return std::string(ansi);
    // Characters of the table were converted when the program was built: a single query then
    // never loads the code page's converter.
    if (std::string prepared; ConvertPrepared(ansi, prepared))
        return prepared;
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

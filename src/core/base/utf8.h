// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoro
{

/// One character read from UTF-8: its Unicode scalar value and how many bytes it took.
struct Utf8Char {
    char32_t Value = 0;
    std::size_t Length = 0;
};

/// Reads the character that text begins with. Only the shortest form of a scalar value is
/// well-formed: overlong forms, surrogates (U+D800 to U+DFFF), values above U+10FFFF, a
/// sequence cut short and a continuation byte without its lead byte are not. Nullopt when text
/// does not begin with a well-formed character, or is empty.
std::optional<Utf8Char> DecodeUtf8Char(std::string_view text);

/// Takes the next well-formed character off the front of text, passing over every byte that
/// begins none (so that a text with broken bytes reads as its good characters); nullopt, with
/// text empty, when none is left.
std::optional<char32_t> TakeWellFormedChar(std::string_view& text);

/// Text that is not well-formed UTF-8. Offset is the position, counted in bytes from 0, of the
/// first byte that does not begin a well-formed character.
class Utf8Error : public std::runtime_error
{
public:
    explicit Utf8Error(std::size_t offset);
    std::size_t Offset() const { return offset_; }

private:
    std::size_t offset_;
};

/// The scalar values of text, in order. Throws Utf8Error unless every byte belongs to a
/// well-formed character (as DecodeUtf8Char reads them).
std::u32string DecodeUtf8(std::string_view text);

/// The UTF-8 form of the scalar value c; empty when c is none (a surrogate, or above U+10FFFF).
std::string EncodeUtf8(char32_t c);

/// One character of a text: its bytes, a view into the text, and its scalar value.
struct TextChar {
    std::string_view Bytes;
    char32_t Value = 0;
};

/// The characters of text, in order. Throws Utf8Error as DecodeUtf8 does.
std::vector<TextChar> SplitUtf8(std::string_view text);

} // namespace pelvoro

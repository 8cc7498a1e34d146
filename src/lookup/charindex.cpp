// SPDX-License-Identifier: MIT
#include "lookup/charindex.h"

#include "lookup/codepage.h"
#include "lookup/utf8.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pelvoro
{
namespace
{

// Runs piece(k, text) for the pieces of text between separators, k counted from 0, as long as
// k < count; a text that ends with a separator has as many pieces as separators.
template <typename Piece>
void ForEachPiece(std::string_view text, char separator, std::size_t count, Piece&& piece)
{
    std::size_t k = 0;
    for (std::size_t at = 0; at < text.size() && k < count; ++k) {
        const std::size_t end = text.find(separator, at);
        piece(k, text.substr(at, end - at));
        at = end + 1;
    }
}

// The character that text is, when it is exactly one.
std::optional<char32_t> SoleChar(std::string_view utf8)
{
    const std::optional<Utf8Char> c = DecodeUtf8Char(utf8);
    if (!c || c->Length != utf8.size())
        return std::nullopt;
    return c->Value;
}

} // namespace

CharIndex::CharIndex(const TCodeTable& table)
{
    // A line feed never stands in a character of the code page, neither as a byte of its own
    // nor inside a double-byte character, so the characters can be converted as one text with a
    // line feed after each, and split again afterwards. A character that holds a line feed byte
    // cannot come from a table file, whose lines end there; it is converted by itself.
    std::string joined;
    joined.reserve(static_cast<std::size_t>(table.CJcount) * 3);
    std::vector<std::int32_t> joinedEntries;
    // Character and index in one number, so that one sort orders by both.
    std::vector<std::uint64_t> found;
    const auto key = [](char32_t c, std::int32_t i) {
        return std::uint64_t{c} << 32 | static_cast<std::uint32_t>(i);
    };
    joinedEntries.reserve(static_cast<std::size_t>(table.CJcount));
    found.reserve(static_cast<std::size_t>(table.CJcount));
    for (std::int32_t i = 1; i <= table.CJcount; ++i) {
        const std::string_view bytes = table.Raw[i].Character.View();
        if (bytes.find('\n') == std::string_view::npos) {
            joined += bytes;
            joined += '\n';
            joinedEntries.push_back(i);
        } else if (const auto c = SoleChar(AnsiToUtf8(bytes));
                   c && ShortFromUtf8<2>(AnsiToUtf8(bytes)) == table.Raw[i].Character) {
            found.push_back(key(*c, i));
        }
    }

    // Forth: each character as UTF-8; only those that are one character can be looked up.
    const std::string forth = AnsiToUtf8(joined);
    std::string single;
    std::vector<std::pair<char32_t, std::int32_t>> candidates;
    single.reserve(forth.size());
    candidates.reserve(joinedEntries.size());
    ForEachPiece(forth, '\n', joinedEntries.size(), [&](std::size_t k, std::string_view shown) {
        if (const auto c = SoleChar(shown)) {
            single += shown;
            single += '\n';
            candidates.emplace_back(*c, joinedEntries[k]);
        }
    });
    // Back: the character's code-page bytes must be the entry's, as a typed character's would.
    const std::string back = Utf8ToAnsi(single);
    ForEachPiece(back, '\n', candidates.size(), [&](std::size_t k, std::string_view stored) {
        const auto [c, i] = candidates[k];
        if (CharText(stored) == table.Raw[i].Character)
            found.push_back(key(c, i));
    });

    std::sort(found.begin(), found.end());
    chars_.reserve(found.size());
    indices_.reserve(found.size());
    for (const std::uint64_t k : found) {
        chars_.push_back(static_cast<char32_t>(k >> 32));
        indices_.push_back(static_cast<std::int32_t>(k & 0xFFFFFFFF));
    }
}

std::span<const std::int32_t> CharIndex::Lookup(char32_t c) const
{
    const auto [first, last] = std::equal_range(chars_.begin(), chars_.end(), c);
    return std::span<const std::int32_t>(indices_).subspan(
        static_cast<std::size_t>(first - chars_.begin()), static_cast<std::size_t>(last - first));
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#include "core/table/charindex.h"

#include "core/base/utf8.h"
#include "core/table/codepage.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace pelvoro
{
namespace
{

// A character's bytes and their count as one number, equal exactly when the texts are.
std::uint32_t Key(const CharText& c)
{
    const std::string_view bytes = c.View();
    std::uint32_t key = static_cast<std::uint32_t>(bytes.size()) << 16;
    for (std::size_t k = 0; k < bytes.size(); ++k)
        key |= std::uint32_t{static_cast<unsigned char>(bytes[k])} << (8 * (1 - k));
    return key;
}

} // namespace

CharIndex::CharIndex(const TCodeTable& table)
    : keys_(static_cast<std::size_t>(table.CJcount)),
      indices_(static_cast<std::size_t>(table.CJcount))
{
    // Indexing the bytes converts nothing: 13051 conversions would cost more than the index
    // saves a short text, and a lookup converts its one character instead.
    std::iota(indices_.begin(), indices_.end(), 1);
    for (std::size_t k = 0; k < indices_.size(); ++k)
        keys_[k] = Key(table.Raw[indices_[k]].Character);
    // A table in the order of its characters' bytes, as the shipped one is (each character once,
    // in Big5 order), is its own index: the indices already rise.
    if (std::is_sorted(keys_.begin(), keys_.end()))
        return;
    std::vector<std::uint64_t> packed(indices_.size());
    for (std::size_t k = 0; k < indices_.size(); ++k)
        packed[k] = std::uint64_t{keys_[k]} << 32 | static_cast<std::uint32_t>(indices_[k]);
    std::sort(packed.begin(), packed.end());
    for (std::size_t k = 0; k < packed.size(); ++k) {
        keys_[k] = static_cast<std::uint32_t>(packed[k] >> 32);
        indices_[k] = static_cast<std::int32_t>(packed[k] & 0xFFFFFFFF);
    }
}

std::span<const std::int32_t> CharIndex::Lookup(char32_t c) const
{
    const std::string utf8 = EncodeUtf8(c);
    if (utf8.empty())
        return {};
    // As the window stores a shown character: its code-page bytes that fit, which must show as
    // the character again (a character the code page lacks becomes '?', which does not).
    const CharText wanted = ShortFromUtf8<2>(utf8);
    if (ToUtf8(wanted) != utf8)
        return {};
    const auto [first, last] = std::equal_range(keys_.begin(), keys_.end(), Key(wanted));
    return std::span<const std::int32_t>(indices_).subspan(
        static_cast<std::size_t>(first - keys_.begin()), static_cast<std::size_t>(last - first));
}

} // namespace pelvoro

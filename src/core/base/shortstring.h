// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pelvoro
{

/// A length and at most N bytes, stored inline. Storing a longer text keeps its first N bytes.
template <std::size_t N> class ShortString
{
    static_assert(N > 0 && N < 256);

public:
    constexpr ShortString() = default;
    constexpr ShortString(std::string_view text) { Assign(text); }

    constexpr void Assign(std::string_view text)
    {
        len_ = static_cast<std::uint8_t>(text.size() < N ? text.size() : N);
        for (std::size_t i = 0; i < len_; ++i)
            bytes_[i] = text[i];
    }
    /// Appends one byte if there is room; a full string stays as it is.
    constexpr void Append(char c)
    {
        if (len_ < N)
            bytes_[len_++] = c;
    }
    constexpr void Clear() { len_ = 0; }

    constexpr std::int32_t Length() const { return len_; }
    constexpr bool Empty() const { return len_ == 0; }
    static constexpr std::int32_t Capacity() { return static_cast<std::int32_t>(N); }

    /// The k-th byte, counted from 1.
    constexpr char At(std::int32_t k) const
    {
        assert(k >= 1 && k <= len_);
        return bytes_[static_cast<std::size_t>(k - 1)];
    }
    constexpr std::string_view View() const { return {bytes_.data(), len_}; }
    /// The first n bytes (all of them when n is larger than the length).
    constexpr ShortString Prefix(std::int32_t n) const
    {
        return ShortString(View().substr(0, n < 0 ? 0 : static_cast<std::size_t>(n)));
    }

    friend constexpr bool operator==(const ShortString& a, const ShortString& b)
    {
        return a.View() == b.View();
    }

private:
    std::uint8_t len_ = 0;
    std::array<char, N> bytes_{};
};

/// A character of the table: two bytes in the table's code page.
using CharText = ShortString<2>;
/// A Cangjie code or an input: at most five code letters.
using CodeText = ShortString<5>;

} // namespace pelvoro

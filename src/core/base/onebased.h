// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

namespace pelvoro
{

/// A fixed array numbered 1 to N, as the table and the result lists are numbered.
/// Indices are checked in debug builds.
template <typename T, std::int32_t N> class OneBasedArray
{
    static_assert(N > 0);

public:
    static constexpr std::int32_t Capacity = N;

    constexpr T& operator[](std::int32_t k)
    {
        assert(k >= 1 && k <= N);
        return items_[static_cast<std::size_t>(k - 1)];
    }
    constexpr const T& operator[](std::int32_t k) const
    {
        assert(k >= 1 && k <= N);
        return items_[static_cast<std::size_t>(k - 1)];
    }
    constexpr void Fill(const T& value) { items_.fill(value); }

private:
    std::array<T, static_cast<std::size_t>(N)> items_{};
};

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#include "core/files/filehash.h"

#include <cstring>

namespace pelvoro
{
namespace
{

constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15u;

std::uint64_t Mix(std::uint64_t h, std::uint64_t word)
{
    h = (h ^ word) * Multiplier;
    return h ^ (h >> 29);
}

} // namespace

std::uint64_t ContentHash(std::string_view bytes)
{
    // Four lanes, so that the multiplications of neighbouring words overlap: the digest of a
    // 5 MB file costs about as much as reading it.
    std::uint64_t lane[4] = {1, 2, 3, 4};
    std::size_t i = 0;
    for (; i + 32 <= bytes.size(); i += 32)
        for (std::size_t k = 0; k < 4; ++k) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + i + 8 * k, sizeof word);
            lane[k] = Mix(lane[k], word);
        }
    std::uint64_t h = Mix(Mix(Mix(lane[0], lane[1]), lane[2]), lane[3]);
    for (; i < bytes.size(); ++i)
        h = Mix(h, static_cast<unsigned char>(bytes[i]));
    return Mix(h, bytes.size());
}

} // namespace pelvoro

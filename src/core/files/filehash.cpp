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
    // Eight lanes, so that the multiplications of neighbouring words overlap: the digest of a
    // 5 MB file costs little more than reading it.
    constexpr std::size_t Lanes = 8;
    std::uint64_t lane[Lanes] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::size_t i = 0;
    for (; i + 8 * Lanes <= bytes.size(); i += 8 * Lanes)
        for (std::size_t k = 0; k < Lanes; ++k) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + i + 8 * k, sizeof word);
            lane[k] = Mix(lane[k], word);
        }
    std::uint64_t h = 0;
    for (const std::uint64_t l : lane)
        h = Mix(h, l);
    for (; i < bytes.size(); ++i)
        h = Mix(h, static_cast<unsigned char>(bytes[i]));
    return Mix(h, bytes.size());
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace pelvoro
{

/// A 64-bit digest of bytes, to recognise a shipped file too large to embed for comparison: eight
/// lanes of multiply-and-mix over 8-byte words, then the tail byte by byte. Not cryptographic:
/// two different files share a digest by chance with odds of about 2^-64.
std::uint64_t ContentHash(std::string_view bytes);

} // namespace pelvoro

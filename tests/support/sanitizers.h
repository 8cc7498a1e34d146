// SPDX-License-Identifier: MIT
#pragma once

namespace pelvoro::test
{

// Whether this build runs under AddressSanitizer, where the widest sweeps over the shipped data
// sample their inputs more sparsely; the plain builds check every input.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool UnderSanitizers = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool UnderSanitizers = true;
#else
inline constexpr bool UnderSanitizers = false;
#endif
#else
inline constexpr bool UnderSanitizers = false;
#endif

} // namespace pelvoro::test

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <vector>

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

// The inputs a case checks: all of them, or under the sanitizers the fourth that part (0 to 3)
// picks, so that four cases of one sweep still check every input between them.
inline std::vector<std::string> SampledInputs(const std::vector<std::string>& all, std::size_t part)
{
    if (!UnderSanitizers)
        return all;
    constexpr std::size_t Parts = 4;
    std::vector<std::string> some;
    for (std::size_t n = part % Parts; n < all.size(); n += Parts)
        some.push_back(all[n]);
    return some;
}

} // namespace pelvoro::test

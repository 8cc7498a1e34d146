// SPDX-License-Identifier: MIT
#include "core/files/knownfile.h"

#include <cstring>

namespace pelvoro
{

// Advances through the known bytes as pieces match, and stays failed after the first mismatch,
// leaving matched_ at the end of the last matching piece.
bool KnownFileMatch::Take(std::string_view piece)
{
    if (differed_)
        return false;
    // matched_ never passes the known size, so the subtraction cannot wrap, and testing the length
    // first keeps memcmp within the known bytes.
    if (piece.size() > known_.size() - matched_ ||
        std::memcmp(piece.data(), known_.data() + matched_, piece.size()) != 0) {
        differed_ = true;
        return false;
    }
    matched_ += piece.size();
    return true;
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace pelvoro
{

/// Where a loader took what it holds from.
enum class FileSource {
    Parsed,   ///< the file's lines, through the parse's rules
    Prepared, ///< the file is byte for byte a shipped file, whose parse the build prepared
};

/// Follows the bytes of a file, given in pieces as they are read, against the bytes of a file
/// the build knows, so that a loader takes what the build prepared only for exactly those bytes.
class KnownFileMatch
{
public:
    explicit KnownFileMatch(std::string_view known) : known_(known) {}

    /// Compares the next piece; false once any piece differed or ran past the known bytes.
    bool Take(std::string_view piece);
    /// Whether every piece so far was the known bytes and they are all there.
    bool Whole() const { return !differed_ && matched_ == known_.size(); }
    /// The known bytes that the pieces matched before the first that differed: the file's own.
    std::string_view Matched() const { return known_.substr(0, matched_); }

private:
    std::string_view known_;
    std::size_t matched_ = 0;
    bool differed_ = false;
};

/// Whether bytes, held whole, are the known bytes.
inline bool IsKnownFile(std::string_view bytes, std::string_view known)
{
    KnownFileMatch match(known);
    return match.Take(bytes) && match.Whole();
}

} // namespace pelvoro

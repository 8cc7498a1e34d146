// SPDX-License-Identifier: MIT
#include "core/practice/answercheck.h"

#include <algorithm>

namespace pelvoro
{
namespace
{

// Compares a typed code with the right ones: an exact match returns at once, else the code sharing
// the longest beginning is kept, so ABX against ABC gives Astray 2.
std::size_t SharedBeginning(std::string_view a, std::string_view b)
{
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(ia - a.begin());
}

} // namespace

AnswerCheck CheckAnswer(std::string_view typed, std::span<const CodeText> codes)
{
    AnswerCheck check;
    std::size_t best = 0;
    bool first = true;
    for (const CodeText& code : codes) {
        const std::string_view letters = code.View();
        if (letters == typed)
            return {true, code, typed.size()};
        const std::size_t shared = SharedBeginning(typed, letters);
        // first lets the first code in even when nothing is shared; after that a tie keeps the
        // earlier code.
        if (first || shared > best) {
            best = shared;
            check.Nearest = code;
            first = false;
        }
    }
    check.Astray = best;
    return check;
}

} // namespace pelvoro

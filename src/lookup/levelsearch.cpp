// SPDX-License-Identifier: MIT
#include "lookup/levelsearch.h"

#include "lookup/codeletters.h"

#include <algorithm>

namespace pelvoro
{
namespace
{

// The set of letters A to Y of text, one bit each; other bytes are left out.
std::uint32_t LetterBits(std::string_view text)
{
    std::uint32_t bits = 0;
    for (const char c : text)
        if (IsCodeLetter(c))
            bits |= std::uint32_t{1} << (c - 'A');
    return bits;
}

} // namespace

LevelSearch::LevelSearch(std::span<const CodedChar> list, bool headOrder, std::int32_t lo,
                         std::int32_t hi)
    : list_(list), headOrder_(headOrder), lo_(lo), hi_(hi)
{
    letters_.reserve(list.size());
    for (const CodedChar& c : list) {
        std::uint32_t bits = 0;
        for (const CodeText& code : c.Codes)
            bits |= LetterBits(code.View());
        letters_.push_back(bits);
    }
}

const CodeSearchResult& LevelSearch::Search(const CodeText& input)
{
    const std::string_view s = input.View();
    if (s.empty() || !std::all_of(s.begin(), s.end(), IsCodeLetter)) {
        result_ = {};
        return result_;
    }
    const std::string_view last = levelsFor_.View();
    const auto kept = static_cast<std::int32_t>(
        std::mismatch(s.begin(), s.end(), last.begin(), last.end()).first - s.begin());
    // The level of the whole input is searched again even when kept, for its three lists.
    const std::int32_t from = std::min(kept + 1, input.Length());
    for (std::int32_t level = from; level <= input.Length(); ++level)
        BuildLevel(input, level);
    levelsFor_ = input;
    return result_;
}

void LevelSearch::BuildLevel(const CodeText& input, std::int32_t level)
{
    const CodeText prefix = input.Prefix(level);
    const std::uint32_t wanted = LetterBits(prefix.View());
    CodeSearch search(prefix, headOrder_, lo_, hi_);
    std::vector<std::int32_t>& out = levels_[static_cast<std::size_t>(level)];
    out.clear();
    const auto visit = [&](std::int32_t i) {
        if ((letters_[static_cast<std::size_t>(i)] & wanted) != wanted)
            return;
        const std::size_t before = search.Result().Near.size();
        search.Add(list_[static_cast<std::size_t>(i)]);
        if (search.Result().Near.size() != before)
            out.push_back(i);
    };
    if (level == 1) {
        for (std::size_t i = 0; i < list_.size(); ++i)
            visit(static_cast<std::int32_t>(i));
    } else {
        for (const std::int32_t i : levels_[static_cast<std::size_t>(level - 1)])
            visit(i);
    }
    if (level == input.Length())
        result_ = search.Result();
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#include "lookup/levelsearch.h"

#include "lookup/codeletters.h"

#include <algorithm>
#include <bit>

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

// code has each letter of input at least as often as input has it (its letter set holds
// input's already).
bool HoldsRepeats(std::string_view code, std::string_view input)
{
    return std::all_of(input.begin(), input.end(), [&](char c) {
        return std::count(code.begin(), code.end(), c) >= std::count(input.begin(), input.end(), c);
    });
}

} // namespace

LevelSearch::LevelSearch(std::span<const CodedChar> list, const SearchSettings& settings)
    : list_(list), settings_(settings)
{
    chars_.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const CodedChar& c = list[i];
        if (!settings.InRange(c.Strokes))
            continue;
        Char ch{static_cast<std::int32_t>(i), static_cast<std::int32_t>(codes_.size()), 0};
        std::uint32_t letters = 0;
        for (const CodeText& code : c.Codes) {
            codes_.push_back({code, LetterBits(code.View())});
            letters |= codes_.back().Letters;
        }
        ch.EndCode = static_cast<std::int32_t>(codes_.size());
        chars_.push_back(ch);
        letters_.push_back(letters);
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
    const std::string_view s = prefix.View();
    const std::uint32_t wanted = LetterBits(s);
    const bool repeats = std::popcount(wanted) != level;
    const bool last = level == input.Length();
    const auto fits = [&](const Code& code) {
        if ((code.Letters & wanted) != wanted)
            return false;
        const std::string_view v = code.Text.View();
        return settings_.HeadOrder ? v.starts_with(s) : !repeats || HoldsRepeats(v, s);
    };

    std::vector<std::int32_t>& out = levels_[static_cast<std::size_t>(level)];
    out.clear();
    if (last) {
        result_.Near.clear();
        result_.Ordered.clear();
        result_.Same.clear();
    }
    // CodeSearch::Add's rule: a character is in each list at its first code that fits the
    // near-code rule and, for the ordered and same lists, also theirs.
    const auto visit = [&](std::int32_t at) {
        const Char& ch = chars_[static_cast<std::size_t>(at)];
        std::int32_t k = ch.FirstCode;
        while (k < ch.EndCode && !fits(codes_[static_cast<std::size_t>(k)]))
            ++k;
        if (k == ch.EndCode)
            return;
        out.push_back(at);
        if (!last)
            return;
        const CodedChar& c = list_[static_cast<std::size_t>(ch.Pos)];
        // HitOf's fields, built here where the copies inline.
        const auto hit = [&](std::int32_t j) {
            return CodeHit{c.Index, codes_[static_cast<std::size_t>(j)].Text, c.Character,
                           c.Strokes};
        };
        result_.Near.push_back(hit(k));
        bool ordered = level < 2, same = false;
        for (std::int32_t j = k; j < ch.EndCode && !(ordered && same); ++j) {
            // No near-code check here: without head order a code that holds the input as a run,
            // or is the input, fits that rule; with it, code k begins with the input and so
            // settles the ordered list at once, and a code equal to the input begins with it.
            const std::string_view v = codes_[static_cast<std::size_t>(j)].Text.View();
            if (!ordered && v.find(s) != std::string_view::npos) {
                result_.Ordered.push_back(hit(j));
                ordered = true;
            }
            if (!same && v == s) {
                result_.Same.push_back(hit(j));
                same = true;
            }
        }
    };
    if (level == 1) {
        for (std::size_t i = 0; i < letters_.size(); ++i)
            if ((letters_[i] & wanted) == wanted)
                visit(static_cast<std::int32_t>(i));
    } else {
        for (const std::int32_t at : levels_[static_cast<std::size_t>(level - 1)])
            if ((letters_[static_cast<std::size_t>(at)] & wanted) == wanted)
                visit(at);
    }
}

} // namespace pelvoro

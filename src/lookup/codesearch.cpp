// SPDX-License-Identifier: MIT
#include "lookup/codesearch.h"

#include "lookup/codeletters.h"

#include <algorithm>
#include <utility>

namespace pelvoro
{
namespace
{

// Builds a list of characters with their codes and searches it in one pass, by code or by quick
// code. Both searches give up on an input that is not made of code letters and pass over
// characters outside the stroke range before looking at their codes. Hits are positions counted
// from 0, so they mean something only together with the list that was searched.
bool IsCode(const CodeText& text)
{
    const std::string_view letters = text.View();
    return !letters.empty() && std::all_of(letters.begin(), letters.end(), IsCodeLetter);
}

// Every letter of input is in code at least as often as in input: what the table search's
// levels keep after taking out each input letter in turn.
bool HoldsEveryLetter(std::string_view code, std::string_view input)
{
    // Repeats count: input AAB accepts ABA but not AB, which has one A for the two asked.
    return std::all_of(input.begin(), input.end(), [&](char c) {
        return std::count(code.begin(), code.end(), c) >= std::count(input.begin(), input.end(), c);
    });
}

bool InRange(const CodedChar& c, std::int32_t lo, std::int32_t hi)
{
    // Both ends belong to the range; with lo above hi nothing passes.
    return lo <= c.Strokes && c.Strokes <= hi;
}

} // namespace

CodeList MakeCodeList(const DetailsTable& details, CodeVersion version, CharacterSet set)
{
    std::vector<CodedChar> chars;
    const std::span<const CharDetails> records = details.Records();
    chars.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CharDetails& d = records[i];
        if (d.Hkscs && set == CharacterSet::Big5)
            continue;
        // The index is the record's place counted from 1, not the place in this list: with record
        // 2 left out, record 3 still gets 3.
        chars.push_back({version == CodeVersion::Cangjie3 ? d.Cangjie3 : d.Cangjie5,
                         static_cast<std::int32_t>(i + 1), ShortString<4>(d.Character), d.Strokes});
    }
    return CodeList({}, std::move(chars));
}

CodeSearchResult SearchCodes(std::span<const CodedChar> list, const CodeText& input, bool headOrder,
                             std::int32_t lo, std::int32_t hi)
{
    CodeSearchResult result;
    if (!IsCode(input))
        return result;
    const std::string_view s = input.View();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const CodedChar& c = list[i];
        if (!InRange(c, lo, hi))
            continue;
        bool same = false, ordered = false, near = false;
        for (std::size_t k = 0; k < c.Codes.size(); ++k) {
            const std::string_view code = c.Codes[k].View();
            // This gate comes before all three lists. For input AB, code CAB passes with head
            // order off and reaches Near and Ordered; with it on, CAB reaches none.
            if (!(headOrder ? code.starts_with(s) : HoldsEveryLetter(code, s)))
                continue;
            const CodeHit hit{static_cast<std::int32_t>(i), static_cast<std::int32_t>(k)};
            // Each list has its own flag, so one character's hits may name different codes: for
            // input AB and codes BA, AB with head order off, Near gets code 0, Ordered and Same
            // code 1.
            if (!near) {
                result.Near.push_back(hit);
                near = true;
            }
            if (!ordered && s.size() >= 2 && code.find(s) != std::string_view::npos) {
                result.Ordered.push_back(hit);
                ordered = true;
            }
            if (!same && code == s) {
                result.Same.push_back(hit);
                same = true;
            }
        }
    }
    return result;
}

std::vector<CodeHit> SearchQuick(std::span<const CodedChar> list, const CodeText& quick,
                                 std::int32_t lo, std::int32_t hi)
{
    std::vector<CodeHit> hits;
    if (!IsCode(quick) || quick.Length() > 2)
        return hits;
    const std::string_view q = quick.View();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!InRange(list[i], lo, hi))
            continue;
        const auto codes = list[i].Codes;
        // The quick code of a code is its first and last letter, of a one-letter code itself.
        const auto at = std::find_if(codes.begin(), codes.end(), [&](const CodeText& code) {
            const std::string_view c = code.View();
            // Equal lengths must match whole; otherwise only a code of three or more letters can
            // fit, so AC finds ABC, while A finds neither AB nor ABA.
            return c.size() == q.size()
                       ? c == q
                       : q.size() == 2 && c.size() > 2 && c.front() == q[0] && c.back() == q[1];
        });
        if (at != codes.end())
            hits.push_back(
                {static_cast<std::int32_t>(i), static_cast<std::int32_t>(at - codes.begin())});
    }
    return hits;
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#include "lookup/search.h"

#include <algorithm>
#include <string_view>

namespace pelvoro
{
namespace
{

// text with its first occurrence of c taken out; unchanged when c does not occur.
CodeText WithoutFirst(const CodeText& text, char c)
{
    const std::string_view v = text.View();
    const std::size_t at = v.find(c);
    if (at == std::string_view::npos)
        return text;
    CodeText rest(v.substr(0, at));
    for (std::size_t i = at + 1; i < v.size(); ++i)
        rest.Append(v[i]);
    return rest;
}

bool InStrokeRange(const TCodeEntry& e, std::int32_t lo, std::int32_t hi)
{
    return lo <= e.Strokes && e.Strokes <= hi;
}

std::int32_t SearchFirstLevel(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                              bool headOrder, std::int32_t lo, std::int32_t hi)
{
    const char c = s.At(1);
    const std::string_view input = s.View();
    std::int32_t k = 0;
    std::int32_t n = 0;
    lists.ExactLen = 0;
    TCandidateList& level = lists.Choice[1];
    const std::int32_t count = table.CJcount;
    for (std::int32_t i = 1; i <= count; ++i) {
        const TCodeEntry& e = table.Raw[i];
        const std::string_view code = e.Code.View();
        const bool letter =
            headOrder ? !code.empty() && code.front() == c : code.find(c) != std::string_view::npos;
        if (!letter || !InStrokeRange(e, lo, hi))
            continue;
        TCandidate& slot = level[++k];
        slot.Idx = i;
        slot.Rest = WithoutFirst(e.Code, c);
        if (code == input)
            lists.Same[++n] = i;
    }
    lists.ChoiceLen[1] = k;
    lists.SameLen = n;
    return n;
}

std::int32_t SearchHigherLevel(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                               bool headOrder, std::int32_t lo, std::int32_t hi)
{
    const std::int32_t L = s.Length();
    const char c = s.At(L);
    const std::string_view input = s.View();
    const TCandidateList& below = lists.Choice[L - 1];
    TCandidateList& level = lists.Choice[L];
    std::int32_t k = 0;
    std::int32_t x = 0;
    std::int32_t n = 0;
    const std::int32_t count = lists.ChoiceLen[L - 1];
    for (std::int32_t j = 1; j <= count; ++j) {
        const TCandidate& p = below[j];
        const TCodeEntry& e = table.Raw[p.Idx];
        const std::string_view code = e.Code.View();
        const bool letter =
            headOrder ? code.starts_with(input) : p.Rest.View().find(c) != std::string_view::npos;
        if (!letter || !InStrokeRange(e, lo, hi))
            continue;
        TCandidate& slot = level[++k];
        slot.Idx = p.Idx;
        slot.Rest = WithoutFirst(p.Rest, c);
        if (code.find(input) == std::string_view::npos)
            continue;
        lists.Exact[++x].Idx = p.Idx;
        if (code == input)
            lists.Same[++n] = p.Idx;
    }
    lists.ChoiceLen[L] = k;
    lists.ExactLen = x;
    lists.SameLen = n;
    return n;
}

} // namespace

std::int32_t SearchLevel(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                         bool headOrder, std::int32_t lo, std::int32_t hi)
{
    switch (s.Length()) {
    case 0:
        return 0;
    case 1:
        return SearchFirstLevel(table, lists, s, headOrder, lo, hi);
    default:
        return SearchHigherLevel(table, lists, s, headOrder, lo, hi);
    }
}

std::int32_t ReplayInput(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                         bool headOrder, std::int32_t lo, std::int32_t hi)
{
    std::int32_t n = 0;
    ForEachPrefix(s, [&](const CodeText& prefix) {
        n = SearchLevel(table, lists, prefix, headOrder, lo, hi);
    });
    return n;
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
// The search's rules written out plainly, one rule at a time, over standard strings and vectors:
// the reading that the fast search in src/core/search/search.cpp is held to. The unit tests, the
// differential test over the shipped table, the fuzz target and the window's random-walk model
// all compare the core with this file rather than with copies of the rules of their own. Speed is
// no concern here; each function says which rule it is.
#pragma once

#include "core/search/search.h"
#include "core/table/codetable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoro::reference
{

// One slot of a result list: the entry's index in the table and, in a near-code list, the
// letters of its code that the input has not used up.
struct Candidate {
    std::int32_t idx = 0;
    std::string rest;
    bool operator==(const Candidate&) const = default;
};

// The search's state, as the core's TSearchLists holds it. level[L] (L = 1 to 5) is the
// near-code list of the first L input letters; level[0] is never used.
struct Lists {
    std::array<std::vector<Candidate>, MaxCodeLength + 1> level;
    std::vector<std::int32_t> exact; // the ordered-code list: table indices
    std::vector<std::int32_t> same;  // the same-code list: table indices
    std::string levelsFor;           // the letters the levels were last built for
    SearchSettings levelsUnder;      // and the settings they were built under
};

// Stroke test: lo <= strokes <= hi, both bounds included, strokes a signed number. When
// lo > hi no entry passes.
inline bool InStrokeRange(const TCodeEntry& e, std::int32_t lo, std::int32_t hi)
{
    return lo <= e.Strokes && e.Strokes <= hi;
}

// text with the first occurrence of c taken out; unchanged when c does not occur in it.
inline std::string WithoutFirst(std::string_view text, char c)
{
    std::string result(text);
    if (const std::size_t at = result.find(c); at != std::string::npos)
        result.erase(at, 1);
    return result;
}

// The Rest of a level-L entry: its code from which, for k = 1 to L in turn, the first
// occurrence of the k-th input letter in what is left has been taken out.
inline std::string Rest(std::string_view code, std::string_view s)
{
    std::string rest(code);
    for (const char c : s)
        rest = WithoutFirst(rest, c);
    return rest;
}

// Ordered-code test: s stands in the code as one unbroken run, at any position.
inline bool HoldsRun(std::string_view code, std::string_view s)
{
    return code.find(s) != std::string_view::npos;
}

// SearchLevel for s of length L: level L from the table (L = 1) or from level L-1 as it is
// stored (L = 2 to 5), then Exact and the same-code list. Nothing changes for L = 0. Returns the
// number of same-code characters.
inline std::int32_t SearchLevel(const TCodeTable& table, Lists& lists, std::string_view s,
                                const SearchSettings& settings)
{
    const bool headOrder = settings.HeadOrder;
    const std::int32_t lo = settings.Lo, hi = settings.Hi;
    const std::size_t L = s.size();
    if (L == 0)
        return 0;
    const char c = s[L - 1]; // the letter just added
    std::vector<Candidate> level;
    std::vector<std::int32_t> exact;
    std::vector<std::int32_t> same;

    if (L == 1) {
        // Level 1: one pass over the whole table, in table order.
        for (std::int32_t i = 1; i <= table.CJcount; ++i) {
            const TCodeEntry& e = table.Raw[i];
            const std::string_view code = e.Code.View();
            // Letter test: head order on, the code begins with c (an empty code never does);
            // off, c occurs anywhere in the code.
            const bool letter =
                headOrder ? !code.empty() && code.front() == c : code.find(c) != code.npos;
            if (!letter || !InStrokeRange(e, lo, hi))
                continue;
            level.push_back({i, WithoutFirst(code, c)});
            // Same-code test, for a listed entry: the code is exactly the input.
            if (code == s)
                same.push_back(i);
        }
        // Exact stays empty for one letter.
    } else {
        // Level L: one pass over level L-1 as it is stored, in its order.
        for (const Candidate& p : lists.level[L - 1]) {
            const TCodeEntry& e = table.Raw[p.idx];
            const std::string_view code = e.Code.View();
            // Letter test: head order on, the code's first L bytes are s (a shorter code never
            // passes); off, c occurs anywhere in the rest of the level below.
            const bool letter = headOrder ? code.starts_with(s) : p.rest.find(c) != p.rest.npos;
            if (!letter || !InStrokeRange(e, lo, hi))
                continue;
            level.push_back({p.idx, WithoutFirst(p.rest, c)});
            // Ordered-code test, for a listed entry; the same-code test, for one in Exact.
            if (!HoldsRun(code, s))
                continue;
            exact.push_back(p.idx);
            if (code == s)
                same.push_back(p.idx);
        }
    }
    lists.level[L] = std::move(level);
    lists.exact = std::move(exact);
    lists.same = std::move(same);
    return static_cast<std::int32_t>(lists.same.size());
}

// How many of the levels below s's own SearchInput keeps: level k (k < L) was last built for
// the first k letters of levelsFor under levelsUnder, so it is kept while those are the first k
// letters of s and the settings are the same.
inline std::size_t KeptLevels(const Lists& lists, std::string_view s,
                              const SearchSettings& settings)
{
    if (lists.levelsUnder != settings)
        return 0;
    std::size_t kept = 0;
    while (kept + 1 < s.size() && kept < lists.levelsFor.size() && lists.levelsFor[kept] == s[kept])
        ++kept;
    return kept;
}

// SearchInput, the search after any change of the input or the settings: the lower levels not
// last built for the same letters under the same settings (after an edit inside the input, a
// paste, a switch of head order or stroke range) are built again, shortest first; then
// SearchLevel for s. So its lists are always a replay's.
inline std::int32_t SearchInput(const TCodeTable& table, Lists& lists, std::string_view s,
                                const SearchSettings& settings)
{
    if (s.empty())
        return 0;
    for (std::size_t k = KeptLevels(lists, s, settings) + 1; k < s.size(); ++k)
        SearchLevel(table, lists, s.substr(0, k), settings);
    lists.levelsFor = std::string(s);
    lists.levelsUnder = settings;
    return SearchLevel(table, lists, s, settings);
}

// Input replay: SearchLevel for the prefixes of s, shortest first, so that every level is built
// under the current head order and stroke range.
inline std::int32_t ReplayInput(const TCodeTable& table, Lists& lists, std::string_view s,
                                const SearchSettings& settings)
{
    std::int32_t n = 0;
    for (std::size_t k = 1; k <= s.size(); ++k)
        n = SearchLevel(table, lists, s.substr(0, k), settings);
    lists.levelsFor = std::string(s);
    lists.levelsUnder = settings;
    return n;
}

// What a replay leaves, read from the table of results rather than step by step: with head
// order off, an entry in the stroke range fits when its code holds each letter of s at least as
// often as s does; with head order on, when its code begins with s.
inline bool FitsAfterReplay(const TCodeEntry& e, std::string_view s, const SearchSettings& settings)
{
    const bool headOrder = settings.HeadOrder;
    const std::int32_t lo = settings.Lo, hi = settings.Hi;
    if (!InStrokeRange(e, lo, hi))
        return false;
    const std::string_view code = e.Code.View();
    if (headOrder)
        return code.starts_with(s);
    return code.size() - Rest(code, s).size() == s.size();
}

// Level L, Exact and the same-code list as a replay of s leaves them, from FitsAfterReplay:
// Exact holds the level's entries whose code holds s as a run (for L >= 2), the same-code list
// those whose code is s.
inline Lists AfterReplay(const TCodeTable& table, std::string_view s,
                         const SearchSettings& settings)
{
    Lists lists;
    if (s.empty())
        return lists;
    for (std::int32_t i = 1; i <= table.CJcount; ++i) {
        const TCodeEntry& e = table.Raw[i];
        if (!FitsAfterReplay(e, s, settings))
            continue;
        const std::string_view code = e.Code.View();
        lists.level[s.size()].push_back({i, Rest(code, s)});
        if (s.size() >= 2 && HoldsRun(code, s))
            lists.exact.push_back(i);
        if (code == s)
            lists.same.push_back(i);
    }
    lists.levelsFor = std::string(s);
    return lists;
}

// A head order and a stroke range, named for the tests' output, and the settings the tests over
// the shipped table run under.
// The settings as a test's name: cangjie5_hkscs_strokes_5_to_12_head_order.
inline std::string NameOf(const SearchSettings& s)
{
    std::string name = s.Version == CodeVersion::Cangjie3 ? "cangjie3" : "cangjie5";
    name += s.Set == CharacterSet::Big5 ? "_big5" : "_hkscs";
    name += s.Lo == MinStrokes && s.Hi == MaxStrokes ? "_all_strokes"
            : s.Lo == s.Hi ? "_strokes_" + std::to_string(s.Lo) + "_exactly"
                           : "_strokes_" + std::to_string(s.Lo) + "_to_" + std::to_string(s.Hi);
    if (s.HeadOrder)
        name += "_head_order";
    return name;
}

namespace detail
{
inline std::string Slot(std::int32_t idx, std::string_view rest)
{
    return "Idx " + std::to_string(idx) + " Rest '" + std::string(rest) + "'";
}
inline std::string Missing(std::size_t len)
{
    return "nothing (" + std::to_string(len) + " slots)";
}
} // namespace detail

// The first difference between level L (1 to 5) of the core and of the reference (Idx and Rest
// of every slot, and the count), as readable text; empty when they agree.
inline std::string LevelDifference(const TSearchLists& core, const Lists& want, std::size_t L)
{
    const auto level = static_cast<std::int32_t>(L);
    const std::int32_t len = core.ChoiceLen[level];
    const std::vector<Candidate>& expected = want.level[L];
    const auto wanted = static_cast<std::int32_t>(expected.size());
    for (std::int32_t j = 1; j <= len || j <= wanted; ++j) {
        if (j <= len && j <= wanted &&
            core.Choice[level][j].Idx == expected[static_cast<std::size_t>(j - 1)].idx &&
            core.Choice[level][j].Rest.View() == expected[static_cast<std::size_t>(j - 1)].rest)
            continue;
        const std::string got =
            j <= len ? detail::Slot(core.Choice[level][j].Idx, core.Choice[level][j].Rest.View())
                     : detail::Missing(static_cast<std::size_t>(len));
        const std::string exp = j <= wanted
                                    ? detail::Slot(expected[static_cast<std::size_t>(j - 1)].idx,
                                                   expected[static_cast<std::size_t>(j - 1)].rest)
                                    : detail::Missing(expected.size());
        return "level " + std::to_string(L) + " slot " + std::to_string(j) + ": " + got +
               ", expected " + exp;
    }
    return {};
}

// The first difference in Exact (Idx only: its Rest is never read) or in the same-code list.
inline std::string ExactAndSameDifference(const TSearchLists& core, const Lists& want)
{
    const auto compare = [](const char* name, auto idxAt, std::int32_t len,
                            const std::vector<std::int32_t>& expected) -> std::string {
        const auto wanted = static_cast<std::int32_t>(expected.size());
        for (std::int32_t j = 1; j <= len || j <= wanted; ++j) {
            if (j <= len && j <= wanted && idxAt(j) == expected[static_cast<std::size_t>(j - 1)])
                continue;
            const std::string got = j <= len ? "Idx " + std::to_string(idxAt(j))
                                             : detail::Missing(static_cast<std::size_t>(len));
            const std::string exp =
                j <= wanted ? "Idx " + std::to_string(expected[static_cast<std::size_t>(j - 1)])
                            : detail::Missing(expected.size());
            return std::string(name) + " slot " + std::to_string(j) + ": " + got + ", expected " +
                   exp;
        }
        return {};
    };
    if (std::string d = compare(
            "Exact", [&](std::int32_t j) { return core.Exact[j].Idx; }, core.ExactLen, want.exact);
        !d.empty())
        return d;
    return compare(
        "same-code list", [&](std::int32_t j) { return core.Same[j]; }, core.SameLen, want.same);
}

// The current results after a search for s: level s.size() (none for an empty s), Exact and the
// same-code list.
inline std::string CurrentDifference(const TSearchLists& core, const Lists& want,
                                     std::string_view s)
{
    if (!s.empty())
        if (std::string d = LevelDifference(core, want, s.size()); !d.empty())
            return d;
    return ExactAndSameDifference(core, want);
}

// The whole state: every level, lowest first, then Exact, the same-code list, LevelsFor and
// LevelsUnder (where LevelsFor holds letters, as it means nothing else).
inline std::string Difference(const TSearchLists& core, const Lists& want)
{
    for (std::size_t L = 1; L <= static_cast<std::size_t>(MaxCodeLength); ++L)
        if (std::string d = LevelDifference(core, want, L); !d.empty())
            return d;
    if (std::string d = ExactAndSameDifference(core, want); !d.empty())
        return d;
    if (core.LevelsFor.View() != want.levelsFor)
        return "LevelsFor '" + std::string(core.LevelsFor.View()) + "', expected '" +
               want.levelsFor + "'";
    if (!want.levelsFor.empty() && core.LevelsUnder != want.levelsUnder)
        return "LevelsUnder " + NameOf(core.LevelsUnder) + ", expected " + NameOf(want.levelsUnder);
    return {};
}

// The table's settings that the shipped-table tests run under.
inline constexpr SearchSettings ShippedTableSettings[] = {
    {.HeadOrder = false, .Lo = MinStrokes, .Hi = MaxStrokes},
    {.HeadOrder = true, .Lo = MinStrokes, .Hi = MaxStrokes},
    {.HeadOrder = false, .Lo = 5, .Hi = 12},
    {.HeadOrder = true, .Lo = 5, .Hi = 12},
    {.HeadOrder = false, .Lo = 13, .Hi = 13},
    {.HeadOrder = true, .Lo = 20, .Hi = 48},
};

} // namespace pelvoro::reference

namespace pelvoro
{

// The settings in words, as GoogleTest prints a case or a failed comparison.
inline void PrintTo(const SearchSettings& s, std::ostream* os)
{
    *os << "Cangjie " << (s.Version == CodeVersion::Cangjie5 ? 5 : 3)
        << (s.Set == CharacterSet::Hkscs ? ", Big5 and HKSCS" : ", Big5") << ", strokes " << s.Lo
        << " to " << s.Hi << (s.HeadOrder ? ", head order" : "");
}

} // namespace pelvoro

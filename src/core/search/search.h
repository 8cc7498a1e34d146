// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/codeletters.h"
#include "core/search/settings.h"
#include "core/table/codetable.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace pelvoro
{

/// One entry of a result list.
struct TCandidate {
    CodeText Rest;        ///< near-code lists: the code's letters that the input has not used up
    std::int32_t Idx = 0; ///< index of the entry in the table, from 1
};

/// Every level and list holds as many entries as the table, so nothing that qualifies is dropped.
using TCandidateList = OneBasedArray<TCandidate, MaxEntries>;

// The byte layout that the search (search.cpp) reads and writes directly, on little-endian
// machines only, stated here once:
// - a CodeText is 6 bytes: its length, then its 5 bytes; bytes past the length are whatever was
//   stored last, so the search masks them off;
// - a TCodeEntry is 10 bytes: its Code (bytes 0-5), Strokes (byte 6), then its Character (a
//   length byte and 2 bytes), and entries lie back to back in the table, so that the first 8
//   bytes of an entry are one word and 16 bytes from an entry's start hold its code and the
//   next entry's;
// - a TCandidate is 12 bytes: its Rest (bytes 0-5), 2 bytes of padding that the search may
//   overwrite, then Idx (bytes 8-11).
// It also relies on these: every list (the levels, Exact, Same, Picks) holds MaxEntries slots,
// as a pass writes the slot after the last one it appended whether or not it appends again;
// a Strokes byte is read as a signed number; and the table and the levels lie in one array each.
// A layout other than the above fails to compile here rather than being read wrongly.
static_assert(std::endian::native == std::endian::little, "the search reads words little-endian");
static_assert(sizeof(CodeText) == 6 &&
              std::bit_cast<std::array<unsigned char, 6>>(CodeText("AB")) ==
                  std::array<unsigned char, 6>{2, 'A', 'B', 0, 0, 0});
static_assert(sizeof(TCodeEntry) == 10 && offsetof(TCodeEntry, Code) == 0 &&
              offsetof(TCodeEntry, Strokes) == 6 && offsetof(TCodeEntry, Character) == 7);
static_assert(sizeof(TCandidate) == 12 && offsetof(TCandidate, Rest) == 0 &&
              offsetof(TCandidate, Idx) == 8);

/// The search's results. Level L of Choice is the near-code list of the first L input letters.
struct TSearchLists {
    OneBasedArray<TCandidateList, MaxCodeLength> Choice;
    OneBasedArray<std::int32_t, MaxCodeLength> ChoiceLen;
    TCandidateList Exact; ///< ordered-code list of the current input
    std::int32_t ExactLen = 0;
    /// Table indices of the same-code characters of the last search, in list order.
    OneBasedArray<std::int32_t, MaxEntries> Same;
    std::int32_t SameLen = 0;
    /// The letters that the levels were last built for, level k for its first k, and the
    /// settings they were built under: what SearchInput keeps of them.
    CodeText LevelsFor;
    SearchSettings LevelsUnder;
    /// The search's working memory: the slots its first pass picked. Means nothing afterwards.
    OneBasedArray<std::int32_t, MaxEntries> Picks;
};

/// Computes level L = s.Length() (from the table for L = 1, from level L-1 as it is stored for
/// L = 2..5), Exact and the same-code list, under the settings' head order and stroke range
/// (the table's codes: their version and set are not looked at).
/// For L = 0 nothing changes. Returns how many same-code characters it yields (0 for L = 0).
std::int32_t SearchLevel(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                         const SearchSettings& settings);

/// Runs step(prefix) for the prefixes of s of lengths 1 to s.Length(), shortest first.
template <typename Step> void ForEachPrefix(const CodeText& s, Step&& step)
{
    for (std::int32_t i = 1; i <= s.Length(); ++i)
        step(s.Prefix(i));
}

/// The search after any change of the input or of the settings: SearchLevel for s, after
/// building again, shortest first, every lower level that was not last built for the same
/// letters under the same settings (an edit inside the input, a paste, a change of head order
/// or stroke range). After typing or backspace under the same settings that is SearchLevel
/// alone. Whatever came before, the levels of s, Exact and the same-code list are then those
/// of ReplayInput(s): the lists after any sequence of letters, backspaces and setting changes
/// are a fresh query's. For an empty s nothing changes.
std::int32_t SearchInput(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                         const SearchSettings& settings);

/// How many of the levels below s's own SearchInput keeps: those built for the same first
/// letters under the same settings.
std::int32_t KeptLevels(const TSearchLists& lists, const CodeText& s,
                        const SearchSettings& settings);

/// Brings every level up to date for s: SearchLevel for each prefix, shortest first.
/// Returns the result of the last search (0 for an empty s).
std::int32_t ReplayInput(const TCodeTable& table, TSearchLists& lists, const CodeText& s,
                         const SearchSettings& settings);

} // namespace pelvoro

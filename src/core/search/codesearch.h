// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/shortstring.h"
#include "core/details/details.h"
#include "core/search/settings.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pelvoro
{

/// One entry of a result: a character, with the code that put it there.
struct CodeHit {
    std::int32_t Index = 0; ///< the character's place in the details file, from 1
    CodeText Code;          ///< the first of its codes that qualified
    ShortString<4> Character;
    std::int8_t Strokes = 0;
    friend bool operator==(const CodeHit&, const CodeHit&) = default;
};

/// The hit of c at its code k.
CodeHit HitOf(const CodedChar& c, std::size_t k);

/// One code of a code list laid out flat, as LevelSearch reads it: the codes of each character
/// lie together in the list's order, so that a search steps from a code to the next of its
/// character without going back to the list.
struct PlacedCode {
    CodeText Text;
    std::int8_t Rest = 0;      ///< how many codes of its character follow it
    std::uint32_t Letters = 0; ///< the set of its letters A to Y, one bit each
    std::int32_t Char = 0;     ///< its character's place in the list, from 0
};

/// An entry of a level search's list: a code's place among its flat codes, and the key the
/// search's passes read of it (LevelSearch), side by side so that a pass reads them in a row.
struct CodePlace {
    std::uint32_t Key = 0;
    std::int32_t Code = 0; ///< the code's place among the flat codes, from 0
};

/// The three lists of a code search, each in list order.
struct CodeSearchResult {
    std::vector<CodeHit> Same;    ///< a code equal to the input
    std::vector<CodeHit> Ordered; ///< a near-code fit holding the input as one run; from 2 letters
    std::vector<CodeHit> Near;    ///< head order off: a code holding each input letter at least
                                  ///< as often as the input; on: a code beginning with the input
};

/// The table search's rules, for characters with several codes, one character at a time (Add
/// them in list order), under the settings' head order and stroke range; a character is in each
/// list at most once, at the first of its codes that qualifies for that list. Empty lists when
/// input is not 1 to 5 letters A to Y. With one code a character (the table's) it lists what
/// SearchLevel lists.
class CodeSearch
{
public:
    CodeSearch(const CodeText& input, const SearchSettings& settings);
    void Add(const CodedChar& c);
    const CodeSearchResult& Result() const { return result_; }

private:
    CodeText input_;
    bool valid_;
    SearchSettings settings_;
    std::uint32_t letters_; // the set of the input's letters
    bool repeats_;          // a letter comes twice in the input
    CodeSearchResult result_;
};

/// CodeSearch over every character of list.
CodeSearchResult SearchCodes(std::span<const CodedChar> list, const CodeText& input,
                             const SearchSettings& settings);

/// The characters in the settings' stroke range with a code whose QuickCode is quick, each at
/// its first such code, in the order added. Nothing when quick is not a quick code (IsQuickCode).
class QuickSearch
{
public:
    QuickSearch(const CodeText& quick, const SearchSettings& settings);
    void Add(const CodedChar& c);
    const std::vector<CodeHit>& Hits() const { return hits_; }

private:
    CodeText quick_;
    bool valid_;
    SearchSettings settings_;
    std::vector<CodeHit> hits_;
};

/// QuickSearch over every character of list.
std::vector<CodeHit> SearchQuick(std::span<const CodedChar> list, const CodeText& quick,
                                 const SearchSettings& settings);

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include "core/search/codesearch.h"
#include "core/search/search.h"
#include "core/table/codepage.h"
#include "core/table/codetable.h"

#include <cstdint>
#include <span>

namespace pelvoro
{

/// One result list of any query, as hits, read in place: over the table search's lists (the
/// table's characters, at their table index, which is also their place in the details file),
/// over hits a code search made, or over the flat codes a level search keeps. It copies nothing,
/// and lives as long as what it views: until the next search into the same lists.
class HitList
{
public:
    HitList() = default;
    /// Slots 1 to count of a level or the ordered-code list.
    HitList(const TCodeTable& table, const TCandidateList& level, std::int32_t count)
        : table_(&table), slots_(&level[1]), size_(count)
    {
    }
    /// Table indices 1 to count of the same-code list.
    HitList(const TCodeTable& table, const OneBasedArray<std::int32_t, MaxEntries>& indices,
            std::int32_t count)
        : table_(&table), indices_(&indices[1]), size_(count)
    {
    }
    explicit HitList(std::span<const CodeHit> hits)
        : hits_(hits.data()), size_(static_cast<std::int32_t>(hits.size()))
    {
    }
    /// Places in codes, the flat codes of list (LevelSearch's lists), each a hit of its
    /// character at that code.
    HitList(std::span<const CodedChar> list, const PlacedCode* codes,
            std::span<const CodePlace> places)
        : chars_(list.data()), codes_(codes), places_(places.data()),
          size_(static_cast<std::int32_t>(places.size()))
    {
    }

    std::int32_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    /// The place in the details file (the table index for table characters) of hit i, from 0.
    std::int32_t IndexAt(std::int32_t i) const
    {
        if (hits_ != nullptr)
            return hits_[i].Index;
        if (places_ != nullptr)
            return chars_[codes_[places_[i].Code].Char].Index;
        return slots_ != nullptr ? slots_[i].Idx : indices_[i];
    }
    /// Hit i, from 0, its character in UTF-8.
    CodeHit operator[](std::int32_t i) const
    {
        if (hits_ != nullptr)
            return hits_[i];
        if (places_ != nullptr) {
            const PlacedCode& code = codes_[places_[i].Code];
            const CodedChar& c = chars_[code.Char];
            return {c.Index, code.Text, c.Character, c.Strokes};
        }
        const std::int32_t idx = IndexAt(i);
        const TCodeEntry& e = table_->Raw[idx];
        return {idx, e.Code, ShortString<4>(ToUtf8(e.Character)), e.Strokes};
    }

private:
    const TCodeTable* table_ = nullptr;
    const TCandidate* slots_ = nullptr;
    const std::int32_t* indices_ = nullptr;
    const CodeHit* hits_ = nullptr;
    const CodedChar* chars_ = nullptr;
    const PlacedCode* codes_ = nullptr;
    const CodePlace* places_ = nullptr;
    std::int32_t size_ = 0;
};

/// The three lists of a code query, in list order.
struct CodeLists {
    HitList Same;    ///< a code equal to the input
    HitList Ordered; ///< the input as one run of a code; from OrderedMinLetters letters
    HitList Near;    ///< every input letter in the code (head order: the code begins with it)
};

} // namespace pelvoro

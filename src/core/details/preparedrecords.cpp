// SPDX-License-Identifier: MIT
#include "core/details/preparedrecords.h"

#include "core/details/knowndetails.h"

#include <type_traits>

namespace pelvoro
{

// Builds the shipped file's CharDetails records on demand from the tables prepared at build time.
// PreparedRecord joins the two entries at one index, and its texts and codes point into the
// prepared data. Record makes one record and All makes those still missing, both under making_,
// with made_ marking which slots hold a constructed record.
CharDetails PreparedRecord(std::size_t index)
{
    const PreparedCodedChar& c = PreparedCodedChars()[index];
    const PreparedDetailsFields& f = PreparedFields()[index];
    const std::string_view bytes = KnownDetailsBytes();
    const std::span<const CodeText> codes = PreparedDetailsCodes();
    CharDetails d;
    d.CodePoint = f.CodePoint;
    if (f.HasBig5)
        d.Big5 = f.Big5;
    d.Hkscs = c.Hkscs;
    d.Strokes = c.Strokes;
    d.Grade = f.Grade;
    d.Character = c.Character.View();
    // A place and a count: Cangjie3 = 10 with Count3 = 2 gives codes 10 and 11.
    d.Cangjie3 = codes.subspan(c.Cangjie3, c.Count3);
    d.Cangjie5 = codes.subspan(c.Cangjie5, c.Count5);
    d.Jyutping = bytes.substr(f.Jyutping, f.JyutpingSize);
    d.Mandarin = bytes.substr(f.Mandarin, f.MandarinSize);
    d.Definition = bytes.substr(f.Definition, f.DefinitionSize);
    return d;
}

PreparedRecords::PreparedRecords()
    : count_(PreparedCodedChars().size()),
      // Storage only: a page is written when a record on it is first made.
      records_(std::allocator<CharDetails>().allocate(count_)),
      made_(std::make_unique<std::atomic<bool>[]>(count_))
{
}

// The records are left as they are when the storage goes.
static_assert(std::is_trivially_destructible_v<CharDetails>);

PreparedRecords::~PreparedRecords()
{
    std::allocator<CharDetails>().deallocate(records_, count_);
}

const CharDetails& PreparedRecords::Record(std::size_t index)
{
    // Pairs with the release store below: a thread that reads true also sees the finished record,
    // without locking.
    if (!made_[index].load(std::memory_order_acquire)) {
        const std::lock_guard lock(making_);
        // Another thread may have made it during the wait for the lock; the mutex already gives
        // the ordering.
        if (!made_[index].load(std::memory_order_relaxed)) {
            std::construct_at(records_ + index, PreparedRecord(index));
            made_[index].store(true, std::memory_order_release);
        }
    }
    return records_[index];
}

std::span<const CharDetails> PreparedRecords::All()
{
    if (!allMade_.load(std::memory_order_acquire)) {
        const std::lock_guard lock(making_);
        for (std::size_t i = 0; i < count_; ++i)
            if (!made_[i].load(std::memory_order_relaxed)) {
                // Made records are skipped because callers may hold references to them.
                std::construct_at(records_ + i, PreparedRecord(i));
                made_[i].store(true, std::memory_order_release);
            }
        // Set only after the loop, so later calls skip both lock and scan.
        allMade_.store(true, std::memory_order_release);
    }
    return {records_, count_};
}

} // namespace pelvoro

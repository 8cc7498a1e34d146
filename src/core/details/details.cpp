// SPDX-License-Identifier: MIT
#include "core/details/details.h"

#include "core/details/detailsrecords.h"
#include "core/details/knowndetails.h"
#include "core/details/preparedrecords.h"
#include "core/files/filebytes.h"
#include "core/files/loaderror.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace pelvoro
{

std::vector<std::string_view> SplitList(std::string_view list)
{
    std::vector<std::string_view> items;
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t blank = std::min(list.find(' ', at), list.size());
        if (blank > at)
            items.push_back(list.substr(at, blank - at));
        at = blank + 1;
    }
    return items;
}

DetailsTable::DetailsTable() = default;
DetailsTable::~DetailsTable() = default;
DetailsTable::DetailsTable(DetailsTable&& other) noexcept = default;
DetailsTable& DetailsTable::operator=(DetailsTable&& other) noexcept = default;

std::span<const CharDetails> DetailsTable::Records() const
{
    if (prepared_)
        return prepared_->All();
    return records_;
}

const CharDetails* DetailsTable::Find(char32_t c) const
{
    const std::span<const std::uint64_t> keys =
        prepared_ ? PreparedDetailsKeys() : std::span<const std::uint64_t>(byCodePoint_);
    const std::uint64_t key = std::uint64_t{c} << 32;
    const auto it = std::lower_bound(keys.begin(), keys.end(), key);
    if (it == keys.end() || (*it >> 32) != c)
        return nullptr;
    const auto index = static_cast<std::uint32_t>(*it);
    return prepared_ ? &prepared_->Record(index) : &records_[index];
}

FileSource DetailsTable::Source() const
{
    return prepared_ ? FileSource::Prepared : FileSource::Parsed;
}

DetailsTable ParseDetailsBuffer(std::unique_ptr<char[]> bytes, std::size_t size)
{
    const std::string_view text(bytes.get(), size);
    DetailsTable table;
    // Room for the most a file of this size can hold, so that nothing moves once written. The
    // records' spans point into codes_, which must never move: a code takes at least two bytes
    // (a letter and the blank or tab after it). A well-formed line takes at least 18 bytes (a
    // character, a code point, a flag and ten tabs), so records_ grows only for a damaged line,
    // which fails the load. Pages never written cost nothing.
    table.records_.reserve(size / 18 + 1);
    table.codes_.reserve(size / 2);
    table.byCodePoint_ = ReadRecords(text, table.codes_, [&](const CharDetails& d, std::int32_t) {
        table.records_.push_back(d);
    });
    table.bytes_ = std::move(bytes);
    return table;
}

DetailsTable ParseDetails(std::string_view bytes)
{
    auto copy = std::make_unique_for_overwrite<char[]>(bytes.size());
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    return ParseDetailsBuffer(std::move(copy), bytes.size());
}

DetailsTable PreparedDetails()
{
    DetailsTable table;
    table.prepared_ = std::make_unique<PreparedRecords>();
    return table;
}

DetailsTable LoadDetails(const std::string& path, FileKinds kinds)
{
    const ReadOnlyFile file(path, kinds);
    std::optional<FileBuffer> read =
        ReadWholeUnlessKnown(file, KnownDetailsBytes(), MaxDetailsBytes, DetailsTooLarge);
    if (read)
        return ParseDetailsBuffer(std::move(read->Bytes), read->Size);
    return PreparedDetails();
}

} // namespace pelvoro

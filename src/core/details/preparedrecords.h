// SPDX-License-Identifier: MIT
#pragma once

#include "core/details/details.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <span>

namespace pelvoro
{

/// The record that the plain parse gives of the shipped details file's record at index (from
/// 0), made from the fields the build prepared (knowndetails.h): its views and spans point into
/// KnownDetailsBytes(), PreparedDetailsCodes() and PreparedCodedChars(), which live as long as
/// the program.
CharDetails PreparedRecord(std::size_t index);

/// The records of the shipped details file, each made by PreparedRecord when it is first asked
/// for: a lookup of one character makes one record, and writes one of the pages that all of them
/// would take (about 2 MB), which a one-shot --char could not pay for. A record once made stays
/// where it is. Safe to use from several threads at once. Held to the plain parse of the file,
/// record by record, by data.PreparedDetails.RecordsAreTheParseOfEveryCharacter.
class PreparedRecords
{
public:
    PreparedRecords();
    ~PreparedRecords();
    PreparedRecords(const PreparedRecords&) = delete;
    PreparedRecords& operator=(const PreparedRecords&) = delete;

    /// The record at index (from 0, below the number of prepared records).
    const CharDetails& Record(std::size_t index);
    /// Every record, in the file's order.
    std::span<const CharDetails> All();

private:
    std::size_t count_;
    // Room for count_ records, of which those with made_ set are constructed.
    CharDetails* records_;
    std::unique_ptr<std::atomic<bool>[]> made_;
    std::atomic<bool> allMade_{false};
    std::mutex making_;
};

} // namespace pelvoro

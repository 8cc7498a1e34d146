// SPDX-License-Identifier: MIT
#include "core/details/detailsfile.h"

#include "core/details/detailsrecords.h"
#include "core/details/knowndetails.h"

#include <utility>

namespace pelvoro
{

DetailsFile DetailsFile::Read(const std::string& path, FileKinds kinds)
{
    DetailsFile file;
    FileBuffer read = ReadWhole(ReadOnlyFile(path, kinds), MaxDetailsBytes, DetailsTooLarge);
    file.shipped_ = IsKnownFile(read.View(), KnownDetailsBytes());
    // The shipped bytes need not be kept: the build keeps them.
    if (!file.shipped_)
        file.records_ = ParseDetailsBuffer(std::move(read.Bytes), read.Size);
    return file;
}

const DetailsTable& DetailsFile::Records()
{
    // Only the shipped file's records wait to be parsed, where the build keeps its bytes.
    if (!records_)
        records_ = ParseLastingDetails(KnownDetailsBytes());
    return *records_;
}

CodeList DetailsFile::List(CodeVersion version, CharacterSet set) const
{
    if (shipped_)
        return PreparedCodeList(version, set);
    return records_ ? MakeCodeList(*records_, version, set) : CodeList();
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#include "core/details/detailsfile.h"

#include "core/details/detailsrecords.h"
#include "core/details/knowndetails.h"

namespace pelvoro
{

DetailsFile DetailsFile::Read(const std::string& path, FileKinds kinds)
{
    DetailsFile file;
    // Mapped for the read alone: nothing points into the mapping afterwards.
    const FileBytes bytes =
        MapOrReadWhole(ReadOnlyFile(path, kinds), MaxDetailsBytes, DetailsTooLarge);
    file.shipped_ = IsKnownFile(bytes.View(), KnownDetailsBytes());
    if (!file.shipped_)
        file.records_ = ParseDetails(bytes.View());
    return file;
}

const DetailsTable& DetailsFile::Records()
{
    // Only the shipped file's records wait to be parsed.
    if (!records_)
        records_ = ParseDetails(KnownDetailsBytes());
    return *records_;
}

CodeList DetailsFile::List(CodeVersion version, CharacterSet set) const
{
    if (shipped_)
        return ParseCodeList(KnownDetailsBytes(), version, set);
    return records_ ? MakeCodeList(*records_, version, set) : CodeList();
}

} // namespace pelvoro

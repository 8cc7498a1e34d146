// SPDX-License-Identifier: MIT
#include "core/details/detailsfile.h"

#include "core/details/detailsrecords.h"
#include "core/details/knowndetails.h"
#include "core/files/filebytes.h"

#include <utility>

namespace pelvoro
{

DetailsFile DetailsFile::Read(const std::string& path, FileKinds kinds)
{
    DetailsFile file;
    std::optional<FileBuffer> read = ReadWholeUnlessKnown(
        ReadOnlyFile(path, kinds), KnownDetailsBytes(), MaxDetailsBytes, DetailsTooLarge);
    // The shipped bytes need not be kept: the build keeps what they give.
    file.shipped_ = !read;
    if (read)
        file.records_ = ParseDetailsBuffer(std::move(read->Bytes), read->Size);
    return file;
}

const DetailsTable& DetailsFile::Records()
{
    // Only the shipped file's records wait, made from what the build prepared.
    if (!records_)
        records_ = PreparedDetails();
    return *records_;
}

CodeList DetailsFile::List(CodeVersion version, CharacterSet set) const
{
    if (shipped_)
        return PreparedCodeList(version, set);
    return records_ ? MakeCodeList(*records_, version, set) : CodeList();
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include "core/details/codelist.h"
#include "core/details/details.h"
#include "core/files/filebytes.h"

#include <optional>
#include <string>

namespace pelvoro
{

/// A details file read once, so that its records and every one of its code lists come from the
/// same bytes, whatever happens to the file afterwards. Bytes that are exactly the shipped
/// file's are not parsed when read: their code lists are the ones the build prepared, and their
/// records are the ones the build prepared from their parse, made on first use. Any other file
/// is parsed, and so checked whole, when it is read.
class DetailsFile
{
public:
    DetailsFile() = default;

    /// Reads the file at path, refused unless it is of kinds. Throws LoadError as LoadDetails
    /// does.
    static DetailsFile Read(const std::string& path, FileKinds kinds = FileKinds::Any);

    /// Its records, of a file that was read.
    const DetailsTable& Records();
    /// The characters of set with their codes of version (ParseCodeList of its bytes). A list
    /// of a file that is not the shipped one points into Records().
    CodeList List(CodeVersion version, CharacterSet set) const;
    /// Whether its bytes are the shipped file's.
    bool Shipped() const { return shipped_; }

private:
    bool shipped_ = false;
    std::optional<DetailsTable> records_;
};

} // namespace pelvoro

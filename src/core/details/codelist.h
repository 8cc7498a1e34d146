// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/codeset.h"
#include "core/base/shortstring.h"
#include "core/files/filebytes.h"
#include "core/files/knownfile.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelvoro
{

class DetailsTable;

/// One character of a code list: every code it has in one version, in the file's order.
struct CodedChar {
    std::span<const CodeText> Codes; ///< 1 to 5 letters A to Y each
    std::int32_t Index = 0;          ///< its record's place in the details file, from 1
    ShortString<4> Character;        ///< the character in UTF-8
    std::int8_t Strokes = 0;         ///< as in the details file
};

/// The characters of one set with their codes of one version, in the details file's order (the
/// table's characters first, at their table index). Movable; the spans stay valid.
class CodeList
{
public:
    CodeList() = default;
    /// chars' spans point into codes (or into storage that outlives the list).
    CodeList(std::vector<CodeText> codes, std::vector<CodedChar> chars,
             FileSource source = FileSource::Parsed)
        : codes_(std::move(codes)), chars_(std::move(chars)), source_(source)
    {
    }
    std::span<const CodedChar> Chars() const { return chars_; }
    /// Whether the list was prepared from the shipped file or parsed from the file's lines.
    FileSource Source() const { return source_; }

private:
    std::vector<CodeText> codes_;
    std::vector<CodedChar> chars_;
    FileSource source_ = FileSource::Parsed;
};

/// Hands each character of set in the bytes of a details file to visit in the file's order,
/// with its codes of version (the span lives during the call only). The bytes are checked
/// whole as ParseDetails checks them, every column of every line and no character twice, and
/// fail with the same LoadError; it is thrown before ScanCodeList returns, possibly after some
/// characters were visited, so a caller answers only once it has returned. Bytes that are
/// exactly the shipped file's are not parsed: their characters come from the lists the build
/// prepared from that parse (FileSource::Prepared); any other bytes go through
/// ScanParsedCodeList.
FileSource ScanCodeList(std::string_view bytes, CodeVersion version, CharacterSet set,
                        const std::function<void(const CodedChar&)>& visit);

/// ScanCodeList by the plain parse of the bytes, whatever they are: the reference the prepared
/// lists are held to.
void ScanParsedCodeList(std::string_view bytes, CodeVersion version, CharacterSet set,
                        const std::function<void(const CodedChar&)>& visit);

/// The characters ScanCodeList visits, as a list.
CodeList ParseCodeList(std::string_view bytes, CodeVersion version, CharacterSet set);

/// ParseCodeList of the shipped file's bytes, as the build prepared it: for bytes already found
/// to be the shipped file's.
CodeList PreparedCodeList(CodeVersion version, CharacterSet set);

/// ScanCodeList over the details file at path (refused unless it is of kinds), mapped rather
/// than copied when it is a regular file (a one-shot process pays for every fresh page); throws
/// LoadError as LoadDetails does. A search of one query visits the file this way and keeps no
/// list.
FileSource ScanCodeFile(const std::string& path, CodeVersion version, CharacterSet set,
                        const std::function<void(const CodedChar&)>& visit,
                        FileKinds kinds = FileKinds::Any);

/// The characters ScanCodeFile visits, as a list, for many searches.
CodeList LoadCodeList(const std::string& path, CodeVersion version, CharacterSet set,
                      FileKinds kinds = FileKinds::Any);

/// The characters of set with their codes of version, in the details file's order (the table's
/// characters first), from the file's records: the list ParseCodeList gives of the same bytes.
/// It points into details and lives as long as it does.
CodeList MakeCodeList(const DetailsTable& details, CodeVersion version, CharacterSet set);

} // namespace pelvoro

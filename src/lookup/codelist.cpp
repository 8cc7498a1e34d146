// SPDX-License-Identifier: MIT
#include "lookup/codelist.h"

#include "lookup/details.h"
#include "lookup/detailsrecords.h"
#include "lookup/filebytes.h"

namespace pelvoro
{

void ScanCodeList(std::string_view bytes, CodeVersion version, CharacterSet set,
                  const std::function<void(const CodedChar&)>& visit)
{
    std::vector<CodeText> codes; // one line's
    ReadRecords(bytes, codes, [&](const CharDetails& d, std::int32_t index) {
        if (!d.Hkscs || set == CharacterSet::Hkscs)
            visit({version == CodeVersion::Cangjie3 ? d.Cangjie3 : d.Cangjie5, index,
                   ShortString<4>(d.Character), d.Strokes});
        codes.clear();
    });
}

CodeList ParseCodeList(std::string_view bytes, CodeVersion version, CharacterSet set)
{
    // As in ParseDetailsBuffer: room for the most codes a file of this size holds, so that the
    // spans into codes never move; pages never written cost nothing.
    std::vector<CodeText> codes;
    codes.reserve(bytes.size() / 2);
    std::vector<CodedChar> chars;
    ScanCodeList(bytes, version, set, [&](const CodedChar& c) {
        const std::size_t first = codes.size();
        codes.insert(codes.end(), c.Codes.begin(), c.Codes.end());
        CodedChar& kept = chars.emplace_back(c);
        kept.Codes = std::span<const CodeText>(codes.data() + first, c.Codes.size());
    });
    return CodeList(std::move(codes), std::move(chars));
}

void ScanCodeFile(const std::string& path, CodeVersion version, CharacterSet set,
                  const std::function<void(const CodedChar&)>& visit)
{
    // Nothing keeps the bytes, so the mapping ends with the scan.
    const FileBytes bytes = MapOrReadWhole(ReadOnlyFile(path), MaxDetailsBytes, DetailsTooLarge);
    ScanCodeList(bytes.View(), version, set, visit);
}

CodeList LoadCodeList(const std::string& path, CodeVersion version, CharacterSet set)
{
    const FileBytes bytes = MapOrReadWhole(ReadOnlyFile(path), MaxDetailsBytes, DetailsTooLarge);
    return ParseCodeList(bytes.View(), version, set);
}

} // namespace pelvoro

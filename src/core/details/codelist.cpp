// SPDX-License-Identifier: MIT
#include "core/details/codelist.h"

#include "core/details/details.h"
#include "core/details/detailsrecords.h"
#include "core/details/knowndetails.h"
#include "core/files/filebytes.h"

namespace pelvoro
{
namespace
{

// The characters of the prepared records that ScanParsedCodeList visits of the shipped file.
template <typename Visit> void VisitPrepared(CodeVersion version, CharacterSet set, Visit&& visit)
{
    const std::span<const CodeText> codes = PreparedDetailsCodes();
    const std::span<const PreparedCodedChar> chars = PreparedCodedChars();
    const bool five = version == CodeVersion::Cangjie5;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const PreparedCodedChar& c = chars[i];
        if (c.Hkscs && set != CharacterSet::Hkscs)
            continue;
        // Each version has its own start and count here. The index is the place among all prepared
        // records, so passing one over leaves a gap: if the third is skipped, the next visited is
        // 4. The span points into the prepared codes, so a visitor may keep it.
        visit(CodedChar{codes.subspan(five ? c.Cangjie5 : c.Cangjie3, five ? c.Count5 : c.Count3),
                        static_cast<std::int32_t>(i + 1), c.Character, c.Strokes});
    }
}

bool IsShippedDetails(std::string_view bytes)
{
    // Decides whether the prepared tables may answer for these bytes; ScanCodeList and
    // ParseCodeList both ask it before they parse.
    return IsKnownFile(bytes, KnownDetailsBytes());
}

} // namespace

void ScanParsedCodeList(std::string_view bytes, CodeVersion version, CharacterSet set,
                        const std::function<void(const CodedChar&)>& visit)
{
    std::vector<CodeText> codes; // one line's
    ReadRecords(bytes, codes, [&](const CharDetails& d, std::int32_t index) {
        if (!d.Hkscs || set == CharacterSet::Hkscs)
            visit({version == CodeVersion::Cangjie3 ? d.Cangjie3 : d.Cangjie5, index,
                   ShortString<4>(d.Character), d.Strokes});
        // Reuses the storage for the next record, whether or not this one was visited. The span
        // just handed to visit is dead from here on, so a visitor that keeps codes must copy them.
        codes.clear();
    });
}

FileSource ScanCodeList(std::string_view bytes, CodeVersion version, CharacterSet set,
                        const std::function<void(const CodedChar&)>& visit)
{
    // Chosen before the first visit, so one scan never mixes prepared and parsed characters.
    if (IsShippedDetails(bytes)) {
        VisitPrepared(version, set, visit);
        return FileSource::Prepared;
    }
    ScanParsedCodeList(bytes, version, set, visit);
    return FileSource::Parsed;
}

CodeList PreparedCodeList(CodeVersion version, CharacterSet set)
{
    // The spans point into the prepared codes, which live as long as the program.
    std::vector<CodedChar> chars;
    // Room for every prepared character, an upper bound for any set.
    chars.reserve(PreparedCodedChars().size());
    VisitPrepared(version, set, [&](const CodedChar& c) { chars.push_back(c); });
    return CodeList({}, std::move(chars), FileSource::Prepared);
}

CodeList ParseCodeList(std::string_view bytes, CodeVersion version, CharacterSet set)
{
    if (IsShippedDetails(bytes))
        return PreparedCodeList(version, set);
    // As in ParseDetailsBuffer: room for the most codes a file of this size holds, so that the
    // spans into codes never move; pages never written cost nothing.
    std::vector<CodeText> codes;
    codes.reserve(bytes.size() / 2);
    std::vector<CodedChar> chars;
    // Calls the plain parse directly, since the bytes were already compared with the shipped
    // file's above.
    ScanParsedCodeList(bytes, version, set, [&](const CodedChar& c) {
        // Taken before the insertion, as the place where this character's codes will begin: with 7
        // codes kept and 2 new ones, the span covers places 7 and 8.
        const std::size_t first = codes.size();
        codes.insert(codes.end(), c.Codes.begin(), c.Codes.end());
        CodedChar& kept = chars.emplace_back(c);
        // The copied span still points into the scan's one-line buffer, so it is turned to the
        // kept codes.
        kept.Codes = std::span<const CodeText>(codes.data() + first, c.Codes.size());
    });
    // Moving codes hands over its heap block without moving the elements, so the spans set above
    // still hold.
    return CodeList(std::move(codes), std::move(chars));
}

FileSource ScanCodeFile(const std::string& path, CodeVersion version, CharacterSet set,
                        const std::function<void(const CodedChar&)>& visit, FileKinds kinds)
{
    // Nothing keeps the bytes, so the mapping ends with the scan.
    const FileBytes bytes =
        MapOrReadWhole(ReadOnlyFile(path, kinds), MaxDetailsBytes, DetailsTooLarge);
    return ScanCodeList(bytes.View(), version, set, visit);
}

CodeList LoadCodeList(const std::string& path, CodeVersion version, CharacterSet set,
                      FileKinds kinds)
{
    const FileBytes bytes =
        MapOrReadWhole(ReadOnlyFile(path, kinds), MaxDetailsBytes, DetailsTooLarge);
    // The list may outlive bytes: its codes are copies or prepared ones, and each character is
    // held in its own ShortString.
    return ParseCodeList(bytes.View(), version, set);
}

CodeList MakeCodeList(const DetailsTable& details, CodeVersion version, CharacterSet set)
{
    std::vector<CodedChar> chars;
    const std::span<const CharDetails> records = details.Records();
    chars.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CharDetails& d = records[i];
        if (d.Hkscs && set == CharacterSet::Big5)
            continue;
        chars.push_back({version == CodeVersion::Cangjie3 ? d.Cangjie3 : d.Cangjie5,
                         static_cast<std::int32_t>(i + 1), ShortString<4>(d.Character), d.Strokes});
    }
    // No codes are handed over, because the spans lead to those that details' records use.
    return CodeList({}, std::move(chars));
}

} // namespace pelvoro

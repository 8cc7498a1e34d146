// SPDX-License-Identifier: MIT
#include "core/lookup/characterdata.h"

#include <exception>
#include <utility>

namespace pelvoro
{

CharacterData::CharacterData(const TCodeTable& table, std::string detailsPath, FailureReport report)
    : table_(table), detailsPath_(std::move(detailsPath)), report_(std::move(report))
{
}

const CharIndex& CharacterData::Index()
{
    if (!index_)
        index_.emplace(table_);
    return *index_;
}

const DetailsTable* CharacterData::Details()
{
    if (!detailsRead_) {
        detailsRead_ = true;
        // On a failure the answers hold what the table has, and the program goes on.
        try {
            details_ = LoadDetails(detailsPath_);
        } catch (const LoadError& error) {
            if (report_)
                report_(detailsPath_, error);
        } catch (const std::exception& error) {
            if (report_)
                report_(detailsPath_, LoadError(LoadErrorKind::Io, error.what()));
        }
    }
    return details_ ? &*details_ : nullptr;
}

const CharDetails* CharacterData::DetailsOf(char32_t c)
{
    const DetailsTable* details = Details();
    return details != nullptr ? details->Find(c) : nullptr;
}

CharSummary CharacterData::Summary(char32_t c)
{
    const DetailsTable* details = Details();
    return SummariseChar(table_, Index(), details, c);
}

std::vector<CodeText> CharacterData::Codes(char32_t c, CodeVersion version)
{
    const CharSummary s = Summary(c);
    const std::span<const CodeText> codes = VersionCodes(s, version);
    return {codes.begin(), codes.end()};
}

CodeText CharacterData::FirstCode(char32_t c, CodeVersion version)
{
    if (const auto entries = Entries(c); version == CodeVersion::Cangjie3 && !entries.empty())
        return table_.Raw[entries.front()].Code;
    const std::vector<CodeText> codes = Codes(c, version);
    return codes.empty() ? CodeText() : codes.front();
}

bool CharacterData::InSet(char32_t c, CharacterSet set)
{
    if (!Entries(c).empty())
        return true;
    const CharDetails* details = DetailsOf(c);
    return details != nullptr && (set == CharacterSet::Hkscs || !details->Hkscs);
}

} // namespace pelvoro

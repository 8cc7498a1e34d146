// SPDX-License-Identifier: MIT
#include "gui/characterlookup.h"

#include "gui/printable.h"

#include <cstdio>
#include <exception>
#include <string>
#include <utility>

namespace pelvoro
{

CharacterLookup::CharacterLookup(const TCodeTable& table, std::string detailsPath)
    : table_(table), detailsPath_(std::move(detailsPath))
{
}

std::span<const std::int32_t> CharacterLookup::entries(char32_t c)
{
    if (!index_)
        index_.emplace(table_);
    return index_->Lookup(c);
}

const CharDetails* CharacterLookup::details(char32_t c)
{
    if (!details_) {
        // On a failure the hints show what the table has, and the window goes on.
        std::string failure;
        try {
            details_ = LoadDetails(detailsPath_);
        } catch (const LoadError& error) {
            failure = error.Line() > 0 ? "line " + std::to_string(error.Line()) + ": " : "";
            failure += error.what();
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (!details_) {
            std::fprintf(stderr, "pelvoro: %s: %s; the hints show the code table's data only\n",
                         Printable(detailsPath_).c_str(), Printable(failure).c_str());
            details_.emplace();
        }
    }
    return details_->Find(c);
}

} // namespace pelvoro

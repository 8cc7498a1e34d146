// SPDX-License-Identifier: MIT
#pragma once

#include "core/details/details.h"
#include "core/lookup/characterdata.h"
#include "core/lookup/query.h"
#include "core/search/codesearch.h"
#include "core/search/hitlist.h"
#include "core/search/levelcache.h"
#include "core/search/levelsearch.h"
#include "core/search/search.h"
#include "core/search/settings.h"
#include "core/table/codetable.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pelvoro
{

/// The one place that answers a code, a pattern or a quick code, under any SearchSettings, for
/// the window and for pelvoro-lookup alike, over the data of one CharacterData. It picks the
/// engine: the table search for the table's own codes (Cangjie 3, Big5), a code search over the
/// details file's code list otherwise; patterns and quick codes always read the details file. A
/// single query scans the file once; after ExpectMany the code lists and the table search's
/// levels are kept for the queries that follow. It owns the table search's lists. Hits live
/// until the next query.
class Lookup
{
public:
    /// Reads nothing yet: a one-shot process keeps the lookup, with its lists, in static storage.
    constexpr explicit Lookup(CharacterData& data) : data_(data) {}
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;

    /// Forgets what earlier queries kept, for data that was opened again.
    void Forget();

    /// Whether a query of kind under settings reads the code table (else the details file).
    static bool ReadsTable(QueryKind kind, const SearchSettings& settings)
    {
        return kind == QueryKind::Chars || (kind == QueryKind::Code && settings.TableCodes());
    }

    /// Many queries follow: keep what later queries can use again.
    void ExpectMany() { many_ = true; }
    /// Reads now what Input under settings will read, so that its first query does not wait:
    /// the details file's code list, kept, where settings are not the table's own codes, and
    /// the code list search's first level for each letter. Throws LoadError as Input does.
    void Prepare(const SearchSettings& settings);
    /// Whether the code list of settings' version and set is kept (the table's own codes need
    /// none).
    bool Prepared(const SearchSettings& settings) const;
    /// The table search's lists, as the last query left them.
    const TSearchLists& Lists() const { return lists_; }

    /// The three lists of code, asked at once. Throws LoadError when the details file it reads
    /// cannot be read whole.
    CodeLists Code(const CodeText& code, const SearchSettings& settings);
    /// The three lists of code as typed letter by letter after the last Input (the window):
    /// the table search keeps the levels of the letters typed before, as SearchInput does, and
    /// a code list's search (LevelSearch, its list kept) the levels of the characters kept.
    CodeLists Input(const CodeText& code, const SearchSettings& settings);
    /// The characters with a code that matches pattern (as ParsePattern gives it).
    HitList Pattern(const std::string& pattern, const SearchSettings& settings);
    /// The characters with a code whose quick code is quick.
    HitList Quick(const CodeText& quick, const SearchSettings& settings);

    const std::string& DetailsPath() const { return data_.DetailsPath(); }

private:
    CodeLists TableLists(const CodeText& code, std::int32_t same);
    CodeLists CodeListLists(const CodeText& code, const SearchSettings& settings);
    // Visits every character of the settings' version and set in the details file's order.
    template <typename Visit> void ForEachChar(const SearchSettings& settings, Visit&& visit);
    // The level search over the settings' code list, made again when the settings differ from
    // its own.
    LevelSearch& KeptLevelSearch(const SearchSettings& settings);

    CharacterData& data_;
    TSearchLists lists_;
    bool many_ = false;
    std::optional<LevelCache> levels_;
    std::optional<LevelSearch> levelSearch_;
    CodeSearchResult found_;
    std::vector<CodeHit> hits_;
};

} // namespace pelvoro

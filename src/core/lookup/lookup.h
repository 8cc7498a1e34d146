// SPDX-License-Identifier: MIT
#pragma once

#include "core/lookup/characterdata.h"
#include "core/lookup/charsummary.h"
#include "core/lookup/query.h"
#include "core/search/codesearch.h"
#include "core/search/hitlist.h"
#include "core/search/levelcache.h"
#include "core/search/levelsearch.h"
#include "core/search/search.h"
#include "core/search/settings.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace pelvoro
{

/// Where a character that the settings' lists do not show is listed: the set, with or without
/// the punctuation marks and symbols, that lists it.
struct OtherSet {
    CharacterSet Set = CharacterSet::All;
    bool Punctuation = false;
};

/// The smaller choice of set that lists c, which neither the table nor the details file knows,
/// when the settings' set does not: from the file of every character (read for it). Nullopt
/// when the settings list c, when no set does (zhuyin, kana), or when no file knows c.
std::optional<OtherSet> OtherSetOf(CharacterData& data, char32_t c, const SearchSettings& settings);

/// One character of a characters query: its bytes in the text, what the data say of it, and
/// for a character that only the file of every character knows and the settings' set does not
/// list, the set that does.
struct CharAnswer {
    std::string_view Bytes;
    CharSummary Summary;
    std::optional<OtherSet> ListedIn;
};

/// The characters of a characters query, each summarised as it is read (CharacterData::Summary),
/// so that a long text is never held summarised whole. Views the query's characters and the
/// data.
class CharAnswers
{
public:
    CharAnswers() = default;
    CharAnswers(CharacterData& data, const SearchSettings& settings,
                std::span<const TextChar> chars)
        : data_(&data), settings_(settings), chars_(chars)
    {
    }
    std::size_t Size() const { return chars_.size(); }
    CharAnswer operator[](std::size_t i) const
    {
        const char32_t c = chars_[i].Value;
        CharAnswer a{chars_[i].Bytes, data_->Summary(c), std::nullopt};
        if (!a.Summary.InTable() && a.Summary.Details != nullptr &&
            a.Summary.Details != data_->DetailsOf(c))
            a.ListedIn = OtherSetOf(*data_, c, settings_);
        return a;
    }
    /// The table the summaries' entries are places of.
    const TCodeTable& Table() const { return data_->Table(); }

private:
    CharacterData* data_ = nullptr;
    SearchSettings settings_;
    std::span<const TextChar> chars_;
};

/// The answer to a query, read in place until the next query of the same lookup; a characters
/// answer also views the query's characters.
struct Answer {
    QueryKind Kind = QueryKind::Code;
    CodeLists Lists;   ///< Code: the same-code, ordered-code and near-code lists
    HitList Hits;      ///< Pattern and Quick: the characters found, in list order
    CharAnswers Chars; ///< Chars: each character of the text, in order
};

/// The one place that answers every query, under any SearchSettings, for the window and for
/// pelvoro-lookup alike, over the data of one CharacterData. It picks the engine: the table
/// search for the table's own codes (Cangjie 3, Big5), a search over the details file's code
/// list otherwise; patterns and quick codes always read the details file, characters both
/// files. Whatever was asked before, an answer is what the same query asked afresh gives: a
/// code typed letter by letter is the same query asked at each letter, and the levels each
/// engine keeps from earlier queries are kept only for the same first letters under the same
/// settings. A single query scans the details file once; after ExpectMany the code lists and
/// both engines' levels are kept for the queries that follow. It owns the table search's lists.
class Lookup
{
public:
    /// Reads nothing yet: a one-shot process keeps the lookup, with its lists, in static storage.
    constexpr explicit Lookup(CharacterData& data) : data_(data) {}
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;

    /// Forgets what earlier queries kept, for data that was opened again.
    void Forget();
    /// Many queries follow: keep what later queries can use again.
    void ExpectMany() { many_ = true; }
    /// Reads now what queries of kind under settings read before their first answer, so that
    /// it does not wait: the code table where the table search answers them (throwing its
    /// LoadError, as LoadTable does), the details file for characters; and where many queries
    /// are expected and a code list answers codes, that list, kept, with its first level for
    /// each letter (throwing the details file's LoadError).
    void Prepare(QueryKind kind, const SearchSettings& settings);
    /// Whether the code list that codes under settings read is kept (the table's own codes need
    /// none).
    bool Prepared(const SearchSettings& settings) const;

    /// The answer to q under settings. Throws LoadError when the details file that it reads
    /// cannot be read whole; characters are answered without it.
    Answer Ask(const Query& q, const SearchSettings& settings);

    /// The table search's lists, as the last query left them.
    const TSearchLists& Lists() const { return lists_; }
    const CharacterData& Data() const { return data_; }

private:
    CodeLists Code(const CodeText& code, const SearchSettings& settings);
    CodeLists TableLists(const CodeText& code, std::int32_t same);
    CodeLists CodeListLists(const CodeText& code, const SearchSettings& settings);
    HitList Pattern(const std::string& pattern, const SearchSettings& settings);
    HitList Quick(const CodeText& quick, const SearchSettings& settings);
    CharAnswers Chars(const std::vector<TextChar>& chars, const SearchSettings& settings);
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

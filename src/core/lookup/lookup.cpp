// SPDX-License-Identifier: MIT
#include "core/lookup/lookup.h"

#include "core/search/wildcard.h"

namespace pelvoro
{

// Answers handed out earlier view found_, hits_ and lists_, so they must not be read after this.
// It also ends many-query mode: ExpectMany has to be called again.
void Lookup::Forget()
{
    many_ = false;
    levels_.reset();
    levelSearch_.reset();
    lists_.LevelsFor = CodeText();
    found_ = {};
    hits_.clear();
}

LevelSearch& Lookup::KeptLevelSearch(const SearchSettings& settings)
{
    // One search is kept at a time, so alternating between two settings rebuilds it at each
    // change. The list is obtained before emplace drops the old search, so a LoadError from List
    // leaves that search in place.
    if (!levelSearch_ || levelSearch_->Settings() != settings)
        levelSearch_.emplace(data_.List(settings).Chars(), settings);
    return *levelSearch_;
}

void Lookup::Prepare(QueryKind kind, const SearchSettings& settings)
{
    const bool readsTable =
        kind == QueryKind::Chars || (kind == QueryKind::Code && settings.TableCodes());
    // LoadTable rather than ReadTable, so that a failure reaches the caller as an exception. The
    // TableRead test skips a table already tried, even one that failed.
    if (readsTable && !data_.TableRead())
        data_.LoadTable();
    if (kind == QueryKind::Chars) {
        data_.Details();
        return;
    }
    // A single query makes its own pass over the characters, so keeping a list for it would gain
    // nothing.
    if (!many_ || readsTable)
        return;
    if (kind != QueryKind::Code) {
        data_.List(settings);
        return;
    }
    LevelSearch& search = KeptLevelSearch(settings);
    // Level 1 of every letter, which the search keeps: a first letter is then read from a kept
    // level, as every later one is, rather than found by a pass over the whole list.
    for (char letter = 'A'; letter <= (settings.WithZ() ? 'Z' : 'Y'); ++letter)
        search.Search(CodeText(std::string_view(&letter, 1)));
}

bool Lookup::Prepared(const SearchSettings& settings) const
{
    // Tells only of the list: the letter levels that Prepare also builds may still be absent.
    return settings.TableCodes() || data_.Kept(settings);
}

// Fills only the member that belongs to q.Kind; the others stay default-constructed.
Answer Lookup::Ask(const Query& q, const SearchSettings& settings)
{
    Answer answer;
    answer.Kind = q.Kind;
    switch (q.Kind) {
    case QueryKind::Code:
        answer.Lists = Code(q.Code, settings);
        break;
    case QueryKind::Pattern:
        answer.Hits = Pattern(q.Pattern, settings);
        break;
    case QueryKind::Quick:
        answer.Hits = Quick(q.Code, settings);
        break;
    case QueryKind::Chars:
        answer.Chars = Chars(q.Chars, settings);
        break;
    }
    return answer;
}

template <typename Visit> void Lookup::ForEachChar(const SearchSettings& settings, Visit&& visit)
{
    // A single query streams the characters and keeps no list; in many-query mode the first visit
    // makes the list and later ones reuse it.
    if (!many_) {
        data_.ForEachChar(settings, visit);
        return;
    }
    for (const CodedChar& c : data_.List(settings).Chars())
        visit(c);
}

CodeLists Lookup::TableLists(const CodeText& code, std::int32_t same)
{
    const std::int32_t L = code.Length();
    // An empty code returns before lists_ is read, so an earlier query's results cannot show
    // through. Otherwise the length picks the last list: a three-letter code reads Choice[3] and
    // ChoiceLen[3].
    if (L == 0)
        return {};
    const TCodeTable& table = data_.Table();
    return {HitList(table, lists_.Same, same), HitList(table, lists_.Exact, lists_.ExactLen),
            HitList(table, lists_.Choice[L], lists_.ChoiceLen[L])};
}

CodeLists Lookup::CodeListLists(const CodeText& code, const SearchSettings& settings)
{
    CodeSearch search(code, settings);
    ForEachChar(settings, [&](const CodedChar& c) { search.Add(c); });
    // The search is local, so its result moves into a member for the returned lists to view.
    found_ = search.Result();
    return {HitList(found_.Same), HitList(found_.Ordered), HitList(found_.Near)};
}

CodeLists Lookup::Code(const CodeText& code, const SearchSettings& settings)
{
    if (!settings.TableCodes())
        return many_ ? KeptLevelSearch(settings).Search(code) : CodeListLists(code, settings);
    // ReadTable keeps a failure instead of throwing it, so codes are still answered from the
    // entries read before it.
    const TCodeTable& table = data_.ReadTable();
    if (!many_)
        return TableLists(code, SearchInput(table, lists_, code, settings));
    if (!levels_ || levels_->Settings() != settings)
        levels_.emplace(table, settings);
    // The search runs first, as an argument, and fills lists_; TableLists then wraps what it left
    // there, with the returned count as the length of Same.
    return TableLists(code, levels_->Search(lists_, code));
}

HitList Lookup::Pattern(const std::string& pattern, const SearchSettings& settings)
{
    PatternSearch search(pattern, settings);
    ForEachChar(settings, [&](const CodedChar& c) { search.Add(c); });
    // Pattern and Quick share hits_, so an answer from either one replaces the other's.
    hits_ = search.Hits();
    return HitList(hits_);
}

HitList Lookup::Quick(const CodeText& quick, const SearchSettings& settings)
{
    QuickSearch search(quick, settings);
    ForEachChar(settings, [&](const CodedChar& c) { search.Add(c); });
    hits_ = search.Hits();
    return HitList(hits_);
}

CharAnswers Lookup::Chars(const std::vector<TextChar>& chars, const SearchSettings& settings)
{
    // Reads the sources up front, since the returned CharAnswers summarises each character only
    // when it is indexed. It views chars, so the query has to outlive the answer.
    data_.ReadTable();
    data_.Index();
    data_.Details();
    return {data_, settings, chars};
}

std::optional<OtherSet> OtherSetOf(CharacterData& data, char32_t c, const SearchSettings& settings)
{
    const AllCharRecord* r = data.AllCharOf(c);
    if (r == nullptr || InCharacterSet(*r, settings.Set, settings.Punctuation))
        return std::nullopt;
    OtherSet other;
    // SmallestSetOf writes its choice into other, which counts only when the call returns true.
    if (!SmallestSetOf(*r, settings.Set, other.Set, other.Punctuation))
        return std::nullopt;
    return other;
}

} // namespace pelvoro

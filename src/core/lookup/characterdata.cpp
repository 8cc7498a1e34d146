// SPDX-License-Identifier: MIT
#include "core/lookup/characterdata.h"

#include <exception>
#include <utility>

namespace pelvoro
{
namespace
{

// Answers questions about characters from three files, the code table, the details file and the
// file of every character, reading each when a question first needs it. A flag per file is set
// before its load, so a failed load is not repeated, and the failure is kept to be rethrown or to
// make answers do without that file. Lookups of one character try the table and details first and
// fall back to the file of every character, while code lists are built once per combination of
// settings. Open must come first to name the files, and calling it again discards what was read.
const std::string NoPath;

} // namespace

CharacterData::CharacterData(DataFiles files, FailureReport report)
{
    Open(std::move(files), std::move(report));
}

// Everything derived from the former files is dropped together, so that an index or list never
// describes another table. References and pointers handed out earlier by Index, List, Details or
// AllChars must not be used after this call.
void CharacterData::Open(DataFiles files, FailureReport report)
{
    opened_.emplace(Opened{std::move(files), std::move(report)});
    table_.CJcount = 0;
    tableSource_ = TableSource::Parsed;
    tableRead_ = false;
    tableFailure_.reset();
    index_.reset();
    detailsRead_ = false;
    details_.reset();
    detailsFailure_.reset();
    allRead_ = false;
    all_.reset();
    allFailure_.reset();
    allReported_ = false;
    for (std::optional<CodeList>& list : lists_)
        list.reset();
}

// Returns a reference, so the case before Open needs a string that outlives the call.
const std::string& CharacterData::TablePath() const
{
    return opened_ ? opened_->Files.Table : NoPath;
}

const std::string& CharacterData::DetailsPath() const
{
    return opened_ ? opened_->Files.Details : NoPath;
}

std::string CharacterData::AllCharactersPath() const
{
    if (!opened_)
        return NoPath;
    if (!opened_->Files.AllCharacters.empty())
        return opened_->Files.AllCharacters;
    // Details at "/d/characters.tsv" gives "/d/allcharacters.tsv"; a bare details name gives a
    // bare name, in the current folder.
    return DataFileIn(FolderOf(opened_->Files.Details), DefaultAllCharactersName);
}

// Only the first call loads, calls onOpened or throws. Later calls return the kept source, even
// after a failure, so a caller that needs to know about the failure must make the first call.
TableSource CharacterData::LoadTable(const std::function<void()>& onOpened)
{
    if (tableRead_)
        return tableSource_;
    tableRead_ = true;
    try {
        const FileKinds kinds = opened_ ? opened_->Files.Kinds : FileKinds::Any;
        tableSource_ = LoadCodeTable(table_, TablePath(), onOpened, kinds);
    } catch (const LoadError& error) {
        tableFailure_ = error;
        throw;
    } catch (const std::exception& error) {
        // Other exceptions, such as a failed allocation, are turned into a LoadError, so that
        // ReadTable and other callers have one type to catch.
        tableFailure_ = LoadError(LoadErrorKind::Io, error.what());
        throw *tableFailure_;
    }
    return tableSource_;
}

// Never throws a LoadError: a failure goes to the report, and the table is returned with whatever
// it holds. A failure that LoadTable already threw to its own caller is not reported again here.
const TCodeTable& CharacterData::ReadTable()
{
    if (!tableRead_) {
        try {
            LoadTable();
        } catch (const LoadError& error) {
            if (opened_ && opened_->Report)
                opened_->Report(DataFile::Table, TablePath(), error);
        }
    }
    return table_;
}

const CharIndex& CharacterData::Index()
{
    if (!index_)
        index_.emplace(ReadTable());
    return *index_;
}

// Keeps and reports just the first failure of a file, so a scan and a later full read that both
// fail give one report.
void CharacterData::Fail(DataFile file, const LoadError& error)
{
    std::optional<LoadError>& kept = file == DataFile::Table ? tableFailure_ : detailsFailure_;
    if (kept)
        return;
    kept = error;
    if (opened_ && opened_->Report)
        opened_->Report(file, file == DataFile::Table ? TablePath() : DetailsPath(), error);
}

// Reading and reporting are separate steps. When AllChars(false) meets a missing file, the failure
// is kept silently, and a later call with needed set reports it then. Callers that get null and
// cannot go on throw the kept allFailure_.
const AllCharacters* CharacterData::AllChars(bool needed)
{
    if (!allRead_) {
        allRead_ = true;
        try {
            all_ = AllCharacters::Read(AllCharactersPath(),
                                       opened_ ? opened_->Files.Kinds : FileKinds::Any,
                                       opened_ && opened_->Files.MapAllCharacters);
        } catch (const LoadError& error) {
            allFailure_ = error;
        } catch (const std::exception& error) {
            allFailure_ = LoadError(LoadErrorKind::Io, error.what());
        }
    }
    // A file that is not there is said only where a set needs it: for the characters beyond
    // the details file it is an extra, and without it they stay unknown, as before.
    if (allFailure_ && !allReported_ &&
        (needed || allFailure_->Kind() != LoadErrorKind::NotFound)) {
        allReported_ = true;
        if (opened_ && opened_->Report)
            opened_->Report(DataFile::AllCharacters, AllCharactersPath(), *allFailure_);
    }
    return all_ ? &*all_ : nullptr;
}

// Tries the file once and afterwards only says whether details_ is held. When it returns false,
// detailsFailure_ is set, which List relies on to throw.
bool CharacterData::ReadDetails()
{
    if (!detailsRead_) {
        detailsRead_ = true;
        // On a failure the answers hold what the table has, and the program goes on.
        try {
            details_ =
                DetailsFile::Read(DetailsPath(), opened_ ? opened_->Files.Kinds : FileKinds::Any);
        } catch (const LoadError& error) {
            Fail(DataFile::Details, error);
        } catch (const std::exception& error) {
            Fail(DataFile::Details, LoadError(LoadErrorKind::Io, error.what()));
        }
    }
    return details_.has_value();
}

const DetailsTable* CharacterData::Details()
{
    if (!ReadDetails())
        return nullptr;
    try {
        // Making the records can fail even though the file was read. details_ is then dropped
        // while detailsRead_ stays set, so later calls return null at once instead of trying
        // again.
        return &details_->Records();
    } catch (const std::exception& error) {
        // Only the shipped file's records are parsed here, from bytes the build checked; a
        // failure means no memory for them.
        details_.reset();
        Fail(DataFile::Details, LoadError(LoadErrorKind::Io, error.what()));
        return nullptr;
    }
}

// Numbers the combinations without gaps, for set values 0 to 2: version 1, set 2 and punctuation
// give (1 * 3 + 2) * 2 + 1 = 11, the highest slot. A further set would need a larger factor than 3
// and more room in lists_.
std::size_t CharacterData::ListSlot(CodeVersion version, CharacterSet set, bool punctuation)
{
    return (static_cast<std::size_t>(version == CodeVersion::Cangjie5) * 3 +
            static_cast<std::size_t>(set)) *
               2 +
           static_cast<std::size_t>(punctuation);
}

const CodeList& CharacterData::List(CodeVersion version, CharacterSet set)
{
    return List(SearchSettings{.Version = version, .Set = set});
}

const CodeList& CharacterData::List(const SearchSettings& settings)
{
    // A reference into lists_, so the assignments below fill the slot itself. A throw before them
    // leaves the slot empty, and Kept goes on saying false.
    std::optional<CodeList>& list =
        lists_[ListSlot(settings.Version, settings.Set, settings.Punctuation)];
    if (list)
        return *list;
    if (settings.AllCharacters()) {
        const AllCharacters* all = AllChars();
        if (all == nullptr)
            throw *allFailure_;
        list = all->List(settings.Version, settings.Set, settings.Punctuation);
        return *list;
    }
    if (!ReadDetails())
        throw *detailsFailure_;
    list = details_->List(settings.Version, settings.Set);
    return *list;
}

bool CharacterData::Kept(CodeVersion version, CharacterSet set) const
{
    return Kept(SearchSettings{.Version = version, .Set = set});
}

bool CharacterData::Kept(const SearchSettings& settings) const
{
    return lists_[ListSlot(settings.Version, settings.Set, settings.Punctuation)].has_value();
}

void CharacterData::ForEachChar(const SearchSettings& settings,
                                const std::function<void(const CodedChar&)>& visit)
{
    if (settings.AllCharacters()) {
        // A list that is already built is walked; otherwise the characters are visited straight
        // from the file's records, without building a list for one pass.
        if (Kept(settings)) {
            for (const CodedChar& c : List(settings).Chars())
                visit(c);
            return;
        }
        const AllCharacters* all = AllChars();
        if (all == nullptr)
            throw *allFailure_;
        all->ForEachChar(settings.Version, settings.Set, settings.Punctuation, visit);
        return;
    }
    const CodeVersion version = settings.Version;
    const CharacterSet set = settings.Set;
    // Comes before the kept list, so once the details file has failed, this throws even if a list
    // was built earlier.
    if (detailsFailure_)
        throw *detailsFailure_;
    // Once the file has been read, the list is made from what is in memory. Before that, the scan
    // below goes through the file without keeping it, so each such call reads it again.
    if (detailsRead_ || Kept(version, set)) {
        for (const CodedChar& c : List(version, set).Chars())
            visit(c);
        return;
    }
    try {
        ScanCodeFile(DetailsPath(), version, set, visit,
                     opened_ ? opened_->Files.Kinds : FileKinds::Any);
    } catch (const LoadError& error) {
        // Keeping the failure makes the next call throw it at once rather than scan again; the
        // caller gets the exception as well as the report.
        Fail(DataFile::Details, error);
        throw;
    }
}

void CharacterData::ForEachChar(CodeVersion version, CharacterSet set,
                                const std::function<void(const CodedChar&)>& visit)
{
    ForEachChar(SearchSettings{.Version = version, .Set = set}, visit);
}

// Null means either that the details could not be read or that they lack c; detailsFailure_ tells
// the two apart.
const CharDetails* CharacterData::DetailsOf(char32_t c)
{
    const DetailsTable* details = Details();
    return details != nullptr ? details->Find(c) : nullptr;
}

const AllCharRecord* CharacterData::AllCharOf(char32_t c)
{
    const AllCharacters* all = AllChars(false);
    return all != nullptr ? all->Find(c) : nullptr;
}

CharSummary CharacterData::Summary(char32_t c)
{
    const DetailsTable* details = Details();
    // details may be null here, and the summary then rests on the table. Index() reads the table
    // itself if need be, so the order in which the arguments are evaluated does not matter.
    CharSummary s = SummariseChar(ReadTable(), Index(), details, c);
    if (s.Known())
        return s;
    // The file of every character is consulted only for a character the other two do not know, so
    // its cost is not paid for the rest.
    if (const AllCharRecord* r = AllCharOf(c))
        s = SummariseRecord(r->Details);
    return s;
}

std::vector<CodeText> CharacterData::Codes(char32_t c, CodeVersion version)
{
    const CharSummary s = Summary(c);
    const std::span<const CodeText> codes = VersionCodes(s, version);
    // Copied into a vector, so that the result does not depend on the local summary.
    return {codes.begin(), codes.end()};
}

CodeText CharacterData::FirstCode(char32_t c, CodeVersion version)
{
    // For Cangjie3 the character's first table entry answers directly, with no summary made. Other
    // versions, and characters the table lacks, go through Codes, and an empty CodeText means
    // there is no code.
    if (const auto entries = Entries(c); version == CodeVersion::Cangjie3 && !entries.empty())
        return table_.Raw[entries.front()].Code;
    const std::vector<CodeText> codes = Codes(c, version);
    return codes.empty() ? CodeText() : codes.front();
}

bool CharacterData::InSet(char32_t c, const SearchSettings& settings)
{
    if (!settings.AllCharacters())
        return InSet(c, settings.Set);
    // AllCharOf asks without needing the file, so a missing one makes the answer false and is not
    // reported.
    const AllCharRecord* r = AllCharOf(c);
    return r != nullptr && InCharacterSet(*r, settings.Set, settings.Punctuation);
}

bool CharacterData::InSet(char32_t c, CharacterSet set)
{
    // A character in the code table belongs to whichever set is asked for. One found only in the
    // details is left out of Big5 when it is marked Hkscs.
    if (!Entries(c).empty())
        return true;
    const CharDetails* details = DetailsOf(c);
    return details != nullptr && (set != CharacterSet::Big5 || !details->Hkscs);
}

} // namespace pelvoro

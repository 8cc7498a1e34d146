// SPDX-License-Identifier: MIT
#pragma once

#include "core/details/allcharacters.h"
#include "core/details/codelist.h"
#include "core/details/details.h"
#include "core/details/detailsfile.h"
#include "core/files/datafiles.h"
#include "core/lookup/charsummary.h"
#include "core/search/settings.h"
#include "core/table/charindex.h"
#include "core/table/codetable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pelvoro
{

/// Which of a process's data files.
enum class DataFile { Table, Details, AllCharacters };

/// The one owner of a process's loaded data: the code table, the details file, the file of
/// every character and the code lists of each version and set made from them, where the files
/// are (decided once), and one failure state of each file. The file of every character is read
/// only for a set that needs it (every Chinese character, or the punctuation marks and
/// symbols), or for a character that neither the table nor the details file knows. The window,
/// pelvoro-lookup, the lookup, the hints, paste, copy and practice all read them here. Each file is
/// read at most once, on its first use (the window asks for the details long after its first frame,
/// the tool only for the queries that need them); a details file that cannot be read is reported
/// once, through the report given, and from then on stands for no details at all, for every
/// question. The default-constructed object reads nothing until Open, so that a one-shot process
/// can keep it in static storage, whose pages cost nothing until they are written.
class CharacterData
{
public:
    /// How a failed read of a data file at path is reported.
    using FailureReport =
        std::function<void(DataFile file, const std::string& path, const LoadError& error)>;

    constexpr CharacterData() = default;
    /// Open(files, report).
    explicit CharacterData(DataFiles files, FailureReport report = {});
    CharacterData(const CharacterData&) = delete;
    CharacterData& operator=(const CharacterData&) = delete;

    /// The files to read from now on; whatever was read before is forgotten.
    void Open(DataFiles files, FailureReport report = {});
    const std::string& TablePath() const;
    const std::string& DetailsPath() const;
    /// The file of every character: the one given, else allcharacters.tsv beside the details
    /// file.
    std::string AllCharactersPath() const;

    /// Reads the code table now, unless it was read (or tried) already; onOpened runs once the
    /// file is open. Throws LoadError as LoadCodeTable does; the entries read before a failure
    /// stay, and the failure is kept (TableFailure).
    TableSource LoadTable(const std::function<void()>& onOpened = {});
    /// The code table as read so far: no entries before it is read.
    const TCodeTable& Table() const { return table_; }
    /// The code table, read first when it was not read yet; a failure is kept and reported, and
    /// the entries read before it stay.
    const TCodeTable& ReadTable();
    /// Whether the code table was read (or tried).
    bool TableRead() const { return tableRead_; }
    /// Why the code table could not be read whole, or nullptr.
    const LoadError* TableFailure() const { return tableFailure_ ? &*tableFailure_ : nullptr; }

    /// The table's entries by character.
    const CharIndex& Index();
    /// The details file's records, or nullptr when it could not be read.
    const DetailsTable* Details();
    /// Why the details file could not be read, or nullptr (also while it is not read yet).
    const LoadError* DetailsFailure() const
    {
        return detailsFailure_ ? &*detailsFailure_ : nullptr;
    }
    /// The file of every character's records, read on first use, or nullptr when it could not
    /// be read: reported once, as for the details file, where needed (a set reads it), or for a
    /// failure other than a missing file.
    const AllCharacters* AllChars(bool needed = true);
    /// Whether the file of every character was read (or tried).
    bool AllCharactersRead() const { return allRead_; }
    /// Why the file of every character could not be read, or nullptr.
    const LoadError* AllCharactersFailure() const { return allFailure_ ? &*allFailure_ : nullptr; }
    /// The characters of set with their codes of version, kept for the rest of the run. Throws
    /// the details file's LoadError when it cannot be read.
    const CodeList& List(CodeVersion version, CharacterSet set);
    /// The characters the settings' lists are made of, with their codes of the settings'
    /// version, kept for the rest of the run: from the details file, or from the file of every
    /// character where the settings ask for it (SearchSettings::AllCharacters). Throws the
    /// LoadError of the file it reads when that cannot be read.
    const CodeList& List(const SearchSettings& settings);
    /// Whether the code list of version and set is kept.
    bool Kept(CodeVersion version, CharacterSet set) const;
    /// Whether the code list of the settings is kept.
    bool Kept(const SearchSettings& settings) const;
    /// Hands each character of set to visit with its codes of version, in the details file's
    /// order: from the kept list, or when none is kept and the details file is not read yet,
    /// from one pass over the file that keeps nothing (a single query). Throws the details
    /// file's LoadError when it cannot be read, before or while visiting.
    void ForEachChar(CodeVersion version, CharacterSet set,
                     const std::function<void(const CodedChar&)>& visit);
    /// ForEachChar of the settings' version and set; from the kept List(settings) where the
    /// settings read the file of every character.
    void ForEachChar(const SearchSettings& settings,
                     const std::function<void(const CodedChar&)>& visit);

    /// The table entries (from 1) that hold c, in table order.
    std::span<const std::int32_t> Entries(char32_t c) { return Index().Lookup(c); }
    /// What the details file says of c, or nullptr.
    const CharDetails* DetailsOf(char32_t c);
    /// What the file of every character says of c, read for it (AllChars), or nullptr.
    const AllCharRecord* AllCharOf(char32_t c);
    /// What the table and the details file together say of c (SummariseChar); for a character
    /// that neither knows, what the file of every character says of it.
    CharSummary Summary(char32_t c);
    /// The codes of c in version, the one its typist types first first (VersionCodes of the
    /// Summary): Cangjie 3 the table's codes, then the details file's others; Cangjie 5 the
    /// details file's. Empty when neither source knows one.
    std::vector<CodeText> Codes(char32_t c, CodeVersion version);
    /// The first of Codes(c, version), or an empty code. A table character's Cangjie 3 code is
    /// the table's, and reads no details file.
    CodeText FirstCode(char32_t c, CodeVersion version);
    /// Whether a search of set lists c: a character of the table or of the details file's
    /// table part, or with Hkscs, any the details file knows.
    bool InSet(char32_t c, CharacterSet set);
    /// Whether a search under settings lists c (InCharacterSet where they read the file of
    /// every character).
    bool InSet(char32_t c, const SearchSettings& settings);

private:
    // Where the files are and how to report, set by Open.
    struct Opened {
        DataFiles Files;
        FailureReport Report;
    };

    // The details file, read once; false when it could not be.
    bool ReadDetails();
    void Fail(DataFile file, const LoadError& error);
    static std::size_t ListSlot(CodeVersion version, CharacterSet set, bool punctuation);

    std::optional<Opened> opened_;
    TCodeTable table_;
    TableSource tableSource_ = TableSource::Parsed;
    bool tableRead_ = false;
    std::optional<LoadError> tableFailure_;
    std::optional<CharIndex> index_;
    bool detailsRead_ = false;
    std::optional<DetailsFile> details_;
    std::optional<LoadError> detailsFailure_;
    bool allRead_ = false;
    std::optional<AllCharacters> all_;
    std::optional<LoadError> allFailure_;
    bool allReported_ = false;
    // By version, set and punctuation (ListSlot).
    std::array<std::optional<CodeList>, 12> lists_;
};

} // namespace pelvoro

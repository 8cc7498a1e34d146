// SPDX-License-Identifier: MIT
#include "cli/lookupcli.h"

#include "cli/answers.h"
#include "cli/batch.h"
#include "cli/options.h"
#include "cli/storage.h"

#include "core/base/shown.h"
#include "core/base/utf8.h"
#include "core/details/details.h"
#include "core/files/datafiles.h"
#include "core/lookup/characterdata.h"
#include "core/lookup/lookup.h"
#include "core/table/codetable.h"

#include <optional>
#include <sstream>
#include <system_error>

namespace pelvoro::cli
{
namespace
{

// Reads what the queries of the run read before their first answer (the lookup decides what),
// saying what failed. A table cut short still answers from what was read; one that never
// opened, or holds no entries, does not. Returns the exit status so far, or nullopt to stop
// with a table error.
std::optional<int> Prepare(Lookup& lookup, const CharacterData& data, const Options& o,
                           std::ostream& err)
{
    int rc = ExitOk;
    try {
        lookup.Prepare(o.kind, o.settings);
    } catch (const LoadError& e) {
        PrintLoadError(err, data.TablePath(), e);
        err << "\n";
        if (e.Kind() == LoadErrorKind::NotFound || e.Kind() == LoadErrorKind::AccessDenied ||
            data.Table().CJcount == 0)
            return std::nullopt;
        rc = ExitTableError;
        // What else the run reads, now that the table is read as far as it goes.
        lookup.Prepare(o.kind, o.settings);
    }
    // A code that is not letters is shown marked, and said once; the answer is still whole.
    if (const std::optional<LoadError> notice = BadCodesNotice(data.Table())) {
        PrintLoadError(err, data.TablePath(), *notice);
        err << "\n";
    }
    if (data.TableRead() && !data.TableFailure() && data.Table().CJcount == 0) {
        err << "pelvoro-lookup: the table holds no entries\n";
        return std::nullopt;
    }
    return rc;
}

// --char without a usable details file says so once and answers from the table.
CharacterData::FailureReport DetailsWarning(const Options& o, const std::string& tablePath,
                                            const std::string& dataDir, std::ostream& err)
{
    return [&o, folder = FolderOf(tablePath), dataDir, &err](DataFile file, const std::string& path,
                                                             const LoadError& e) {
        // Only a character the details file lacks reads the file of every character: without
        // one it is not in the table, as before; a damaged one is said.
        if (file == DataFile::AllCharacters) {
            if (e.Kind() != LoadErrorKind::NotFound) {
                PrintLoadError(err, path, e);
                err << "; answering without the characters beyond the details file\n";
            }
            return;
        }
        if (o.details.empty() && e.Kind() == LoadErrorKind::NotFound) {
            err << "pelvoro-lookup: no details file (" << DefaultDetailsName << ") in "
                << (folder.empty() ? std::string("the current folder") : ShownPath(folder));
            if (!dataDir.empty() && dataDir != folder)
                err << " or " << ShownPath(dataDir);
        } else {
            PrintLoadError(err, path, e);
        }
        err << "; answering from the code table alone\n";
    };
}

} // namespace

int RunLookup(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
              const std::string& dataDir)
{
    // An empty input: a "-" query then reads no lines and counts as good.
    std::istringstream none;
    return RunLookup(args, none, out, err, dataDir);
}

int RunLookup(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
              std::ostream& err, const std::string& dataDir)
{
    Options o;
    try {
        o = ParseArgs(args);
        if (!o.help && !o.version && !o.batch && o.chars)
            o.query = ParseCharsQuery(*o.chars);
    } catch (const Utf8Error& e) {
        err << "pelvoro-lookup: TEXT is " << e.what() << " (try --help)\n";
        return ExitUsage;
    } catch (const UsageError& e) {
        err << "pelvoro-lookup: " << e.message << " (try --help)\n";
        return ExitUsage;
    }
    if (const std::optional<std::string> info = InfoText(o, dataDir)) {
        out << *info;
        return ExitOk;
    }

    const std::string path = o.table.empty() ? FindDataFile(DefaultTableName, dataDir) : o.table;
    Storage& storage = ProcessStorage();
    CharacterData& data = storage.data;
    Lookup& lookup = storage.lookup;
    // Only --char goes on without the details file; the other modes stop at its failure.
    DataFiles files{path, o.details.empty() ? DetailsFileFor(path, dataDir) : o.details};
    // Looked for only where it may be read, as the others are, beside the details file first.
    if (o.kind == QueryKind::Chars || o.settings.AllCharacters())
        files.AllCharacters =
            FindDataFile(DefaultAllCharactersName, dataDir, FolderOf(files.Details));
    files.MapAllCharacters = !o.batch;
    data.Open(std::move(files), o.kind == QueryKind::Chars ? DetailsWarning(o, path, dataDir, err)
                                                           : CharacterData::FailureReport());
    lookup.Forget();
    try {
        const std::optional<int> rc = Prepare(lookup, data, o, err);
        if (!rc)
            return ExitTableError;
        if (!o.batch) {
            PrintAnswer(out, lookup, o, *o.query);
            return *rc;
        }
        lookup.ExpectMany();
        return AnswerLines(in, out, err, lookup, o) ? *rc : ExitUsage;
    } catch (const LoadError& e) {
        PrintLoadError(
            err, data.AllCharactersFailure() ? data.AllCharactersPath() : data.DetailsPath(), e);
        err << "\n";
        return ExitTableError;
    } catch (const std::system_error& e) {
        err << "pelvoro-lookup: cannot read standard input: " << e.code().message() << "\n";
        return ExitTableError;
    }
}

} // namespace pelvoro::cli

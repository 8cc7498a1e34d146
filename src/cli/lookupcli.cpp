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

enum class TableLoad { Whole, CutShort, Failed };

// Reads the table into static storage, saying what failed. A table cut short still answers from
// what was read; one that never opened does not.
TableLoad LoadTable(TCodeTable& table, const std::string& path, std::ostream& err)
{
    try {
        LoadCodeTable(table, path, [&table] { PrefaultTable(table); });
    } catch (const LoadError& e) {
        PrintLoadError(err, path, e);
        err << "\n";
        if (e.Kind() == LoadErrorKind::NotFound || e.Kind() == LoadErrorKind::AccessDenied ||
            table.CJcount == 0)
            return TableLoad::Failed;
        return TableLoad::CutShort;
    }
    if (table.CJcount == 0) {
        err << "pelvoro-lookup: the table holds no entries\n";
        return TableLoad::Failed;
    }
    return TableLoad::Whole;
}

// --char without a usable details file says so once and answers from the table.
CharacterData::FailureReport DetailsWarning(const Options& o, const std::string& tablePath,
                                            const std::string& dataDir, std::ostream& err)
{
    return [&o, folder = FolderOf(tablePath), dataDir, &err](const std::string& path,
                                                             const LoadError& e) {
        if (o.details.empty() && e.Kind() == LoadErrorKind::NotFound) {
            err << "pelvoro-lookup: no details file (" << DefaultDetailsName << ") in "
                << (folder.empty() ? std::string("the current folder") : ShownQuote(folder));
            if (!dataDir.empty() && dataDir != folder)
                err << " or " << ShownQuote(dataDir);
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
    std::istringstream none;
    return RunLookup(args, none, out, err, dataDir);
}

int RunLookup(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
              std::ostream& err, const std::string& dataDir)
{
    Options o;
    try {
        o = ParseArgs(args);
        if (!o.help && !o.batch && o.chars)
            o.query = ParseCharsQuery(*o.chars);
    } catch (const Utf8Error& e) {
        err << "pelvoro-lookup: TEXT is " << e.what() << " (try --help)\n";
        return ExitUsage;
    } catch (const UsageError& e) {
        err << "pelvoro-lookup: " << e.message << " (try --help)\n";
        return ExitUsage;
    }
    if (o.help) {
        out << Usage(dataDir);
        return ExitOk;
    }

    const std::string path = o.table.empty() ? FindDataFile(DefaultTableName, dataDir) : o.table;
    Storage& storage = ProcessStorage();
    Lookup lookup(storage.table, storage.lists,
                  o.details.empty() ? DetailsFileFor(path, dataDir) : o.details);
    const TableLoad load = Lookup::ReadsTable(o.kind, o.settings)
                               ? LoadTable(storage.table, path, err)
                               : TableLoad::Whole;
    if (load == TableLoad::Failed)
        return ExitTableError;
    const int rc = load == TableLoad::CutShort ? ExitTableError : ExitOk;
    std::optional<CharacterData> characters;
    Sources from{lookup, storage.table};
    if (o.kind == QueryKind::Chars) {
        // Read once, before the first answer, for every query of the run.
        characters.emplace(storage.table, lookup.DetailsPath(),
                           DetailsWarning(o, path, dataDir, err));
        characters->Details();
        from.characters = &*characters;
    }
    try {
        if (!o.batch) {
            Answer(out, from, o, *o.query);
            return rc;
        }
        lookup.ExpectMany();
        return AnswerLines(in, out, err, from, o) ? rc : ExitUsage;
    } catch (const LoadError& e) {
        PrintLoadError(err, lookup.DetailsPath(), e);
        err << "\n";
        return ExitTableError;
    } catch (const std::system_error& e) {
        err << "pelvoro-lookup: cannot read standard input: " << e.code().message() << "\n";
        return ExitTableError;
    }
}

} // namespace pelvoro::cli

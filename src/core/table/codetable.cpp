// SPDX-License-Identifier: MIT
#include "core/table/codetable.h"

#include "core/base/codeletters.h"

#include "core/files/filebytes.h"
#include "core/files/knownfile.h"
#include "core/table/knowntable.h"
#include "core/table/tablereader.h"

namespace pelvoro
{

std::optional<LoadError> BadCodesNotice(const TCodeTable& table)
{
    if (table.BadCodes == 0)
        return std::nullopt;
    std::string message =
        "the code '" + ShownCode(table.Raw[table.FirstBadCode].Code) + "' is not letters A to Y";
    if (table.BadCodes > 1)
        message += " (" + std::to_string(table.BadCodes) + " lines like it)";
    return LoadError(LoadErrorKind::BadLine, message, table.FirstBadCode);
}

TableSource LoadCodeTable(TCodeTable& table, const std::string& path,
                          const std::function<void()>& onOpened, FileKinds kinds)
{
    table.CJcount = 0;
    table.BadCodes = 0;
    table.FirstBadCode = 0;
    const ReadOnlyFile file(path, kinds);
    PrefaultForWriting(&table, sizeof table);
    if (onOpened)
        onOpened();

    // A file whose every byte is the shipped table's takes the entries prepared from it. The
    // pieces are compared as they arrive; at the first that differs, the reader takes the known
    // bytes before it, which are the file's, and from then on the file's own.
    KnownFileMatch known(KnownTableBytes());
    bool parsing = false;
    TableReader reader(table);
    const auto parseMatched = [&] {
        parsing = true;
        return reader.Take(known.Matched());
    };
    // Each page of the buffer is a page fault the first time; in a one-shot process 16 KiB costs
    // less than the larger buffer's faults save in reads.
    char buffer[16 * 1024];
    try {
        ReadPieces(file, buffer, [&](std::string_view piece) {
            if (!parsing) {
                if (known.Take(piece))
                    return true;
                if (!parseMatched())
                    return false;
            }
            return reader.Take(piece);
        });
    } catch (const LoadError&) {
        // The complete lines before a read failure stay in the table; the failure is what the
        // user must hear about.
        if (!parsing)
            parseMatched();
        throw;
    }
    if (!parsing && known.Whole()) {
        CopyPreparedEntries(table);
        return TableSource::Prepared;
    }
    if (!parsing)
        parseMatched(); // a file cut short of the known table
    reader.Finish();
    return TableSource::Parsed;
}

} // namespace pelvoro

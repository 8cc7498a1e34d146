// SPDX-License-Identifier: MIT
#include "cli/lookupcli.h"

#include "cli/charanswer.h"
#include "cli/json.h"

#include "lookup/codeletters.h"
#include "lookup/codepage.h"
#include "lookup/codetable.h"
#include "lookup/datafiles.h"
#include "lookup/details.h"
#include "lookup/search.h"
#include "lookup/utf8.h"

#include <charconv>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace pelvoro::cli
{
namespace
{

struct Options {
    std::string table;
    std::string details;
    bool headOrder = false;
    std::int32_t lo = MinStrokes;
    std::int32_t hi = MaxStrokes;
    bool strokesGiven = false;
    bool json = false;
    bool help = false;
    std::optional<std::string> chars;
    std::optional<CodeText> code;
};

struct UsageError {
    std::string message;
};

bool ParseStrokeRange(std::string_view text, std::int32_t& lo, std::int32_t& hi)
{
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return false;
    auto number = [](std::string_view digits, std::int32_t& value) {
        if (digits.empty() || digits.size() > 2)
            return false;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return ec == std::errc{} && end == digits.data() + digits.size() && digits[0] != '+';
    };
    return number(text.substr(0, dash), lo) && number(text.substr(dash + 1), hi) &&
           MinStrokes <= lo && lo <= hi && hi <= MaxStrokes;
}

// One command-line option. An option with a value name takes a value, as the next argument or
// after '='; set stores what it means in the options or throws a UsageError.
struct Option {
    std::string_view name;
    std::string_view alias; // a second name, or empty
    std::string_view value; // the value's name in the help text; empty: the option takes none
    std::string_view help;
    void (*set)(Options& o, std::string_view value);
};

// The options, in the order the help text lists them.
constexpr Option options[] = {
    {"--char", "", "TEXT", "reverse lookup: codes, readings and meaning of each character of TEXT",
     [](Options& o, std::string_view text) {
         if (o.chars)
             throw UsageError{"--char is given twice"};
         o.chars = std::string(text);
     }},
    {"--head-order", "", "", "only codes that begin with CODE",
     [](Options& o, std::string_view) { o.headOrder = true; }},
    {"--strokes", "", "LO-HI", "only characters of LO to HI strokes (1 <= LO <= HI <= 48)",
     [](Options& o, std::string_view range) {
         if (!ParseStrokeRange(range, o.lo, o.hi))
             throw UsageError{"--strokes takes LO-HI with 1 <= LO <= HI <= 48, not '" +
                              std::string(range) + "'"};
         o.strokesGiven = true;
     }},
    {"--json", "", "", "one JSON document instead of text for people",
     [](Options& o, std::string_view) { o.json = true; }},
    {"--table", "", "PATH", "the code table file",
     [](Options& o, std::string_view path) {
         if (path.empty())
             throw UsageError{"--table needs a file name"};
         o.table = std::string(path);
     }},
    {"--details", "", "PATH", "the details file that --char reads",
     [](Options& o, std::string_view path) {
         if (path.empty())
             throw UsageError{"--details needs a file name"};
         o.details = std::string(path);
     }},
    {"--help", "-h", "", "this text", [](Options& o, std::string_view) { o.help = true; }},
};

void SetCode(Options& o, std::string_view arg)
{
    if (o.code)
        throw UsageError{"give one CODE only"};
    o.code = ParseCode(arg);
    if (!o.code)
        throw UsageError{"CODE must be 1 to 5 letters a to y, not '" + std::string(arg) + "'"};
}

const Option* FindOption(std::string_view name)
{
    for (const Option& option : options)
        if (name == option.name || (!option.alias.empty() && name == option.alias))
            return &option;
    return nullptr;
}

std::string Usage(const std::string& dataDir)
{
    std::string text =
        "Usage: pelvoro-lookup [--table PATH] [--head-order] [--strokes LO-HI] [--json] CODE\n"
        "       pelvoro-lookup [--table PATH] [--details PATH] [--json] --char TEXT\n"
        "\n"
        "Looks up Cangjie codes in the code table, as the Pelvoro window does.\n"
        "\n";
    const auto row = [&text](std::string_view left, std::string_view help) {
        constexpr std::size_t width = 15;
        text += "  ";
        text += left;
        text.append(left.size() < width ? width - left.size() : 0, ' ');
        text += "  ";
        text += help;
        text += '\n';
    };
    row("CODE", "1 to 5 code letters, a to y or A to Y (there is no Z)");
    for (const Option& option : options)
        row(option.value.empty() ? std::string(option.name)
                                 : std::string(option.name) + " " + std::string(option.value),
            option.help);
    row("--", "ends the options: what follows is CODE");
    text += "\n"
            "Without --table, the table is SupportFile_CJ3.txt in the current folder";
    if (!dataDir.empty())
        text += ", else in " + dataDir;
    text += ".\n"
            "Without --details, --char reads characters.tsv beside the table";
    if (!dataDir.empty())
        text += ", else in " + dataDir;
    text += ";\nwithout it, --char answers the table's codes alone.\n"
            "Exit status: 0 answered, 1 the table could not be read whole or holds no entries,\n"
            "2 bad arguments, 3 write error (the answer could not be written).\n";
    return text;
}

// Throws a UsageError for the first argument that is wrong, or for options that do not go
// together.
Options ParseArgs(std::span<const std::string_view> args)
{
    Options o;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            SetCode(o, arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
        const std::string_view name = arg.substr(0, equals);
        const Option* option = FindOption(name);
        if (option == nullptr)
            throw UsageError{"unknown option '" + std::string(name) + "'"};
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos)
            value = arg.substr(equals + 1);
        if (option->value.empty() && value)
            throw UsageError{std::string(name) + " takes no value"};
        if (!option->value.empty() && !value) {
            if (i + 1 >= args.size())
                throw UsageError{std::string(name) + " needs a value"};
            value = args[++i];
        }
        option->set(o, value.value_or(std::string_view()));
    }
    if (o.help)
        return o;
    if (o.chars && o.code)
        throw UsageError{"give either CODE or --char TEXT, not both"};
    if (o.chars && (o.headOrder || o.strokesGiven))
        throw UsageError{"--head-order and --strokes do not apply to --char"};
    if (!o.chars && !o.code)
        throw UsageError{"no CODE given"};
    return o;
}

std::string ChooseTable(const Options& o, const std::string& dataDir)
{
    return o.table.empty() ? FindDataFile(DefaultTableName, dataDir) : o.table;
}

// Prints entries indexOf(1) to indexOf(count) of the table.
template <typename IndexOf>
void PrintEntries(std::ostream& out, const TCodeTable& table, std::int32_t count, bool json,
                  IndexOf indexOf)
{
    for (std::int32_t j = 1; j <= count; ++j) {
        const std::int32_t idx = indexOf(j);
        const TCodeEntry& e = table.Raw[idx];
        if (json) {
            out << (j > 1 ? "," : "") << "{\"char\":" << JsonString(ToUtf8(e.Character))
                << ",\"strokes\":" << static_cast<int>(e.Strokes)
                << ",\"code\":" << JsonString(ToUtf8(e.Code)) << ",\"index\":" << idx << "}";
        } else {
            out << "  " << ToUtf8(e.Character) << '\t' << static_cast<int>(e.Strokes) << '\t'
                << ToUtf8(e.Code) << '\n';
        }
    }
}

void PrintEntries(std::ostream& out, const TCodeTable& table, const TCandidateList& list,
                  std::int32_t count, bool json)
{
    PrintEntries(out, table, count, json, [&](std::int32_t j) { return list[j].Idx; });
}

// The table and the lists are in static storage, which is zero from the start and costs only
// the pages a lookup touches. Fresh heap objects of 1.2 MB would be cleared page by page first,
// which takes longer than the whole lookup. RunLookup is therefore not re-entrant; every run
// loads the table and replays the input afresh, so nothing of an earlier run shows.
struct Storage {
    TCodeTable table;
    TSearchLists lists;
};

Storage& ProcessStorage()
{
    constinit static Storage storage;
    return storage;
}

// Makes the table's pages present with one call, before the load writes them: a page fault for
// each would cost more. Only an advice, so a kernel without it changes nothing.
void PrefaultTable(TCodeTable& table)
{
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(&table);
    const std::uintptr_t begin = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + sizeof table) & ~(page - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)table;
#endif
}

void AnswerCode(std::ostream& out, const TCodeTable& table, const Options& o)
{
    TSearchLists* lists = &ProcessStorage().lists;
    const CodeText& code = *o.code;
    const std::int32_t same = ReplayInput(table, *lists, code, o.headOrder, o.lo, o.hi);
    const auto sameIndex = [&](std::int32_t n) { return lists->Same[n]; };
    const std::int32_t L = code.Length();
    const TCandidateList& near = lists->Choice[L];
    const std::int32_t nearLen = lists->ChoiceLen[L];
    const std::int32_t orderedLen = lists->ExactLen;

    if (o.json) {
        out << "{\"input\":" << JsonString(code.View())
            << ",\"head_order\":" << (o.headOrder ? "true" : "false") << ",\"strokes\":[" << o.lo
            << "," << o.hi << "],\"same\":[";
        PrintEntries(out, table, same, true, sameIndex);
        out << "],\"ordered\":[";
        PrintEntries(out, table, lists->Exact, orderedLen, true);
        out << "],\"near\":[";
        PrintEntries(out, table, near, nearLen, true);
        out << "]}\n";
        return;
    }
    out << "Input " << code.View() << ", head order " << (o.headOrder ? "on" : "off")
        << ", strokes " << o.lo << "-" << o.hi << "\n";
    out << "同碼字 same code: " << same << "\n";
    PrintEntries(out, table, same, false, sameIndex);
    out << "順碼字 ordered code: " << orderedLen << (L < 2 ? " (needs two letters)" : "") << "\n";
    PrintEntries(out, table, lists->Exact, orderedLen, false);
    out << "近碼字 near code: " << nearLen << "\n";
    PrintEntries(out, table, near, nearLen, false);
}

// The details file that --char reads: --details, else the one beside the table, else the
// installed one. Without it (missing or damaged), says so once and answers from the table.
std::optional<DetailsTable> ReadDetails(const Options& o, const std::string& tablePath,
                                        const std::string& dataDir, std::ostream& err)
{
    const std::string folder = FolderOf(tablePath);
    const std::string path =
        o.details.empty() ? FindDataFile(DefaultDetailsName, dataDir, folder) : o.details;
    try {
        return LoadDetails(path);
    } catch (const LoadError& e) {
        if (o.details.empty() && e.Kind() == LoadErrorKind::NotFound) {
            err << "pelvoro-lookup: no details file (" << DefaultDetailsName << ") in "
                << (folder.empty() ? std::string("the current folder") : folder);
            if (!dataDir.empty() && dataDir != folder)
                err << " or " << dataDir;
        } else {
            err << "pelvoro-lookup: " << path << ":";
            if (e.Line() > 0)
                err << e.Line() << ":";
            err << " " << e.what();
        }
        err << "; answering from the code table alone\n";
        return std::nullopt;
    }
}

} // namespace

int RunLookup(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
              const std::string& dataDir)
{
    Options o;
    std::vector<TextChar> chars;
    try {
        o = ParseArgs(args);
        if (o.chars)
            chars = SplitUtf8(*o.chars);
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

    const std::string path = ChooseTable(o, dataDir);
    TCodeTable* table = &ProcessStorage().table;
    int rc = ExitOk;
    try {
        LoadCodeTable(*table, path, [table] { PrefaultTable(*table); });
    } catch (const LoadError& e) {
        err << "pelvoro-lookup: " << path << ":";
        if (e.Line() > 0)
            err << e.Line() << ":";
        err << " " << e.what() << "\n";
        // A table cut short still answers from what was read; one that never opened does not.
        if (e.Kind() == LoadErrorKind::NotFound || e.Kind() == LoadErrorKind::AccessDenied ||
            table->CJcount == 0)
            return ExitTableError;
        rc = ExitTableError;
    }
    if (table->CJcount == 0) {
        err << "pelvoro-lookup: the table holds no entries\n";
        return ExitTableError;
    }
    if (o.chars) {
        const std::optional<DetailsTable> details = ReadDetails(o, path, dataDir, err);
        AnswerChars(out, *table, details ? &*details : nullptr, chars, o.json);
    } else
        AnswerCode(out, *table, o);
    return rc;
}

} // namespace pelvoro::cli

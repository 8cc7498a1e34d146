// SPDX-License-Identifier: MIT
#include "cli/lookupcli.h"

#include "cli/charanswer.h"
#include "cli/json.h"

#include "lookup/codeletters.h"
#include "lookup/codepage.h"
#include "lookup/codesearch.h"
#include "lookup/codetable.h"
#include "lookup/datafiles.h"
#include "lookup/details.h"
#include "lookup/levelcache.h"
#include "lookup/search.h"
#include "lookup/utf8.h"
#include "lookup/wildcard.h"

#include <array>
#include <charconv>
#include <istream>
#include <optional>
#include <sstream>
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
    // The modes beyond the table's own search.
    CodeVersion version = CodeVersion::Cangjie3;
    CharacterSet charset = CharacterSet::Big5;
    std::optional<CodeText> quick;      // empty for --quick -
    std::optional<std::string> pattern; // a CODE holding a star, as ParsePattern gives it
    bool batch = false;                 // CODE, --char TEXT or --quick XY is "-": one a line
    bool codeGiven = false;             // CODE given at all, batch or not
    bool versionGiven = false;          // --version or --charset given

    // Whether code queries go to the table's own search, reading only the table.
    bool TableSearch() const
    {
        return version == CodeVersion::Cangjie3 && charset == CharacterSet::Big5;
    }
};

struct UsageError {
    std::string message;
};

// A piece of a user's text in a message: well-formed characters other than controls as they
// are, every other byte as U+FFFD, so that no text can put control bytes or broken UTF-8 on a
// terminal or into a JSON string; cut after 40 characters.
std::string Shown(std::string_view text)
{
    constexpr std::size_t MaxShown = 40;
    std::string shown;
    std::size_t count = 0;
    while (!text.empty() && count++ < MaxShown) {
        const std::optional<Utf8Char> c = DecodeUtf8Char(text);
        if (c && c->Value >= 0x20 && c->Value != 0x7f)
            shown += text.substr(0, c->Length);
        else
            shown += "\xEF\xBF\xBD";
        text.remove_prefix(c ? c->Length : 1);
    }
    if (!text.empty())
        shown += "\xE2\x80\xA6";
    return shown;
}

// One question: a CODE (a code or a pattern), a quick code, or a TEXT for --char.
struct Query {
    enum class Kind { Code, Pattern, Quick, Chars } kind = Kind::Code;
    CodeText code; // Code and Quick
    std::string pattern;
    std::vector<TextChar> chars; // views into the TEXT, which outlives the query
};

// What a CODE argument or a line of CODE - means: a pattern when it holds a star.
Query ParseCodeQuery(std::string_view arg)
{
    Query q;
    if (arg.find(Wildcard) != std::string_view::npos) {
        const std::optional<std::string> pattern = ParsePattern(arg);
        if (!pattern)
            throw UsageError{"CODE with * holds letters a to y and stars, at most 5 letters, "
                             "not '" +
                             Shown(arg) + "'"};
        q.kind = Query::Kind::Pattern;
        q.pattern = *pattern;
        return q;
    }
    const std::optional<CodeText> code = ParseCode(arg);
    if (!code)
        throw UsageError{"CODE must be 1 to 5 letters a to y, not '" + Shown(arg) + "'"};
    q.code = *code;
    return q;
}

Query ParseQuickQuery(std::string_view arg)
{
    const std::optional<CodeText> code = arg.size() <= 2 ? ParseCode(arg) : std::nullopt;
    if (!code)
        throw UsageError{"--quick takes one or two letters a to y, not '" + Shown(arg) + "'"};
    Query q;
    q.kind = Query::Kind::Quick;
    q.code = *code;
    return q;
}

// Throws Utf8Error for a text that is not UTF-8.
Query ParseCharsQuery(std::string_view text)
{
    Query q;
    q.kind = Query::Kind::Chars;
    q.chars = SplitUtf8(text);
    return q;
}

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
    std::string_view example; // the arguments of one use, shown under Examples
};

// The options, in the order the help text lists them.
constexpr Option options[] = {
    {"--char", "", "TEXT", "reverse lookup: codes, readings and meaning of each character of TEXT",
     [](Options& o, std::string_view text) {
         if (o.chars)
             throw UsageError{"--char is given twice"};
         o.chars = std::string(text);
         o.batch = o.batch || text == "-";
     },
     "--char 倉頡"},
    {"--head-order", "", "", "only codes that begin with CODE",
     [](Options& o, std::string_view) { o.headOrder = true; }, "--head-order ab"},
    {"--strokes", "", "LO-HI", "only characters of LO to HI strokes (1 <= LO <= HI <= 48)",
     [](Options& o, std::string_view range) {
         if (!ParseStrokeRange(range, o.lo, o.hi))
             throw UsageError{"--strokes takes LO-HI with 1 <= LO <= HI <= 48, not '" +
                              std::string(range) + "'"};
         o.strokesGiven = true;
     },
     "--strokes 4-8 am"},
    {"--version", "", "3|5", "search Cangjie 3 (the default) or Cangjie 5 codes",
     [](Options& o, std::string_view v) {
         if (v != "3" && v != "5")
             throw UsageError{"--version takes 3 or 5, not '" + Shown(v) + "'"};
         o.versionGiven = true;
         o.version = v == "3" ? CodeVersion::Cangjie3 : CodeVersion::Cangjie5;
     },
     "--version 5 --json onf"},
    {"--charset", "", "big5|hkscs",
     "the table's characters (big5, default), or Hong Kong's too (hkscs)",
     [](Options& o, std::string_view v) {
         if (v != "big5" && v != "hkscs")
             throw UsageError{"--charset takes big5 or hkscs, not '" + Shown(v) + "'"};
         o.versionGiven = true;
         o.charset = v == "big5" ? CharacterSet::Big5 : CharacterSet::Hkscs;
     },
     "--charset hkscs rhpu"},
    {"--quick", "", "XY", "the characters whose quick code (first and last letter) is XY",
     [](Options& o, std::string_view v) {
         if (o.quick)
             throw UsageError{"--quick is given twice"};
         o.quick = v == "-" ? CodeText() : ParseQuickQuery(v).code;
         o.batch = o.batch || v == "-";
     },
     "--quick ou"},
    {"--json", "", "", "one JSON document instead of text for people (one a line for -)",
     [](Options& o, std::string_view) { o.json = true; }, "--json ab"},
    {"--details", "", "PATH", "the details file (for --char, --version, --charset, --quick, *)",
     [](Options& o, std::string_view path) {
         if (path.empty())
             throw UsageError{"--details needs a file name"};
         o.details = std::string(path);
     },
     "--details ./characters.tsv --version 5 ab"},
    {"--table", "", "PATH", "the code table file",
     [](Options& o, std::string_view path) {
         if (path.empty())
             throw UsageError{"--table needs a file name"};
         o.table = std::string(path);
     },
     "--table ./SupportFile_CJ3.txt ab"},
    {"--help", "-h", "", "this text", [](Options& o, std::string_view) { o.help = true; },
     "--help"},
};

void SetCode(Options& o, std::string_view arg)
{
    if (o.codeGiven)
        throw UsageError{"give one CODE only"};
    o.codeGiven = true;
    if (arg == "-") {
        o.batch = true;
        return;
    }
    const Query q = ParseCodeQuery(arg);
    if (q.kind == Query::Kind::Pattern)
        o.pattern = q.pattern;
    else
        o.code = q.code;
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
        "       pelvoro-lookup [--version 3|5] [--charset big5|hkscs] [--details PATH] ... CODE\n"
        "       pelvoro-lookup [--version 3|5] [--charset big5|hkscs] [--strokes LO-HI] --quick "
        "XY\n"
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
    row("CODE with *", "* is any run of letters: a*c, *c, a*b*c (at most 5 letters)");
    row("- for CODE, XY", "read one CODE, XY or TEXT a line from standard input");
    for (const Option& option : options)
        row(option.value.empty() ? std::string(option.name)
                                 : std::string(option.name) + " " + std::string(option.value),
            option.help);
    row("--", "ends the options: what follows is CODE");
    text += "\nExamples:\n";
    text += "  pelvoro-lookup ab\n";
    for (const Option& option : options)
        text += "  pelvoro-lookup " + std::string(option.example) + "\n";
    text += "  printf 'ab\\nonf\\n' | pelvoro-lookup --json -\n";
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
            "2 bad arguments (or a bad line for -), 3 write error (the answer could not be\n"
            "written). The details file characters.tsv lies beside the table, else in the\n"
            "data folder; only --version 5, --charset hkscs, --quick and * read it.\n";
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
    if (o.chars && o.codeGiven)
        throw UsageError{"give either CODE or --char TEXT, not both"};
    if (o.quick && o.codeGiven)
        throw UsageError{"give either CODE or --quick XY, not both"};
    if (o.quick && o.chars)
        throw UsageError{"give either --char TEXT or --quick XY, not both"};
    if (o.chars && (o.headOrder || o.strokesGiven))
        throw UsageError{"--head-order and --strokes do not apply to --char"};
    if (o.chars && o.versionGiven)
        throw UsageError{"--version and --charset do not apply to --char"};
    if (o.quick && o.headOrder)
        throw UsageError{"--head-order does not apply to --quick: a quick code always begins "
                         "with the code's first letter"};
    if (!o.chars && !o.codeGiven && !o.quick)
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

void AnswerCode(std::ostream& out, const TCodeTable& table, const Options& o, const CodeText& code,
                LevelCache* cache = nullptr)
{
    TSearchLists* lists = &ProcessStorage().lists;
    const std::int32_t same = cache != nullptr
                                  ? cache->Replay(*lists, code)
                                  : ReplayInput(table, *lists, code, o.headOrder, o.lo, o.hi);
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

// Beside the table found, else in the installed data folder; the path beside the table when
// neither has one, so that the message names it.
std::string ChooseDetails(const Options& o, const std::string& tablePath,
                          const std::string& dataDir)
{
    return o.details.empty() ? FindDataFile(DefaultDetailsName, dataDir, FolderOf(tablePath))
                             : o.details;
}

// The details file that --char reads: --details, else the one beside the table, else the
// installed one. Without it (missing or damaged), says so once and answers from the table.
std::optional<DetailsTable> ReadDetails(const Options& o, const std::string& tablePath,
                                        const std::string& dataDir, std::ostream& err)
{
    const std::string folder = FolderOf(tablePath);
    const std::string path = ChooseDetails(o, tablePath, dataDir);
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

// The characters of the details file for the chosen version and set. One query visits the
// file as it is read; a run of many reads it once and keeps the list.
class DetailsSource
{
public:
    DetailsSource(std::string path, const Options& o) : path_(std::move(path)), o_(o) {}

    const std::string& Path() const { return path_; }
    // Visits every character in the file's order. Throws LoadError when the file cannot be
    // read whole.
    template <typename Visit> void ForEach(Visit&& visit)
    {
        if (!o_.batch) {
            ScanCodeFile(path_, o_.version, o_.charset, visit);
            return;
        }
        if (!loaded_) {
            list_ = LoadCodeList(path_, o_.version, o_.charset);
            loaded_ = true;
        }
        for (const CodedChar& c : list_.Chars())
            visit(c);
    }

private:
    std::string path_;
    const Options& o_;
    bool loaded_ = false;
    CodeList list_;
};

// Each entry with the code that put it in the list; index is its place in the details file.
void PrintHits(std::ostream& out, std::span<const CodeHit> hits, bool json)
{
    bool first = true;
    for (const CodeHit& hit : hits) {
        if (json)
            out << (first ? "" : ",") << "{\"char\":" << JsonString(hit.Character.View())
                << ",\"strokes\":" << static_cast<int>(hit.Strokes)
                << ",\"code\":" << JsonString(hit.Code.View()) << ",\"index\":" << hit.Index << "}";
        else
            out << "  " << hit.Character.View() << '\t' << static_cast<int>(hit.Strokes) << '\t'
                << hit.Code.View() << '\n';
        first = false;
    }
}

void AnswerCodeList(std::ostream& out, DetailsSource& details, const Options& o,
                    const CodeText& code)
{
    CodeSearch search(code, o.headOrder, o.lo, o.hi);
    details.ForEach([&](const CodedChar& c) { search.Add(c); });
    const CodeSearchResult& r = search.Result();
    if (o.json) {
        out << "{\"input\":" << JsonString(code.View())
            << ",\"head_order\":" << (o.headOrder ? "true" : "false") << ",\"strokes\":[" << o.lo
            << "," << o.hi << "],\"same\":[";
        PrintHits(out, r.Same, true);
        out << "],\"ordered\":[";
        PrintHits(out, r.Ordered, true);
        out << "],\"near\":[";
        PrintHits(out, r.Near, true);
        out << "]}\n";
        return;
    }
    out << "Input " << code.View() << ", head order " << (o.headOrder ? "on" : "off")
        << ", strokes " << o.lo << "-" << o.hi << "\n";
    out << "同碼字 same code: " << r.Same.size() << "\n";
    PrintHits(out, r.Same, false);
    out << "順碼字 ordered code: " << r.Ordered.size()
        << (code.Length() < 2 ? " (needs two letters)" : "") << "\n";
    PrintHits(out, r.Ordered, false);
    out << "近碼字 near code: " << r.Near.size() << "\n";
    PrintHits(out, r.Near, false);
}

void AnswerQuick(std::ostream& out, DetailsSource& details, const Options& o, const CodeText& quick)
{
    QuickSearch search(quick, o.lo, o.hi);
    details.ForEach([&](const CodedChar& c) { search.Add(c); });
    if (o.json) {
        out << "{\"input\":" << JsonString(quick.View()) << ",\"strokes\":[" << o.lo << "," << o.hi
            << "],\"quick\":[";
        PrintHits(out, search.Hits(), true);
        out << "]}\n";
        return;
    }
    out << "Quick code " << quick.View() << ", strokes " << o.lo << "-" << o.hi << "\n";
    out << "速成 quick code: " << search.Hits().size() << "\n";
    PrintHits(out, search.Hits(), false);
}

void AnswerPattern(std::ostream& out, DetailsSource& details, const Options& o,
                   const std::string& pattern)
{
    PatternSearch search(pattern, o.lo, o.hi);
    details.ForEach([&](const CodedChar& c) { search.Add(c); });
    if (o.json) {
        out << "{\"input\":" << JsonString(pattern)
            << ",\"head_order\":" << (o.headOrder ? "true" : "false") << ",\"strokes\":[" << o.lo
            << "," << o.hi << "],\"match\":[";
        PrintHits(out, search.Hits(), true);
        out << "]}\n";
        return;
    }
    out << "Input " << pattern << ", head order " << (o.headOrder ? "on" : "off") << ", strokes "
        << o.lo << "-" << o.hi << "\n";
    out << "萬用 wildcard match: " << search.Hits().size() << "\n";
    PrintHits(out, search.Hits(), false);
}

// What a question is answered from: the table, when it was read, and the details file.
struct Sources {
    const TCodeTable* table = nullptr;
    DetailsSource& details;
    LevelCache* levels = nullptr; // for many queries in one run
    // For --char: the table's characters, and the details file when it could be read.
    const CharIndex* index = nullptr;
    const DetailsTable* charDetails = nullptr;
};

void Answer(std::ostream& out, Sources& from, const Options& o, const Query& q)
{
    switch (q.kind) {
    case Query::Kind::Code:
        if (o.TableSearch())
            AnswerCode(out, *from.table, o, q.code, from.levels);
        else
            AnswerCodeList(out, from.details, o, q.code);
        break;
    case Query::Kind::Pattern:
        AnswerPattern(out, from.details, o, q.pattern);
        break;
    case Query::Kind::Quick:
        AnswerQuick(out, from.details, o, q.code);
        break;
    case Query::Kind::Chars:
        AnswerChars(out, *from.table, *from.index, from.charDetails, q.chars, o.json);
        break;
    }
}

// A line of standard input is cut after this many bytes and answered with an error.
constexpr std::size_t MaxLineBytes = std::size_t{1} << 20;

// The next line of in, without its line end (LF, or CR LF); false at the end of the input. A
// last line without a line end is a line. tooLong: the line had more than MaxLineBytes bytes,
// of which line holds the first MaxLineBytes.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong)
{
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr)
        return false;
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof())
            break;
        any = true;
        if (c == '\n')
            break;
        if (line.size() < MaxLineBytes)
            line += static_cast<char>(c);
        else
            tooLong = true;
    }
    if (!line.empty() && line.back() == '\r' && !tooLong)
        line.pop_back();
    return any;
}

// One query a line, each answered and flushed before the next line is read. A bad line gets
// an error (a JSON object with --json, else a line on err) and the run goes on. Returns
// whether every line was good.
bool AnswerLines(std::istream& in, std::ostream& out, std::ostream& err, Sources& from,
                 const Options& o)
{
    bool allGood = true;
    bool answered = false;
    std::string line;
    bool tooLong = false;
    for (std::int64_t number = 1; out && ReadLine(in, line, tooLong); ++number) {
        std::string error;
        Query q;
        try {
            if (tooLong)
                throw UsageError{"the line is longer than " + std::to_string(MaxLineBytes) +
                                 " bytes"};
            if (o.chars)
                q = ParseCharsQuery(line);
            else if (o.quick)
                q = ParseQuickQuery(line);
            else
                q = ParseCodeQuery(line);
        } catch (const Utf8Error& e) {
            error = std::string("TEXT is ") + e.what();
        } catch (const UsageError& e) {
            error = e.message;
        }
        if (error.empty()) {
            if (answered && !o.json)
                out << '\n';
            Answer(out, from, o, q);
            answered = true;
        } else {
            allGood = false;
            if (o.json)
                out << "{\"input\":" << JsonString(Shown(line))
                    << ",\"error\":" << JsonString(error) << "}\n";
            else
                err << "pelvoro-lookup: line " << number << ": " << error << "\n";
        }
        out.flush();
    }
    return allGood;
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
    Query query;
    try {
        o = ParseArgs(args);
        if (!o.help && !o.batch) {
            if (o.chars)
                query = ParseCharsQuery(*o.chars);
            else if (o.quick)
                query = ParseQuickQuery(o.quick->View());
            else if (o.pattern)
                query = ParseCodeQuery(*o.pattern);
            else
                query.code = *o.code;
        }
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
    DetailsSource details(ChooseDetails(o, path, dataDir), o);
    Sources from{nullptr, details};
    // The table answers --char and the table's own code search; a batch of CODEs may hold
    // both codes and patterns.
    const bool needsTable =
        o.chars || (o.TableSearch() && !o.quick && (o.batch || query.kind == Query::Kind::Code));
    int rc = ExitOk;
    if (needsTable) {
        TCodeTable* table = &ProcessStorage().table;
        from.table = table;
        try {
            LoadCodeTable(*table, path, [table] { PrefaultTable(*table); });
        } catch (const LoadError& e) {
            err << "pelvoro-lookup: " << path << ":";
            if (e.Line() > 0)
                err << e.Line() << ":";
            err << " " << e.what() << "\n";
            // A table cut short still answers from what was read; one that never opened does
            // not.
            if (e.Kind() == LoadErrorKind::NotFound || e.Kind() == LoadErrorKind::AccessDenied ||
                table->CJcount == 0)
                return ExitTableError;
            rc = ExitTableError;
        }
        if (table->CJcount == 0) {
            err << "pelvoro-lookup: the table holds no entries\n";
            return ExitTableError;
        }
    }
    // --char reads the details file once, and builds the index of the table once, for every
    // query of the run.
    std::optional<DetailsTable> charDetails;
    std::optional<CharIndex> index;
    if (o.chars) {
        charDetails = ReadDetails(o, path, dataDir, err);
        from.charDetails = charDetails ? &*charDetails : nullptr;
        index.emplace(*from.table);
        from.index = &*index;
    }
    try {
        if (o.batch) {
            std::optional<LevelCache> levels;
            if (from.table != nullptr) {
                levels.emplace(*from.table, o.headOrder, o.lo, o.hi);
                from.levels = &*levels;
            }
            if (!AnswerLines(in, out, err, from, o))
                return ExitUsage;
        } else {
            Answer(out, from, o, query);
        }
    } catch (const LoadError& e) {
        err << "pelvoro-lookup: " << details.Path() << ":";
        if (e.Line() > 0)
            err << e.Line() << ":";
        err << " " << e.what() << "\n";
        return ExitTableError;
    }
    return rc;
}

} // namespace pelvoro::cli

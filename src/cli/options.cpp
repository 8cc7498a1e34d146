// SPDX-License-Identifier: MIT
#include "cli/options.h"

#include "core/base/codeletters.h"
#include "core/base/shown.h"
#include "core/files/datafiles.h"
#include "core/search/wildcard.h"

#include <charconv>

namespace pelvoro::cli
{

// Turns the empty result of ParseCodeQuery into a UsageError, so a caller gets a query or an
// exception and never an empty value. It has the same signature as QuickQuery, which lets
// ArgumentQuery take either as its parse argument.
Query CodeQuery(std::string_view arg, bool withZ)
{
    std::optional<Query> q = ParseCodeQuery(arg, withZ);
    if (q)
        return std::move(*q);
    const std::string letters = withZ ? "a to z" : "a to y";
    // A star anywhere in the argument shows that a pattern was meant, so the message states the
    // rule for patterns instead of the one for plain codes.
    if (arg.find(Wildcard) != std::string_view::npos)
        throw UsageError{"CODE with * holds letters " + letters +
                         " and stars, at most 5 letters, not '" + ShownQuote(arg) + "'"};
    throw UsageError{"CODE must be 1 to 5 letters " + letters + ", not '" + ShownQuote(arg) + "'"};
}

Query QuickQuery(std::string_view arg, bool withZ)
{
    std::optional<Query> q = ParseQuickQuery(arg, withZ);
    if (!q)
        throw UsageError{"--quick takes one or two letters " +
                         std::string(withZ ? "a to z" : "a to y") + ", not '" + ShownQuote(arg) +
                         "'"};
    return std::move(*q);
}

namespace
{

// A query of a CODE or XY argument. z is a letter only with --punctuation, which may come after
// it: such an argument is taken now and refused once every option is read without it.
Query ArgumentQuery(Options& o, std::string_view arg, Query (*parse)(std::string_view, bool))
{
    // The parse is final when z is already allowed, or when the argument holds no z and a later
    // --punctuation cannot change the outcome.
    if (o.settings.WithZ() || arg.find_first_of("zZ") == std::string_view::npos)
        return parse(arg, o.settings.WithZ());
    // An argument that is no code even with z fails at once, since no later option could make it
    // good.
    if (!ParseCodeQuery(arg, true))
        return parse(arg, false); // throws what a code without z is told
    const Query q = parse(arg, true);
    // Kept as typed, because ParseArgs parses the same text again without z if --punctuation never
    // came.
    o.withZArgument = std::string(arg);
    return q;
}

// Splits at the first dash and needs a number on both sides: 4-8 gives lo 4 and hi 8, while 8-4, 5
// and -5 are refused. lo and hi may already be overwritten when it returns false, so a caller must
// not use them then.
bool ParseStrokeRange(std::string_view text, std::int32_t& lo, std::int32_t& hi)
{
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return false;
    auto number = [](std::string_view digits, std::int32_t& value) {
        // At most two characters also means the value cannot overflow; 048 is refused for its
        // length.
        if (digits.empty() || digits.size() > 2)
            return false;
        // from_chars stops at the first character that is no digit and still reports success, so
        // the end check is what refuses 4x. It does accept a minus sign: 1--2 reads as 1 and -2,
        // and fails the lo <= hi test below.
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return ec == std::errc{} && end == digits.data() + digits.size() && digits[0] != '+';
    };
    return number(text.substr(0, dash), lo) && number(text.substr(dash + 1), hi) &&
           MinStrokes <= lo && lo <= hi && hi <= MaxStrokes;
}

// The options, in the order the help text lists them.
constexpr Option options[] = {
    {"--char", "", "TEXT", "reverse lookup: codes, readings and meaning of each character of TEXT",
     [](Options& o, std::string_view text) {
         // Only --char, --quick and CODE refuse a second use. For the other options that take a
         // value, the last one given wins.
         if (o.chars)
             throw UsageError{"--char is given twice"};
         // Stored undecoded. RunLookup parses it after ParseArgs has returned, and only when the
         // text is to be answered directly and not read from standard input.
         o.chars = std::string(text);
         o.kind = QueryKind::Chars;
         o.batch = o.batch || text == "-";
     },
     "--char 倉頡"},
    {"--head-order", "", "", "only codes that begin with CODE",
     [](Options& o, std::string_view) { o.settings.HeadOrder = true; }, "--head-order ab"},
    {"--strokes", "", "LO-HI", "only characters of LO to HI strokes (1 <= LO <= HI <= 48)",
     [](Options& o, std::string_view range) {
         // Writes straight into the settings. A range that fails may leave them half changed, but
         // the exception discards the whole Options that ParseArgs was filling.
         if (!ParseStrokeRange(range, o.settings.Lo, o.settings.Hi))
             throw UsageError{"--strokes takes LO-HI with 1 <= LO <= HI <= 48, not '" +
                              ShownQuote(range) + "'"};
         // Records that the option was given, whatever its range, so that ParseArgs can refuse it
         // beside --char.
         o.strokesGiven = true;
     },
     "--strokes 4-8 am"},
    {"--cangjie", "", "3|5", "search Cangjie 3 (the default) or Cangjie 5 codes",
     [](Options& o, std::string_view v) {
         if (v != "3" && v != "5")
             throw UsageError{"--cangjie takes 3 or 5, not '" + ShownQuote(v) + "'"};
         // Set for 3 as well as 5: naming the default explicitly is still refused with --char.
         o.modeGiven = true;
         o.settings.Version = v == "3" ? CodeVersion::Cangjie3 : CodeVersion::Cangjie5;
     },
     "--cangjie 5 --json onf", ValueCompletion::Words},
    {"--charset", "", "big5|hkscs|all",
     "the table's characters (big5, default), Hong Kong's too (hkscs), or all Chinese (all)",
     [](Options& o, std::string_view v) {
         // The same words stand in the value field above, which the shell completions split at the
         // bars. A new set has to be added there, here and in the choice below.
         if (v != "big5" && v != "hkscs" && v != "all")
             throw UsageError{"--charset takes big5, hkscs or all, not '" + ShownQuote(v) + "'"};
         o.settings.Set = v == "big5"    ? CharacterSet::Big5
                          : v == "hkscs" ? CharacterSet::Hkscs
                                         : CharacterSet::All;
     },
     "--charset hkscs rhpu", ValueCompletion::Words},
    {"--punctuation", "", "", "the punctuation marks and symbols too, whose codes begin with z",
     [](Options& o, std::string_view) { o.settings.Punctuation = true; }, "--punctuation zxab"},
    {"--quick", "", "XY", "the characters whose quick code (first and last letter) is XY",
     [](Options& o, std::string_view v) {
         if (o.quickGiven)
             throw UsageError{"--quick is given twice"};
         o.quickGiven = true;
         o.kind = QueryKind::Quick;
         // With - there is no query yet: each line of standard input brings its own, so o.query
         // stays empty.
         if (v == "-")
             o.batch = true;
         else
             o.query = ArgumentQuery(o, v, QuickQuery);
     },
     "--quick ou"},
    {"--json", "", "", "one JSON document instead of text for people (one a line for -)",
     [](Options& o, std::string_view) { o.json = true; }, "--json ab"},
    {"--details", "", "PATH", "the details file (for --char, --cangjie, --charset, --quick, *)",
     [](Options& o, std::string_view path) {
         // RunLookup takes an empty path to mean that the option was not given, so --details=
         // would silently fall back to the default file.
         if (path.empty())
             throw UsageError{"--details needs a file name"};
         o.details = std::string(path);
     },
     "--details ./characters.tsv --cangjie 5 ab", ValueCompletion::Files},
    {"--table", "", "PATH", "the code table file",
     [](Options& o, std::string_view path) {
         if (path.empty())
             throw UsageError{"--table needs a file name"};
         o.table = std::string(path);
     },
     "--table ./SupportFile_CJ3.txt ab", ValueCompletion::Files},
    {"--help", "-h", "", "this text",
     [](Options& o, std::string_view) { o.help = o.help || !o.version; }, "--help"},
    {"--version", "", "", "the program's name and version",
     [](Options& o, std::string_view) { o.version = o.version || !o.help; }, "--version"},
};

// --version once took the Cangjie version: that spelling, "--version=5" or "--version 5" (a
// number is never a CODE), is refused with the option that takes it now. attached: what
// followed "=", if anything did; next: the next argument, if there is one.
void RefuseOldVersionSpelling(std::optional<std::string_view> attached,
                              std::optional<std::string_view> next)
{
    // The empty test is needed because find_first_not_of also returns npos for an empty string.
    // --version 5 counts as a number, --version ab does not.
    const bool number =
        next && !next->empty() && next->find_first_not_of("0123456789") == std::string_view::npos;
    // attached counts even when it is empty, so --version= is refused here too.
    if (attached || number)
        throw UsageError{"--version takes no value: it prints the program's version; for "
                         "Cangjie 3 or 5 codes give --cangjie 3 or --cangjie 5"};
}

// Takes an argument that is no option. It leaves o.kind alone; ParseArgs sets that from the parsed
// query once all arguments are read.
void SetCode(Options& o, std::string_view arg)
{
    if (o.codeGiven)
        throw UsageError{"give one CODE only"};
    o.codeGiven = true;
    if (arg == "-")
        o.batch = true;
    else
        o.query = ArgumentQuery(o, arg, CodeQuery);
}

// Matches whole names only, with no abbreviations. The pointer leads into the static table, so it
// stays valid.
const Option* FindOption(std::string_view name)
{
    for (const Option& option : options)
        if (name == option.name || (!option.alias.empty() && name == option.alias))
            return &option;
    return nullptr;
}

} // namespace

// The one table behind parsing, the help text and the shell completions, so an entry added to it
// reaches all three. The span stays valid for the whole run.
std::span<const Option> OptionTable()
{
    return options;
}

// The option rows and most examples come from the table, but the synopsis and the closing
// paragraphs are written by hand and must be kept in step with it.
std::string Usage(const std::string& dataDir)
{
    std::string text =
        "Usage: pelvoro-lookup [--table PATH] [--head-order] [--strokes LO-HI] [--json] CODE\n"
        "       pelvoro-lookup [--cangjie 3|5] [--charset big5|hkscs|all] [--punctuation]\n"
        "                      [--details PATH] ... CODE\n"
        "       pelvoro-lookup [--cangjie 3|5] [--charset big5|hkscs|all] [--strokes LO-HI] "
        "--quick XY\n"
        "       pelvoro-lookup [--table PATH] [--details PATH] [--charset ...] [--json] "
        "--char TEXT\n"
        "       pelvoro-lookup --help | --version\n"
        "\n"
        "Looks up Cangjie codes in the code table, as the Pelvoro window does.\n"
        "\n";
    const auto row = [&text](std::string_view left, std::string_view help) {
        constexpr std::size_t width = 15;
        text += "  ";
        text += left;
        // --char TEXT has 11 characters and gets 4 blanks. --charset big5|hkscs|all has 24, more
        // than the width, and the unsigned subtraction would wrap to a huge count without the
        // test.
        text.append(left.size() < width ? width - left.size() : 0, ' ');
        text += "  ";
        text += help;
        text += '\n';
    };
    row("CODE", "1 to 5 code letters, a to y or A to Y (z only with --punctuation)");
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
    // The doubled backslashes print as \n, which the shell's printf then turns into line ends.
    text += "  printf 'ab\\nonf\\n' | pelvoro-lookup --json -\n";
    text += "\n"
            "Without --table, the table is SupportFile_CJ3.txt in the current folder";
    if (!dataDir.empty())
        text += ", else in " + dataDir;
    text += ".\n"
            "The details file (--details PATH) is characters.tsv beside the table";
    if (!dataDir.empty())
        text += ", else in " + dataDir;
    text += ".\n"
            "--char, --cangjie 5, --charset hkscs, --quick and * read it; without it, --char\n"
            "answers the table's codes alone and the others stop with exit status 1.\n"
            "--charset all and --punctuation read " +
            std::string(DefaultAllCharactersName) +
            " beside the details file\n"
            "instead, as --char does for a character the details file lacks; --char marks\n"
            "such a character with the set that lists it, (all) or (punctuation), and its\n"
            "code.\n"
            "Exit status: 0 answered, 1 the table could not be read whole or holds no entries,\n"
            "the details file could not be read whole (except for --char), or standard input\n"
            "could not be read, 2 bad arguments (or a bad line for -), 3 write error (the\n"
            "answer could not be written).\n";
    return text;
}

std::string VersionText()
{
    // The literals are joined at compile time, so PELVORO_VERSION must be defined as a quoted
    // string.
    return "pelvoro-lookup " PELVORO_VERSION "\n";
}

std::optional<std::string> InfoText(const Options& o, const std::string& dataDir)
{
    // The setters of --help and --version each yield to the other, so at most one flag is set and
    // the first one given is answered.
    if (o.help)
        return Usage(dataDir);
    if (o.version)
        return VersionText();
    return std::nullopt;
}

// Applies the arguments from left to right, then checks the combinations, which can be judged only
// when all are known. An error in a single argument throws during the first pass, even after
// --help.
Options ParseArgs(std::span<const std::string_view> args)
{
    Options o;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // After --, even --json is taken as a CODE. A lone - is one as well, and stands for
        // standard input.
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            SetCode(o, arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Only long options are split, at the first =, so a value may hold more of them:
        // --strokes=4-8 gives the name --strokes and the value 4-8. Without =, npos makes substr
        // return the whole argument.
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
        const std::string_view name = arg.substr(0, equals);
        const Option* option = FindOption(name);
        if (option == nullptr)
            throw UsageError{"unknown option '" + ShownQuote(name) + "'"};
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos)
            value = arg.substr(equals + 1);
        // Runs before the general check below so that its more helpful message wins. It only looks
        // at the next argument and does not consume it.
        if (option->name == "--version")
            RefuseOldVersionSpelling(value, i + 1 < args.size()
                                                ? std::optional<std::string_view>(args[i + 1])
                                                : std::nullopt);
        if (option->value.empty() && value)
            throw UsageError{std::string(name) + " takes no value"};
        if (!option->value.empty() && !value) {
            if (i + 1 >= args.size())
                throw UsageError{std::string(name) + " needs a value"};
            // The next argument is taken whatever it looks like, so --quick - works and --char
            // --json looks up the text --json.
            value = args[++i];
        }
        option->set(o, value.value_or(std::string_view()));
    }
    // Leaves before the checks below, which would otherwise refuse a lone --help for having no
    // CODE.
    if (o.help || o.version)
        return o;
    // Called only for the exception: the argument holds a z, so parsing it without z throws the
    // message that names a to y.
    if (o.withZArgument && !o.settings.WithZ())
        o.quickGiven ? QuickQuery(*o.withZArgument, false) : CodeQuery(*o.withZArgument, false);
    // The parser decides the kind of a CODE. One read from standard input has no query here and
    // keeps the kind Options began with.
    if (o.codeGiven && o.query)
        o.kind = o.query->Kind;
    // These checks use the given flags and not o.query, which is empty when the argument was -.
    if (o.chars && o.codeGiven)
        throw UsageError{"give either CODE or --char TEXT, not both"};
    if (o.quickGiven && o.codeGiven)
        throw UsageError{"give either CODE or --quick XY, not both"};
    if (o.quickGiven && o.chars)
        throw UsageError{"give either --char TEXT or --quick XY, not both"};
    if (o.chars && (o.settings.HeadOrder || o.strokesGiven))
        throw UsageError{"--head-order and --strokes do not apply to --char"};
    if (o.chars && o.modeGiven)
        throw UsageError{"--cangjie does not apply to --char"};
    if (o.quickGiven && o.settings.HeadOrder)
        throw UsageError{"--head-order does not apply to --quick: a quick code always begins "
                         "with the code's first letter"};
    if (!o.chars && !o.codeGiven && !o.quickGiven)
        throw UsageError{"no CODE given"};
    // Exactly one of CODE, --char and --quick was given. Unless o.batch is set, o.query is filled
    // for CODE and --quick, and RunLookup fills it for --char before using it.
    return o;
}

} // namespace pelvoro::cli

// SPDX-License-Identifier: MIT
#pragma once

#include "core/lookup/query.h"
#include "core/search/settings.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pelvoro::cli
{

// What the arguments ask for.
struct Options {
    std::string table;
    std::string details;
    SearchSettings settings;
    bool strokesGiven = false;
    bool modeGiven = false; // --cangjie given
    bool json = false;
    bool help = false;    // --help, unless --version came first
    bool version = false; // --version, unless --help came first
    bool batch = false;   // CODE, --char TEXT or --quick XY is "-": one query a line
    bool codeGiven = false;
    bool quickGiven = false;
    std::optional<std::string> chars; // the TEXT of --char
    // What is asked: the kind of every line of a batch; the CODE or XY of the arguments (the
    // TEXT of --char is parsed where it stays, as its query views it).
    QueryKind kind = QueryKind::Code;
    std::optional<Query> query;
    // The CODE or XY argument that holds z, refused unless --punctuation is given.
    std::optional<std::string> withZArgument;
};

struct UsageError {
    std::string message;
};

// How a shell completes the value of an option.
enum class ValueCompletion {
    None,  // no value, or free text
    Words, // one of the words of the value's name, which separates them by '|' ("3|5")
    Files, // a file name
};

// One command-line option. An option with a value name takes a value, as the next argument or
// after '='; set stores what it means in the options or throws a UsageError.
struct Option {
    std::string_view name;
    std::string_view alias; // a second name, or empty
    std::string_view value; // the value's name in the help text; empty: the option takes none
    std::string_view help;
    void (*set)(Options& o, std::string_view value);
    std::string_view example; // the arguments of one use, shown under Examples
    ValueCompletion completes = ValueCompletion::None;
};

// Every option, in the order the help text lists them: what the parser, the help text and the
// shell completions are made from.
std::span<const Option> OptionTable();

// The query that a CODE argument, or a line of a batch of CODEs, asks, with z a letter under
// withZ; throws a UsageError.
Query CodeQuery(std::string_view arg, bool withZ = false);
// The same for --quick XY.
Query QuickQuery(std::string_view arg, bool withZ = false);

// The options args give. Throws a UsageError for the first argument that is wrong, or for
// options that do not go together.
Options ParseArgs(std::span<const std::string_view> args);

// The help text. dataDir: the installed data folder, or empty.
std::string Usage(const std::string& dataDir);

// What --version prints: the program's name and version.
std::string VersionText();

// What --help or --version asks to be printed instead of an answer, or nothing.
std::optional<std::string> InfoText(const Options& o, const std::string& dataDir);

} // namespace pelvoro::cli

// SPDX-License-Identifier: MIT
#include "cli/completions.h"

#include "cli/options.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace pelvoro::cli
{
namespace
{

// The comment lines that open each script.
std::string Heading(std::string_view shell)
{
    return "# SPDX-License-Identifier: MIT\n# " + std::string(shell) +
           " completion for pelvoro-lookup, generated from its option table when it was built; "
           "do not edit.\n";
}

// The words of a value's name: "big5|hkscs" gives big5 and hkscs.
std::vector<std::string_view> ValueWords(std::string_view value)
{
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at <= value.size();) {
        const std::size_t bar = std::min(value.find('|', at), value.size());
        words.push_back(value.substr(at, bar - at));
        at = bar + 1;
    }
    return words;
}

std::string Joined(const std::vector<std::string_view>& words)
{
    std::string text;
    for (const std::string_view word : words) {
        if (!text.empty())
            text += ' ';
        text += word;
    }
    return text;
}

// text in single quotes for a POSIX shell (bash, zsh): a quote ends the quoting, is escaped and
// starts it again.
std::string ShellQuoted(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// text in single quotes for fish, which escapes a quote and a backslash inside them.
std::string FishQuoted(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

// text with the characters that end a part of an _arguments entry escaped by a backslash:
// brackets in an explanation, colons in a message.
std::string ZshEscaped(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '\\' || c == '[' || c == ']' || c == ':')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// A branch of a bash case over the options that take a value completed as completes: their
// names, then body. Empty when no option is completed so.
std::string BashCase(ValueCompletion completes, std::string_view body)
{
    std::string names;
    for (const Option& option : OptionTable()) {
        if (option.value.empty() || option.completes != completes)
            continue;
        if (!names.empty())
            names += " | ";
        names += option.name;
    }
    if (names.empty())
        return {};
    return "        " + names + ")\n" + std::string(body) +
           "            return\n"
           "            ;;\n";
}

} // namespace

std::string BashCompletion()
{
    std::string text = Heading("bash") + "\n"
                                         "_pelvoro_lookup()\n"
                                         "{\n"
                                         "    local cur prev words cword split\n"
                                         "    _init_completion -s || return\n"
                                         "\n"
                                         "    local i\n"
                                         "    for ((i = 1; i < cword; i++)); do\n"
                                         "        [[ ${words[i]} == -- ]] && return\n"
                                         "    done\n"
                                         "\n"
                                         "    case $prev in\n";
    for (const Option& option : OptionTable()) {
        if (option.completes == ValueCompletion::Words)
            text += "        " + std::string(option.name) + ")\n" +
                    "            COMPREPLY=($(compgen -W " +
                    ShellQuoted(Joined(ValueWords(option.value))) +
                    " -- \"$cur\"))\n"
                    "            return\n"
                    "            ;;\n";
    }
    text += BashCase(ValueCompletion::Files, "            _filedir\n") +
            BashCase(ValueCompletion::None, "") +
            "    esac\n"
            "    $split && return\n"
            "\n"
            "    if [[ $cur == -* ]]; then\n";
    std::vector<std::string_view> names;
    for (const Option& option : OptionTable()) {
        names.push_back(option.name);
        if (!option.alias.empty())
            names.push_back(option.alias);
    }
    names.push_back("--");
    text += "        COMPREPLY=($(compgen -W " + ShellQuoted(Joined(names)) +
            " -- \"$cur\"))\n"
            "    fi\n"
            "} &&\n"
            "    complete -F _pelvoro_lookup pelvoro-lookup\n";
    return text;
}

std::string ZshCompletion()
{
    std::vector<std::string> entries = {"-S :"};
    for (const Option& option : OptionTable()) {
        // --help and --version answer alone: nothing completes after them.
        const std::string excludes =
            option.name == "--help" || option.name == "--version" ? "(- *)" : "";
        // The explanation, then for a value its message and what completes it.
        std::string rest = option.value.empty() ? "[" : "=[";
        rest += ZshEscaped(option.help);
        rest += ']';
        if (!option.value.empty()) {
            rest += ':';
            rest += ZshEscaped(option.value);
            rest += ':';
            if (option.completes == ValueCompletion::Words) {
                rest += '(';
                rest += Joined(ValueWords(option.value));
                rest += ')';
            } else if (option.completes == ValueCompletion::Files) {
                rest += "_files";
            } else {
                rest += ' ';
            }
        }
        // An option with a second name is two entries, by the shell's brace expansion.
        entries.push_back(option.alias.empty()
                              ? ShellQuoted(excludes + std::string(option.name) + rest)
                              : ShellQuoted(excludes) + "{" + std::string(option.alias) + "," +
                                    std::string(option.name) + "}" + ShellQuoted(rest));
    }
    // No entry for CODE: a message for it would keep zsh from inserting an option's name.
    std::string text = "#compdef pelvoro-lookup\n" + Heading("zsh") + "\n_arguments";
    for (const std::string& entry : entries)
        text += (entry == entries.front() ? " " : " \\\n    ") + entry;
    return text + "\n";
}

std::string FishCompletion()
{
    std::string text = Heading("fish") + "\n"
                                         "# A CODE is letters, never a file name.\n"
                                         "complete -c pelvoro-lookup -f\n";
    for (const Option& option : OptionTable()) {
        std::string line = "complete -c pelvoro-lookup";
        for (const std::string_view name : {option.name, option.alias}) {
            if (name.starts_with("--"))
                line += " -l " + std::string(name.substr(2));
            else if (!name.empty())
                line += " -s " + std::string(name.substr(1));
        }
        if (!option.value.empty()) {
            if (option.completes == ValueCompletion::Files)
                line += " -r -F";
            else
                line += " -x";
            if (option.completes == ValueCompletion::Words)
                line += " -a " + FishQuoted(Joined(ValueWords(option.value)));
        }
        text += line + " -d " + FishQuoted(option.help) + "\n";
    }
    return text;
}

} // namespace pelvoro::cli

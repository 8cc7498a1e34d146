// SPDX-License-Identifier: MIT
#include "cli/answers.h"

#include "cli/charanswer.h"
#include "cli/json.h"

#include "core/base/codeletters.h"
#include "core/base/shown.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace pelvoro::cli
{
namespace
{

// A hit's code as the answers show it (ShownCode), for the codes of letters alone without a copy:
// an answer prints hundreds, in a process that takes a few milliseconds.
std::string_view CodeShown(const CodeText& code, std::string& shown)
{
    if (OnlyCodeLetters(code.View()))
        return code.View();
    shown = ShownCode(code);
    return shown;
}

// A hit's character as the text answers show it (ShownText). The code page and the details file
// give well-formed UTF-8, so only a control character, C0 or C1 (U+0080 to U+009F, led by the
// byte 0xC2), needs a replacement; a character without one of those bytes is written as it is.
void PrintCharacter(std::ostream& out, std::string_view utf8)
{
    const bool plain = std::none_of(utf8.begin(), utf8.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F || u == 0xC2;
    });
    if (plain)
        out << utf8;
    else
        out << ShownText(utf8);
}

// A hit's stroke count, or none where the data have no count (punctuation).
struct Strokes {
    std::int8_t Count;
    const char* None;
    friend std::ostream& operator<<(std::ostream& out, Strokes s)
    {
        return s.Count > 0 ? out << static_cast<int>(s.Count) : out << s.None;
    }
};

void PrintHitsJson(std::ostream& out, const HitList& hits)
{
    std::string shown;
    for (std::int32_t i = 0; i < hits.Size(); ++i) {
        const CodeHit hit = hits[i];
        out << (i > 0 ? "," : "") << "{\"char\":" << JsonString(hit.Character.View())
            << ",\"strokes\":" << Strokes{hit.Strokes, "null"}
            << ",\"code\":" << JsonString(CodeShown(hit.Code, shown)) << ",\"index\":" << hit.Index
            << "}";
    }
}

void PrintHitsText(std::ostream& out, const HitList& hits)
{
    std::string shown;
    for (std::int32_t i = 0; i < hits.Size(); ++i) {
        const CodeHit hit = hits[i];
        out << "  ";
        PrintCharacter(out, hit.Character.View());
        out << '\t' << Strokes{hit.Strokes, "-"} << '\t' << CodeShown(hit.Code, shown) << '\n';
    }
}

// The opening of a JSON answer, up to its first list's name.
void JsonHead(std::ostream& out, std::string_view input, const SearchSettings& s, bool headOrder)
{
    out << "{\"input\":" << JsonString(input);
    // Left out for quick codes, since ParseArgs refuses --head-order together with --quick.
    if (headOrder)
        out << ",\"head_order\":" << (s.HeadOrder ? "true" : "false");
    out << ",\"strokes\":[" << s.Lo << "," << s.Hi << "]";
}

void TextHead(std::ostream& out, std::string_view input, const SearchSettings& s)
{
    out << "Input " << input << ", head order " << (s.HeadOrder ? "on" : "off") << ", strokes "
        << s.Lo << "-" << s.Hi << "\n";
}

void AnswerCode(std::ostream& out, const CodeText& code, const SearchSettings& s,
                const CodeLists& lists, bool json)
{
    if (json) {
        JsonHead(out, code.View(), s, true);
        out << ",\"same\":[";
        PrintHitsJson(out, lists.Same);
        out << "],\"ordered\":[";
        PrintHitsJson(out, lists.Ordered);
        out << "],\"near\":[";
        PrintHitsJson(out, lists.Near);
        out << "]}\n";
        return;
    }
    TextHead(out, code.View(), s);
    out << "同碼字 same code: " << lists.Same.Size() << "\n";
    PrintHitsText(out, lists.Same);
    // The hint depends on the length of the code, not on the list being empty: a long enough code
    // with no hits shows a plain 0.
    out << "順碼字 ordered code: " << lists.Ordered.Size()
        << (code.Length() < OrderedMinLetters ? " (needs two letters)" : "") << "\n";
    PrintHitsText(out, lists.Ordered);
    out << "近碼字 near code: " << lists.Near.Size() << "\n";
    PrintHitsText(out, lists.Near);
}

void AnswerQuick(std::ostream& out, const CodeText& quick, const SearchSettings& s,
                 const HitList& hits, bool json)
{
    if (json) {
        JsonHead(out, quick.View(), s, false);
        out << ",\"quick\":[";
        PrintHitsJson(out, hits);
        out << "]}\n";
        return;
    }
    out << "Quick code " << quick.View() << ", strokes " << s.Lo << "-" << s.Hi << "\n";
    out << "速成 quick code: " << hits.Size() << "\n";
    PrintHitsText(out, hits);
}

void AnswerPattern(std::ostream& out, const std::string& pattern, const SearchSettings& s,
                   const HitList& hits, bool json)
{
    if (json) {
        JsonHead(out, pattern, s, true);
        out << ",\"match\":[";
        PrintHitsJson(out, hits);
        out << "]}\n";
        return;
    }
    TextHead(out, pattern, s);
    out << "萬用 wildcard match: " << hits.Size() << "\n";
    PrintHitsText(out, hits);
}

} // namespace

void PrintAnswer(std::ostream& out, Lookup& lookup, const Options& o, const Query& q)
{
    const SearchSettings& s = o.settings;
    const pelvoro::Answer answer = lookup.Ask(q, s);
    switch (answer.Kind) {
    case QueryKind::Code:
        AnswerCode(out, q.Code, s, answer.Lists, o.json);
        break;
    case QueryKind::Pattern:
        AnswerPattern(out, q.Pattern, s, answer.Hits, o.json);
        break;
    case QueryKind::Quick:
        AnswerQuick(out, q.Code, s, answer.Hits, o.json);
        break;
    case QueryKind::Chars:
        AnswerChars(out, answer.Chars, o.json);
        break;
    }
}

void PrintLoadError(std::ostream& err, const std::string& path, const LoadError& e)
{
    err << "pelvoro-lookup: " << ShownPath(path) << ":";
    if (e.Line() > 0)
        err << e.Line() << ":";
    err << " " << ShownText(e.what());
}

} // namespace pelvoro::cli

// SPDX-License-Identifier: MIT
#include "cli/charanswer.h"

#include "cli/json.h"
#include "core/base/codeletters.h"
#include "core/base/radicals.h"
#include "core/base/shown.h"
#include "core/lookup/charsummary.h"
#include "core/table/charindex.h"
#include "core/table/codepage.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pelvoro::cli
{
namespace
{

// Prints what is known of each character, as two tab-separated lines or as an object in a JSON
// array. AnswerChars asks SummariseChar for one CharSummary a character and passes it to the
// printers, which only format it. The table entries are printed from table.Raw by index, while
// codes, readings and meaning come from the summary and its Details pointer. That pointer may be
// null, so each use of it is guarded.
std::string HexCode(std::uint32_t value, int digits)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    // Takes the highest digit first: for 0xA440 and 4 digits the shifts are 12, 8, 4 and 0, giving
    // A, 4, 4, 0. Bits above the asked number of digits are dropped.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        text += hex[(value >> shift) & 15];
    return text;
}

// U+ and the code point in at least four upper-case hexadecimal digits, as Unihan writes it.
std::string UnicodeName(char32_t c)
{
    int digits = 4;
    // Adds a digit while bits remain above those covered: 0x5009 stays at 4 digits, 0x20000 needs
    // 5 and 0x100000 needs 6.
    while (digits < 6 && (c >> (4 * digits)) != 0)
        ++digits;
    return "U+" + HexCode(c, digits);
}

// Writes the brackets and commas, while print writes one item and no separator. An empty list
// gives [].
template <typename Item, typename Print>
void JsonList(std::ostream& out, const Item& items, Print print)
{
    out << "[";
    bool first = true;
    for (const auto& item : items) {
        out << (first ? "" : ",");
        print(item);
        first = false;
    }
    out << "]";
}

// The fields that follow "char" and "entries" in a character's object.
void PrintSummaryJson(std::ostream& out, const CharSummary& s)
{
    const CharDetails* d = s.Details;
    const auto code = [&out](const CodeText& c) { out << JsonString(ShownCode(c)); };
    const auto text = [&out](std::string_view t) { out << JsonString(WellFormedText(t)); };
    const auto stringOrNull = [&out](std::string_view t) {
        if (t.empty())
            out << "null";
        else
            out << JsonString(WellFormedText(t));
    };
    out << ",\"unicode\":\"" << UnicodeName(s.CodePoint) << "\",\"big5\":";
    if (s.Big5)
        out << "\"" << HexCode(*s.Big5, 4) << "\"";
    else
        out << "null";
    out << ",\"hkscs\":" << (d != nullptr && d->Hkscs ? "true" : "false")
        << ",\"in_table\":" << (s.InTable() ? "true" : "false") << ",\"strokes\":";
    if (s.Strokes > 0)
        out << static_cast<int>(s.Strokes);
    else
        out << "null";
    out << ",\"cangjie3\":";
    JsonList(out, s.Cangjie3, code);
    out << ",\"cangjie5\":";
    JsonList(out, d != nullptr ? d->Cangjie5 : std::span<const CodeText>(), code);
    const std::string first = s.Cangjie3.empty() ? std::string() : ShownCode(s.Cangjie3.front());
    out << ",\"radicals\":";
    stringOrNull(CodeRadicals(first));
    out << ",\"quick\":";
    stringOrNull(QuickCode(first).View());
    out << ",\"jyutping\":";
    JsonList(out, SplitList(d != nullptr ? d->Jyutping : std::string_view()), text);
    out << ",\"mandarin\":";
    JsonList(out, SplitList(d != nullptr ? d->Mandarin : std::string_view()), text);
    out << ",\"definition\":";
    stringOrNull(d != nullptr ? d->Definition : std::string_view());
}

// The second line of a known character: every code with its radicals, the quick code, the
// Cangjie 5 codes, the code point and Big5 code, the readings and the meaning.
void PrintSummaryLine(std::ostream& out, const CharSummary& s)
{
    const CharDetails* d = s.Details;
    const char* separator = "\t";
    const auto piece = [&]() -> std::ostream& {
        out << separator;
        separator = " \xC2\xB7 "; // a middle dot between blanks
        return out;
    };
    if (!s.Cangjie3.empty()) {
        piece();
        bool firstCode = true;
        for (const CodeText& code : s.Cangjie3) {
            const std::string radicals = CodeRadicals(code.View());
            out << (firstCode ? "" : ", ") << ShownCode(code) << (radicals.empty() ? "" : " ")
                << radicals;
            firstCode = false;
        }
        const CodeText quick = QuickCode(s.Cangjie3.front().View());
        if (!quick.Empty())
            piece() << "quick " << ShownCode(quick) << " " << CodeRadicals(quick.View());
    }
    if (d != nullptr && !d->Cangjie5.empty()) {
        piece() << "Cangjie 5";
        for (const CodeText& code : d->Cangjie5)
            out << " " << ShownCode(code);
        if (s.Cangjie5Differs)
            out << " (differs)";
    }
    piece() << UnicodeName(s.CodePoint);
    if (s.Big5)
        out << " Big5 " << HexCode(*s.Big5, 4);
    else
        out << " no Big5";
    if (d != nullptr && !d->Jyutping.empty())
        piece() << "Jyutping " << ShownText(d->Jyutping);
    if (d != nullptr && !d->Mandarin.empty())
        piece() << "Mandarin " << ShownText(d->Mandarin);
    if (d != nullptr && !d->Definition.empty())
        piece() << ShownText(d->Definition);
    out << "\n";
}

// The first line keeps its fields for scripts: the character, then code, strokes and #index of
// each table entry; a character only the details file knows has its first code, its strokes
// and the mark that the table lacks it.
// The set a character outside the asked set is listed in, as the marks and JSON name it.
std::string_view SetName(const OtherSet& other)
{
    return other.Punctuation ? "punctuation" : "all";
}

void PrintSummaryFirstLine(std::ostream& out, const TCodeTable& table, const CharSummary& s,
                           std::string_view bytes, const std::optional<OtherSet>& listedIn)
{
    out << ShownText(bytes);
    for (const std::int32_t i : s.Entries) {
        const TCodeEntry& e = table.Raw[i];
        out << '\t' << ShownCode(e.Code) << '\t' << static_cast<int>(e.Strokes) << '\t' << '#' << i;
    }
    if (!s.InTable() && s.Details != nullptr) {
        out << '\t' << (s.Cangjie3.empty() ? std::string("-") : ShownCode(s.Cangjie3.front()))
            << '\t';
        if (s.Strokes > 0)
            out << static_cast<int>(s.Strokes);
        else
            out << '-';
    }
    if (!s.InTable())
        out << "\tnot in the table" << (s.Details != nullptr && s.Details->Hkscs ? " (HKSCS)" : "");
    if (listedIn)
        out << " (" << SetName(*listedIn) << ")";
    out << '\n';
}

} // namespace

void AnswerChars(std::ostream& out, const CharAnswers& chars, bool json)
{
    if (json)
        out << "[";
    bool firstChar = true;
    const TCodeTable& table = chars.Table();
    for (std::size_t i = 0; i < chars.Size(); ++i) {
        const CharAnswer ch = chars[i];
        const CharSummary& s = ch.Summary;
        if (!json) {
            PrintSummaryFirstLine(out, table, s, ch.Bytes, ch.ListedIn);
            // A character outside the asked set has its code and set alone, as a hint.
            if (s.Known() && !ch.ListedIn)
                PrintSummaryLine(out, s);
            continue;
        }
        out << (firstChar ? "" : ",") << "{\"char\":" << JsonString(ch.Bytes) << ",\"entries\":";
        firstChar = false;
        JsonList(out, s.Entries, [&](std::int32_t i) {
            const TCodeEntry& e = table.Raw[i];
            out << "{\"code\":" << JsonString(ShownCode(e.Code))
                << ",\"strokes\":" << static_cast<int>(e.Strokes) << ",\"index\":" << i << "}";
        });
        PrintSummaryJson(out, s);
        if (ch.ListedIn)
            out << ",\"listed_in\":\"" << SetName(*ch.ListedIn) << "\"";
        out << "}";
    }
    if (json)
        out << "]\n";
}

} // namespace pelvoro::cli

// SPDX-License-Identifier: MIT
#include "core/practice/progressfile.h"

#include "core/base/codeletters.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <tuple>

namespace pelvoro
{
namespace
{

// Turns practice progress into text and back, and merges two states into one. The text has a
// version line, then one prompt count and a line for each character and round, its fields parted
// by single blanks. ParseProgress hands each line to a reader that returns false on damage, and
// throws with the line's number. FormatProgress and ProgressWriter write the same layout, the
// latter reusing the text of unchanged rounds. Rounds stay ordered by Started, then Id; PutRound
// and MergeProgress depend on that order.
constexpr std::string_view DeckNames[] = {"grade1", "grade2", "grade3", "grade4", "grade5",
                                          "grade6", "common", "rest",   "text",   "review"};

// The blank-separated fields of one line; a line with more than Max fields, or with an empty
// field (two blanks, a blank at either end), gives none.
template <std::size_t Max> struct Fields {
    std::array<std::string_view, Max> items;
    std::size_t count = 0;

    // A count of 0 means the line was refused. With Max 2, "prompts 12" gives two fields, while a
    // second blank between them or a third field gives none.
    explicit Fields(std::string_view line)
    {
        while (true) {
            const std::size_t blank = line.find(' ');
            const std::string_view item = line.substr(0, blank);
            // Checked before storing, so that a field too many is not written past the array.
            if (item.empty() || count == Max) {
                count = 0;
                return;
            }
            items[count++] = item;
            if (blank == std::string_view::npos)
                return;
            line.remove_prefix(blank + 1);
        }
    }
};

// Reads a number that fills the whole of text. Signs are refused because from_chars would take a
// minus for a signed type, and no field of the file may be negative.
template <typename Int> bool ReadNumber(std::string_view text, Int& value, int base = 10)
{
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars stops at the first character it cannot use, so "12x" is caught only by comparing
    // end; a number too large for Int comes back as an error.
    return error == std::errc{} && end == text.data() + text.size();
}

bool ReadCodePoint(std::string_view text, char32_t& value)
{
    std::uint32_t v = 0;
    // Four to six hex digits after the prefix, within Unicode and outside the surrogates. value is
    // written only once all of this holds.
    if (text.size() < 6 || text.size() > 8 || text.substr(0, 2) != "U+" ||
        !ReadNumber(text.substr(2), v, 16) || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return false;
    value = v;
    return true;
}

bool ReadConfusions(std::string_view text, std::vector<Confusion>& out)
{
    // A lone dash stands for no confusions, since Fields would refuse an empty field.
    if (text == "-")
        return true;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        Confusion c;
        // One item is the expected letter, the typed letter, a colon and a count above zero:
        // "AB:3" is B typed three times for A. A letter confused with itself is refused.
        if (item.size() < 4 || !IsCodeLetter(item[0]) || !IsCodeLetter(item[1]) ||
            item[0] == item[1] || item[2] != ':' || !ReadNumber(item.substr(3), c.Count) ||
            c.Count == 0)
            return false;
        c.Expected = item[0];
        c.Typed = item[1];
        out.push_back(c);
        if (comma == std::string_view::npos)
            return true;
        text.remove_prefix(comma + 1);
        // The text ended in a comma with no item after it.
        if (text.empty())
            return false;
    }
    return true;
}

bool ReadChar(std::string_view line, CharProgress& c)
{
    const Fields<8> f(line);
    // Item 0 is the line's kind, which ParseProgress has already matched. The chain stops at the
    // first bad field and leaves c partly filled, so c may be used only on true.
    return f.count == 8 && ReadCodePoint(f.items[1], c.CodePoint) &&
           ReadNumber(f.items[2], c.Box) && ReadNumber(f.items[3], c.Due) &&
           ReadNumber(f.items[4], c.Right) && ReadNumber(f.items[5], c.Missed) &&
           ReadNumber(f.items[6], c.Hinted) && ReadNumber(f.items[7], c.Updated);
}

bool ReadRound(std::string_view line, RoundRecord& r)
{
    const Fields<11> f(line);
    if (f.count != 11)
        return false;
    r.Id = std::string(f.items[1]);
    const std::string_view version = f.items[7];
    const std::string_view set = f.items[8];
    const std::string_view deck = f.items[9];
    // The words accepted here and below are those AppendRound writes; a new version or set has to
    // be added in both places.
    if (version != "3" && version != "5")
        return false;
    if (set != "big5" && set != "hkscs")
        return false;
    if (std::find(std::begin(DeckNames), std::end(DeckNames), deck) == std::end(DeckNames))
        return false;
    r.Version = version == "5" ? CodeVersion::Cangjie5 : CodeVersion::Cangjie3;
    r.Set = set == "hkscs" ? CharacterSet::Hkscs : CharacterSet::Big5;
    r.Deck = std::string(deck);
    return ReadNumber(f.items[2], r.Started) && ReadNumber(f.items[3], r.DurationMs) &&
           ReadNumber(f.items[4], r.Answers) && ReadNumber(f.items[5], r.Right) &&
           ReadNumber(f.items[6], r.Hinted) && r.Right + r.Hinted <= r.Answers &&
           ReadConfusions(f.items[10], r.Confusions);
}

bool RoundBefore(const RoundRecord& a, const RoundRecord& b)
{
    // The Id settles rounds begun in the same millisecond, so that two lists holding them agree on
    // their order.
    return std::tie(a.Started, a.Id) < std::tie(b.Started, b.Id);
}

template <typename Int> void Append(std::string& out, Int value)
{
    // A 64-bit number takes at most 20 characters, sign included.
    std::array<char, 24> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out.append(digits.data(), end);
}

void AppendCodePoint(std::string& out, char32_t c)
{
    std::array<char, 8> digits;
    const auto end =
        std::to_chars(digits.data(), digits.data() + digits.size(), std::uint32_t{c}, 16).ptr;
    out += "U+";
    // Pads to the four digits ReadCodePoint asks for at least: 41 becomes U+0041, while 1F600 is
    // left as it is.
    out.append(4 - std::min<std::ptrdiff_t>(4, end - digits.data()), '0');
    // to_chars writes hex letters in lower case; they are raised here.
    for (const char* p = digits.data(); p != end; ++p)
        out += static_cast<char>(*p >= 'a' ? *p - 'a' + 'A' : *p);
}

void AppendRound(std::string& out, const RoundRecord& r)
{
    out += "round ";
    out += r.Id;
    // In the order ReadRound takes items 2 to 6. All are widened to one type because the list
    // needs it.
    for (const std::int64_t n : {r.Started, r.DurationMs, std::int64_t{r.Answers},
                                 std::int64_t{r.Right}, std::int64_t{r.Hinted}}) {
        out += ' ';
        Append(out, n);
    }
    out += r.Version == CodeVersion::Cangjie5 ? " 5 " : " 3 ";
    out += r.Set == CharacterSet::Hkscs ? "hkscs " : "big5 ";
    out += r.Deck;
    out += ' ';
    if (r.Confusions.empty())
        out += '-';
    for (std::size_t k = 0; k < r.Confusions.size(); ++k) {
        if (k > 0)
            out += ',';
        out += r.Confusions[k].Expected;
        out += r.Confusions[k].Typed;
        out += ':';
        Append(out, r.Confusions[k].Count);
    }
    out += '\n';
}

std::int64_t AnswersOf(const CharProgress& c)
{
    // The first count is widened, which makes the whole sum 64 bits wide.
    return std::int64_t{c.Right} + c.Missed + c.Hinted;
}

} // namespace

ProgressState ParseProgress(std::string_view text)
{
    ProgressState state;
    std::int32_t lineNo = 0;
    bool sawPrompts = false;
    if (text.empty() || text.back() != '\n')
        throw ProgressError("the file is cut off inside its last line",
                            static_cast<std::int32_t>(std::count(text.begin(), text.end(), '\n')) +
                                1);
    while (!text.empty()) {
        // Always found: the text is known to end in a newline, and whole lines are removed.
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        ++lineNo;
        const auto fail = [lineNo](const char* what) { throw ProgressError(what, lineNo); };
        if (lineNo == 1) {
            const Fields<2> f(line);
            int version = 0;
            if (f.count != 2 || f.items[0] != ProgressMagic)
                fail("not a practice progress file");
            // Any other version is refused, newer or older, rather than read by this layout.
            if (!ReadNumber(f.items[1], version) || version != ProgressVersion)
                fail("a version of the progress file this program does not read");
            continue;
        }
        const std::string_view kind = line.substr(0, line.find(' '));
        // A second prompt count does not match here and ends up refused as a line of no known
        // kind.
        if (kind == "prompts" && !sawPrompts) {
            const Fields<2> f(line);
            if (f.count != 2 || !ReadNumber(f.items[1], state.Prompts))
                fail("a damaged prompt count");
            sawPrompts = true;
        } else if (kind == "char") {
            CharProgress c;
            if (!ReadChar(line, c))
                fail("a damaged character line");
            // emplace leaves an entry already there as it is, so a repeated character is noticed
            // instead of replacing the first.
            if (!state.Chars.emplace(c.CodePoint, c).second)
                fail("a character twice");
        } else if (kind == "round") {
            RoundRecord r;
            if (!ReadRound(line, r))
                fail("a damaged round line");
            state.Rounds.push_back(std::move(r));
        } else {
            fail("a line of no known kind");
        }
    }
    if (!sawPrompts)
        throw ProgressError("no prompt count", lineNo);
    // The text may hold rounds in any order, but the state must have them sorted for PutRound's
    // search and MergeProgress's single pass.
    if (!std::is_sorted(state.Rounds.begin(), state.Rounds.end(), RoundBefore))
        std::stable_sort(state.Rounds.begin(), state.Rounds.end(), RoundBefore);
    return state;
}

namespace
{

// The version line, the prompt count and the characters.
std::string FormatHead(const ProgressState& state, std::size_t reserve)
{
    std::string out;
    // Only an estimate to spare reallocations; longer lines still fit, as the string grows.
    out.reserve(64 + state.Chars.size() * 40 + reserve);
    out += ProgressMagic;
    out += ' ';
    Append(out, ProgressVersion);
    out += "\nprompts ";
    Append(out, state.Prompts);
    out += '\n';
    std::vector<const CharProgress*> chars;
    chars.reserve(state.Chars.size());
    for (const auto& entry : state.Chars)
        chars.push_back(&entry.second);
    // Sorted by code point so that the text does not depend on the order in which Chars is walked.
    // Pointers are sorted to avoid copying the entries.
    std::sort(chars.begin(), chars.end(), [](const CharProgress* a, const CharProgress* b) {
        return a->CodePoint < b->CodePoint;
    });
    for (const CharProgress* c : chars) {
        out += "char ";
        AppendCodePoint(out, c->CodePoint);
        for (const std::int64_t n :
             {std::int64_t{c->Box}, c->Due, std::int64_t{c->Right}, std::int64_t{c->Missed},
              std::int64_t{c->Hinted}, c->Updated}) {
            out += ' ';
            Append(out, n);
        }
        out += '\n';
    }
    return out;
}

} // namespace

std::string FormatProgress(const ProgressState& state)
{
    std::string out = FormatHead(state, state.Rounds.size() * 80);
    for (const RoundRecord& r : state.Rounds)
        AppendRound(out, r);
    return out;
}

// Gives the same text as FormatProgress, but formats only the rounds from the first one that
// differs from the last call. rounds_ holds the rounds written then, text_ their lines, and ends_
// where each line ends in text_; the three must change together. If the third of three rounds
// changed, two are kept, text_ is cut at the second's end and one line is added.
std::string ProgressWriter::Format(const ProgressState& state)
{
    std::size_t same = 0;
    while (same < rounds_.size() && same < state.Rounds.size() &&
           rounds_[same] == state.Rounds[same])
        ++same;
    rounds_.resize(same);
    ends_.resize(same);
    // ends_ has been cut first, so its last entry is the end of the last round kept; back() must
    // not be called when none is.
    text_.resize(same == 0 ? 0 : ends_.back());
    for (std::size_t k = same; k < state.Rounds.size(); ++k) {
        AppendRound(text_, state.Rounds[k]);
        rounds_.push_back(state.Rounds[k]);
        ends_.push_back(text_.size());
    }
    std::string out = FormatHead(state, text_.size());
    out += text_;
    return out;
}

// Replaces the round with this Id, or adds it where it belongs. Replacing happens in place, so the
// list stays in order only if a round's Started does not change between calls.
void PutRound(ProgressState& state, const RoundRecord& round)
{
    // The round being practised is nearly always the last.
    for (auto it = state.Rounds.rbegin(); it != state.Rounds.rend(); ++it)
        if (it->Id == round.Id) {
            *it = round;
            return;
        }
    // The binary search needs the list sorted, and inserting at its result keeps it so.
    state.Rounds.insert(
        std::upper_bound(state.Rounds.begin(), state.Rounds.end(), round, RoundBefore), round);
}

// Takes a character from one side whole, by the later Updated, then by the greater number of
// answers, and from a if both are equal. Counts are not added up, because answers that both sides
// already hold would count twice.
ProgressState MergeProgress(const ProgressState& a, const ProgressState& b)
{
    ProgressState merged;
    merged.Prompts = std::max(a.Prompts, b.Prompts);
    merged.Chars = a.Chars;
    for (const auto& [codePoint, theirs] : b.Chars) {
        // Adds the character only if a lacks it; otherwise it points at a's entry, which the test
        // below may replace.
        const auto [it, added] = merged.Chars.emplace(codePoint, theirs);
        const CharProgress& mine = it->second;
        if (!added && (theirs.Updated > mine.Updated ||
                       (theirs.Updated == mine.Updated && AnswersOf(theirs) > AnswersOf(mine))))
            it->second = theirs;
    }
    // Both lists are in order: one pass, keeping one of each Id.
    merged.Rounds.reserve(std::max(a.Rounds.size(), b.Rounds.size()));
    auto ia = a.Rounds.begin();
    auto ib = b.Rounds.begin();
    while (ia != a.Rounds.end() || ib != b.Rounds.end()) {
        // The end of each list is tested before its iterator is read.
        if (ib == b.Rounds.end() || (ia != a.Rounds.end() && RoundBefore(*ia, *ib))) {
            merged.Rounds.push_back(*ia++);
        } else if (ia == a.Rounds.end() || RoundBefore(*ib, *ia)) {
            merged.Rounds.push_back(*ib++);
        } else {
            // Neither comes before the other, so Started and Id are equal: the same round on both
            // sides. The copy with more answers is kept, and both lists move on so that it appears
            // once.
            merged.Rounds.push_back(ib->Answers > ia->Answers ? *ib : *ia);
            ++ia;
            ++ib;
        }
    }
    return merged;
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#include "core/practice/practicedeck.h"

#include "core/base/utf8.h"
#include "core/practice/progressfile.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace pelvoro
{

// Picks the characters to practise from the details table. PracticeLevels, TextDeck and ReviewDeck
// all filter with Practisable, which joins InSet and CodesOf, so a character in a deck has at
// least one code in the version asked for. The decks differ in order: the table's within a level,
// the text's, or the most often missed first. CodesOf returns a view, so record must outlive it.
std::span<const CodeText> CodesOf(const CharDetails& record, CodeVersion version)
{
    return version == CodeVersion::Cangjie5 ? record.Cangjie5 : record.Cangjie3;
}

bool InSet(const CharDetails& record, CharacterSet set)
{
    // Big5 is the only set that leaves an Hkscs record out.
    return !record.Hkscs || set != CharacterSet::Big5;
}

namespace
{

bool Practisable(const CharDetails& record, CodeVersion version, CharacterSet set)
{
    return InSet(record, set) && !CodesOf(record, version).empty();
}

} // namespace

std::vector<PracticeLevel> PracticeLevels(const DetailsTable& details, CodeVersion version,
                                          CharacterSet set)
{
    // Grades 1 to 6 at 0 to 5, then common, then the rest.
    std::array<PracticeLevel, 8> levels;
    for (int g = 0; g < 6; ++g)
        levels[static_cast<std::size_t>(g)] = {LevelKind::Grade, g + 1, {}};
    levels[6].Kind = LevelKind::Common;
    levels[7].Kind = LevelKind::Rest;
    for (const CharDetails& record : details.Records()) {
        if (!Practisable(record, version, set))
            continue;
        // A grade goes before the Big5 test: Grade 3 gives place 2 whatever the Big5 code, and a
        // record with neither stays at 7.
        std::size_t at = 7;
        if (record.Grade >= 1 && record.Grade <= 6)
            at = static_cast<std::size_t>(record.Grade - 1);
        else if (record.Big5 && *record.Big5 <= LastCommonBig5)
            at = 6;
        levels[at].Chars.push_back(record.CodePoint);
    }
    std::vector<PracticeLevel> kept;
    for (PracticeLevel& level : levels)
        if (!level.Chars.empty())
            kept.push_back(std::move(level));
    return kept;
}

CharacterSet PracticeSet(CharacterSet set)
{
    return set == CharacterSet::All ? CharacterSet::Hkscs : set;
}

std::vector<char32_t> TextDeck(std::string_view text, const DetailsTable& details,
                               CodeVersion version, CharacterSet set)
{
    std::vector<char32_t> deck;
    std::unordered_set<char32_t> seen;
    while (const std::optional<char32_t> c = TakeWellFormedChar(text)) {
        const CharDetails* record = details.Find(*c);
        // insert comes last and reports false for a character already seen, so a repeat is
        // dropped.
        if (record && Practisable(*record, version, set) && seen.insert(*c).second)
            deck.push_back(*c);
    }
    return deck;
}

std::vector<char32_t> ReviewDeck(const LeitnerState& leitner, const DetailsTable& details,
                                 CodeVersion version, CharacterSet set, std::size_t count)
{
    std::vector<const CharProgress*> missed;
    for (const auto& [codePoint, state] : leitner.Chars) {
        const CharDetails* record = details.Find(codePoint);
        // Widened before adding, since two counters near their int limit would overflow the sum.
        if (std::int64_t{state.Missed} + state.Hinted > 0 && record &&
            Practisable(*record, version, set))
            missed.push_back(&state);
    }
    // The code point settles what is left equal, so the deck does not depend on the order of
    // leitner.Chars.
    std::sort(missed.begin(), missed.end(), [](const CharProgress* a, const CharProgress* b) {
        // Misses and hints weigh the same: 2 missed and 3 hinted come before 4 missed.
        const std::int64_t ma = std::int64_t{a->Missed} + a->Hinted;
        const std::int64_t mb = std::int64_t{b->Missed} + b->Hinted;
        if (ma != mb)
            return ma > mb;
        if (a->Updated != b->Updated)
            return a->Updated > b->Updated;
        return a->CodePoint < b->CodePoint;
    });
    std::vector<char32_t> deck;
    for (std::size_t k = 0; k < missed.size() && k < count; ++k)
        deck.push_back(missed[k]->CodePoint);
    return deck;
}

} // namespace pelvoro

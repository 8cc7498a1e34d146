// SPDX-License-Identifier: MIT
#include "core/lookup/charsummary.h"

#include <algorithm>

namespace pelvoro
{

// Only the front of typed is looked up, so its order matters while the order of other does not:
// typed {AB, CD} against other {CD} gives true, although CD is shared. An empty side gives false,
// which also keeps front() off an empty span.
bool CodesDiffer(std::span<const CodeText> typed, std::span<const CodeText> other)
{
    if (typed.empty() || other.empty())
        return false;
    return std::find(other.begin(), other.end(), typed.front()) == other.end();
}

bool Cangjie5Differs(std::span<const CodeText> cangjie3, std::span<const CodeText> cangjie5)
{
    return CodesDiffer(cangjie3, cangjie5);
}

std::span<const CodeText> VersionCodes(const CharSummary& s, CodeVersion version)
{
    if (version == CodeVersion::Cangjie3)
        return s.Cangjie3;
    return s.Details != nullptr ? s.Details->Cangjie5 : std::span<const CodeText>();
}

namespace
{

void AddCode(CharSummary& s, const CodeText& code)
{
    // A repeated code keeps its first place, so codes added earlier stay ahead of later ones.
    if (std::find(s.Cangjie3.begin(), s.Cangjie3.end(), code) == s.Cangjie3.end())
        s.Cangjie3.push_back(code);
}

// What s takes from its record, after the table's codes.
void AddDetails(CharSummary& s)
{
    for (const CodeText& code : s.Details->Cangjie3)
        AddCode(s, code);
    s.Big5 = s.Details->Big5;
    s.Strokes = s.Details->Strokes;
    // Compared only after the merge above, so that the front code is the table's where the table
    // has one, else the record's first.
    s.Cangjie5Differs = Cangjie5Differs(s.Cangjie3, s.Details->Cangjie5);
}

} // namespace

CharSummary SummariseRecord(const CharDetails& d)
{
    CharSummary s;
    s.CodePoint = d.CodePoint;
    s.Details = &d;
    AddDetails(s);
    return s;
}

CharSummary SummariseChar(const TCodeTable& table, const CharIndex& index,
                          const DetailsTable* details, char32_t c)
{
    CharSummary s;
    s.CodePoint = c;
    s.Entries = index.Lookup(c);
    s.Details = details != nullptr ? details->Find(c) : nullptr;

    // The table's codes go in before AddDetails, which both appends to them and compares their
    // front.
    for (const std::int32_t i : s.Entries)
        AddCode(s, table.Raw[i].Code);
    if (s.Details != nullptr)
        AddDetails(s);
    // The table's own bytes and strokes win for its characters: the window shows those.
    if (s.InTable()) {
        const TCodeEntry& first = table.Raw[s.Entries.front()];
        // Joins the two bytes high byte first: 0xA4 and 0x40 give 0xA440. The casts to unsigned
        // char stop a negative char from spreading sign bits over the result. At any other length
        // the record's Big5 stays.
        if (first.Character.Length() == 2)
            s.Big5 =
                static_cast<std::uint16_t>(static_cast<unsigned char>(first.Character.At(1)) << 8 |
                                           static_cast<unsigned char>(first.Character.At(2)));
        s.Strokes = first.Strokes;
    }
    return s;
}

} // namespace pelvoro

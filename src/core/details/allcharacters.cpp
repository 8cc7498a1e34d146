// SPDX-License-Identifier: MIT
#include "core/details/allcharacters.h"

#include "core/base/codeletters.h"
#include "core/base/shown.h"
#include "core/base/utf8.h"
#include "core/details/detailsfields.h"
#include "core/details/detailsrecords.h"
#include "core/files/loaderror.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

namespace pelvoro
{
namespace
{

// Reads a tab-separated file of characters into records, and answers lookups by code point and
// lists by set and code version. An object works in one of two modes: a parsed one checks each
// line up front and fills codes_, records_ and byCodePoint_, while a prepared one keeps the bytes
// and the build's tables and parses a line when Find first asks for it. Whether prepared_ is set
// picks the mode in Find, List and ForEachChar. Both modes parse through ParseAllCharactersLine,
// whose records point into the text and codes they came from, so that storage must stay put while
// a record is used.
constexpr std::size_t AllColumnCount = DetailsColumnCount + 3;
// The largest stroke count the file's rules allow.
constexpr std::int32_t MaxAllStrokes = 99;

// The flags' names, by bit, in the order a list of them must keep.
constexpr std::array<std::string_view, 9> FlagNames = {"big5",     "hkscs",    "punctuation",
                                                       "chinese",  "zhuyin",   "kanji",
                                                       "katakana", "hiragana", "symbols"};

[[noreturn]] void ThrowBad(std::string_view text, const char* what, std::int32_t line)
{
    throw LoadError(LoadErrorKind::BadLine,
                    "'" + ShownQuote(text) + "' is not a valid " + std::string(what), line);
}

// A blank-separated list of at least one flag name, each once, in FlagNames' order.
bool ParseFlags(std::string_view text, std::uint16_t& flags)
{
    flags = 0;
    std::size_t next = 0; // the first name the list may still hold
    // The bound is <= so that an empty text or a trailing blank yields an empty name, which
    // matches no flag and fails the list. For "big5 chinese" the first round sets bit 0 and the
    // second, from 5, sets bit 3, leaving flags at 9; at is then 13, past the size of 12.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t blank = std::min(text.find(' ', at), text.size());
        const std::string_view name = text.substr(at, blank - at);
        // Searching only from next on makes a repeated or out-of-order name fail like an unknown
        // one.
        const auto found =
            std::find(FlagNames.begin() + static_cast<std::ptrdiff_t>(next), FlagNames.end(), name);
        if (found == FlagNames.end())
            return false;
        next = static_cast<std::size_t>(found - FlagNames.begin());
        flags |= static_cast<std::uint16_t>(1u << next);
        ++next;
        at = blank + 1;
    }
    return flags != 0;
}

// A block's short name: letters, digits and underscores.
bool IsBlockName(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

// Empty, or "U+" and four upper-case hexadecimal digits naming a printable ASCII key that is
// not a letter.
bool ParseShortCode(std::string_view text, char32_t& key)
{
    key = 0;
    if (text.empty())
        return true;
    // Exactly four digits keep value within 0xFFFF, so the sum below cannot overflow.
    if (text.size() != 6 || !text.starts_with("U+"))
        return false;
    unsigned value = 0;
    for (const char c : text.substr(2)) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit && !(c >= 'A' && c <= 'F'))
            return false;
        // "U+002C" gives 0, 0, 2, then 2 * 16 + 12 = 44, the comma.
        value = value * 16 + static_cast<unsigned>(digit ? c - '0' : c - 'A' + 10);
    }
    const bool letter = (value >= 'A' && value <= 'Z') || (value >= 'a' && value <= 'z');
    if (value < 0x20 || value > 0x7E || letter)
        return false;
    key = value;
    return true;
}

// c in UTF-8, without a string: a list makes one for each of 75,000 characters.
ShortString<4> Utf8Of(char32_t c)
{
    ShortString<4> s;
    const auto byte = [&s](char32_t value) { s.Append(static_cast<char>(value)); };
    // The lead byte tells the length and holds the top bits; each later byte holds six more.
    // U+4E00 takes the third branch and gives 0xE4, 0xB8, 0x80.
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
    return s;
}

} // namespace

bool InCharacterSet(const AllCharRecord& r, CharacterSet set, bool punctuation)
{
    // Tested before the set, so with punctuation on, a mark or symbol is in whichever set is asked
    // for.
    if (punctuation && (r.Flags & (CharFlag::Punctuation | CharFlag::Symbols)) != 0)
        return true;
    switch (set) {
    case CharacterSet::Big5:
        // Goes by the Big5 code in the details columns, not by the CharFlag::Big5 bit.
        return r.Details.Big5.has_value();
    case CharacterSet::Hkscs:
        return r.Details.Big5.has_value() || r.Details.Hkscs;
    case CharacterSet::All:
        return (r.Flags & CharFlag::Chinese) != 0;
    }
    return false;
}

bool SmallestSetOf(const AllCharRecord& r, CharacterSet given, CharacterSet& set, bool& punctuation)
{
    // Tried from the narrowest set up, without punctuation, so the first hit is the smallest
    // choice.
    for (const CharacterSet s : {CharacterSet::Big5, CharacterSet::Hkscs, CharacterSet::All})
        if (InCharacterSet(r, s, false)) {
            set = s;
            punctuation = false;
            return true;
        }
    // No set took r by itself, so only its punctuation or symbol flag can let it in here. On
    // false, set and punctuation keep the caller's values.
    if (!InCharacterSet(r, given, true))
        return false;
    set = given;
    punctuation = true;
    return true;
}

AllCharacters::AllCharacters() = default;
AllCharacters::~AllCharacters() = default;
// Moving a vector hands over its heap block, so spans into codes_ still hold. The mutex sits
// behind a pointer because std::mutex cannot be moved.
AllCharacters::AllCharacters(AllCharacters&& other) noexcept = default;
AllCharacters& AllCharacters::operator=(AllCharacters&& other) noexcept = default;

void ParseAllCharactersLine(std::string_view text, std::int32_t line, AllCharRecord& r,
                            std::vector<CodeText>& codes)
{
    constexpr RecordRules rules{
        .LetterZ = true, .MaxStrokes = MaxAllStrokes, .OutsideBig5AndHkscs = true};
    const std::string_view lineText = WithoutCr(text);
    std::array<std::string_view, AllColumnCount> column;
    std::size_t n = 0;
    for (std::size_t from = 0;; ++n) {
        const std::size_t tab = std::min(lineText.find('\t', from), lineText.size());
        // Columns past the last are counted but not stored, so the error below can give the true
        // number.
        if (n < AllColumnCount)
            column[n] = lineText.substr(from, tab - from);
        if (tab == lineText.size())
            break;
        from = tab + 1;
    }
    // The break leaves n at the index of the last column, hence the increment: 13 tabs end with n
    // at 13, which makes 14 columns.
    if (++n != AllColumnCount)
        throw LoadError(LoadErrorKind::BadLine,
                        "The line has " + std::to_string(n) + " columns, not " +
                            std::to_string(AllColumnCount),
                        line);
    // The leading columns go through the details file's own record parser; the three after them
    // are checked from left to right, so the first bad one is reported.
    DetailsColumns details;
    std::copy_n(column.begin(), DetailsColumnCount, details.begin());
    ParseRecord(r.Details, details, DetailsColumnCount, line, codes, rules);
    if (!ParseFlags(column[11], r.Flags))
        ThrowBad(column[11], "list of flags", line);
    // A view into text, not a copy: the line's bytes must outlive r.
    r.Block = column[12];
    if (!IsBlockName(r.Block))
        ThrowBad(column[12], "Unicode block", line);
    if (!ParseShortCode(column[13], r.ShortCode))
        ThrowBad(column[13], "short code", line);
}

AllCharacters AllCharacters::Parse(std::unique_ptr<char[]> bytes, std::size_t size)
{
    const std::string_view text(bytes.get(), size);
    AllCharacters all;
    // As for the details file: room for the most codes a file of this size holds, so that the
    // records' spans into codes_ never move (a code takes at least two bytes); pages never
    // written cost nothing.
    all.codes_.reserve(size / 2);
    // Only a guess at the number of records. Growth past it does no harm, since nothing keeps a
    // pointer to a record during the parse.
    all.records_.reserve(size / 64 + 1);
    const std::size_t headerEnd = std::min(text.find('\n'), text.size());
    if (WithoutCr(text.substr(0, headerEnd)) != AllCharactersHeader)
        throw LoadError(LoadErrorKind::BadLine,
                        "The first line does not name the columns of the file of every character",
                        1);
    // Without a line end after the header, at starts at size and the file counts as having no
    // characters. A final line end adds no empty record, because at then equals size.
    for (std::size_t at = std::min(headerEnd + 1, size); at < size;) {
        const char* const begin = text.data() + at;
        const auto* end = static_cast<const char*>(std::memchr(begin, '\n', size - at));
        const std::size_t length =
            end != nullptr ? static_cast<std::size_t>(end - begin) : size - at;
        at += length + 1;
        AllCharRecord& r = all.records_.emplace_back();
        ParseAllCharactersLine(std::string_view(begin, length),
                               static_cast<std::int32_t>(all.records_.size() + 1), r, all.codes_);
        all.byCodePoint_.push_back(std::uint64_t{r.Details.CodePoint} << 32 |
                                   (all.records_.size() - 1));
    }
    if (all.records_.empty())
        throw LoadError(LoadErrorKind::BadLine, "The file lists no characters", 2);
    // Sorts by code point, then by place in the file: a character listed twice ends up side by
    // side, earlier record first. Find's binary search needs this order too.
    std::sort(all.byCodePoint_.begin(), all.byCodePoint_.end());
    CheckListedOnce(all.byCodePoint_);
    // The views made above point into this array; moving the unique_ptr passes on ownership
    // without changing the array's address.
    all.bytes_ = FileBytes(FileBuffer{std::move(bytes), size});
    return all;
}

AllCharacters AllCharacters::FromPrepared(FileBytes bytes, const PreparedAllData& prepared)
{
    AllCharacters all;
    all.bytes_ = std::move(bytes);
    // Setting this switches Find, List and ForEachChar to the build's tables; codes_, records_ and
    // byCodePoint_ stay empty.
    all.prepared_ = prepared;
    return all;
}

AllCharacters AllCharacters::Parse(std::string_view bytes)
{
    auto copy = std::make_unique_for_overwrite<char[]>(bytes.size());
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    return Parse(std::move(copy), bytes.size());
}

const AllCharRecord* AllCharacters::Find(char32_t c) const
{
    if (prepared_) {
        const std::span<const PreparedAllChar> chars = prepared_->Chars;
        // Chars is in the file's order, not sorted by code point, so it is searched from end to
        // end.
        const auto at = std::find_if(chars.begin(), chars.end(),
                                     [c](const PreparedAllChar& p) { return p.CodePoint == c; });
        if (at == chars.end())
            return nullptr;
        const auto place = static_cast<std::uint32_t>(at - chars.begin());
        // Held through the parse as well, so two threads asking for the same character share one
        // record. The scan above reads only constant data and needs no lock.
        const std::lock_guard<std::mutex> lock(*making_);
        // Inserts a null entry on the first request. If the parse throws, the entry stays null and
        // the next call tries again.
        std::unique_ptr<Made>& made = made_[place];
        if (!made) {
            // The build parsed these very bytes: the line parses as it did then.
            auto record = std::make_unique<Made>();
            const std::string_view rest = bytes_.View().substr(at->Line);
            ParseAllCharactersLine(rest.substr(0, rest.find('\n')),
                                   static_cast<std::int32_t>(place + 2), record->Record,
                                   record->Codes);
            made = std::move(record);
        }
        // Later insertions do not move a Made, so the pointer stays good after the lock is
        // released.
        return &made->Record;
    }
    // With a zero index half, key is the least entry c could have, so lower_bound lands on c's
    // entry or on that of a greater code point; the shift below tells which.
    const std::uint64_t key = std::uint64_t{c} << 32;
    const auto it = std::lower_bound(byCodePoint_.begin(), byCodePoint_.end(), key);
    if (it == byCodePoint_.end() || (*it >> 32) != c)
        return nullptr;
    // The cast drops the code point and keeps the low 32 bits, the record's index.
    return &records_[static_cast<std::uint32_t>(*it)];
}

CodeList AllCharacters::List(CodeVersion version, CharacterSet set, bool punctuation) const
{
    std::vector<CodedChar> chars;
    if (prepared_) {
        const std::uint8_t bit = SetBit(set, punctuation);
        const bool five = version == CodeVersion::Cangjie5;
        const std::span<const CodeText> codes = prepared_->Codes;
        chars.reserve(prepared_->Chars.size());
        for (std::size_t i = 0; i < prepared_->Chars.size(); ++i) {
            const PreparedAllChar& p = prepared_->Chars[i];
            if ((p.Sets & bit) == 0)
                continue;
            // The version 5 codes follow the version 3 ones. With Codes 10, Count3 2 and Count5 1,
            // version 3 takes places 10 and 11, and version 5 takes 12. The index counts skipped
            // characters too, so it remains the place in the file.
            chars.push_back(
                {codes.subspan(p.Codes + (five ? p.Count3 : 0u), five ? p.Count5 : p.Count3),
                 static_cast<std::int32_t>(i + 1), Utf8Of(p.CodePoint), p.Strokes});
        }
        return CodeList({}, std::move(chars), FileSource::Prepared);
    }
    chars.reserve(records_.size());
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const AllCharRecord& r = records_[i];
        if (!InCharacterSet(r, set, punctuation))
            continue;
        const CharDetails& d = r.Details;
        chars.push_back({version == CodeVersion::Cangjie3 ? d.Cangjie3 : d.Cangjie5,
                         static_cast<std::int32_t>(i + 1), ShortString<4>(d.Character), d.Strokes});
    }
    // The list owns no codes: its spans point into codes_ of this object.
    return CodeList({}, std::move(chars));
}

void AllCharacters::ForEachChar(CodeVersion version, CharacterSet set, bool punctuation,
                                const std::function<void(const CodedChar&)>& visit) const
{
    // A parsed file goes through a temporary list, which lives until the last visit returns.
    if (!prepared_) {
        const CodeList list = List(version, set, punctuation);
        for (const CodedChar& c : list.Chars())
            visit(c);
        return;
    }
    const std::uint8_t bit = SetBit(set, punctuation);
    const bool five = version == CodeVersion::Cangjie5;
    // The same selection and code places as in List's prepared branch, without the vector; the two
    // must change together.
    for (std::size_t i = 0; i < prepared_->Chars.size(); ++i) {
        const PreparedAllChar& p = prepared_->Chars[i];
        if ((p.Sets & bit) == 0)
            continue;
        visit(
            {prepared_->Codes.subspan(p.Codes + (five ? p.Count3 : 0u), five ? p.Count5 : p.Count3),
             static_cast<std::int32_t>(i + 1), Utf8Of(p.CodePoint), p.Strokes});
    }
}

} // namespace pelvoro

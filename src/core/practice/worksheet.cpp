// SPDX-License-Identifier: MIT
#include "core/practice/worksheet.h"

#include "core/base/han.h"
#include "core/base/radicals.h"
#include "core/base/utf8.h"
#include "core/practice/practicedeck.h"

#include <optional>
#include <unordered_set>
#include <utility>

namespace pelvoro
{
namespace
{

// Builds practice worksheets by looking characters up in the details table and sorting them into
// items with a code and skipped ones with a reason. The list builder takes its input as given,
// while the text builder decodes UTF-8, drops blanks and repeats, and applies the character set
// first. Both fill an item from the first code of the chosen version.
bool IsBlankOrControl(char32_t c)
{
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x3000;
}

std::optional<WorksheetItem> ItemOf(const CharDetails& record, CodeVersion version)
{
    const std::span<const CodeText> codes = CodesOf(record, version);
    if (codes.empty())
        return std::nullopt;
    WorksheetItem item;
    item.CodePoint = record.CodePoint;
    item.Character = EncodeUtf8(record.CodePoint);
    item.Code = codes.front();
    item.Radicals = CodeRadicals(codes.front().View());
    item.OtherCodes.assign(codes.begin() + 1, codes.end());
    return item;
}

} // namespace

Worksheet WorksheetOfChars(std::span<const char32_t> chars, const DetailsTable& details,
                           CodeVersion version, std::string title)
{
    Worksheet sheet{std::move(title), version, {}, {}};
    // Repeats are not filtered here: a character given twice gets two entries.
    for (const char32_t c : chars) {
        const CharDetails* record = details.Find(c);
        std::optional<WorksheetItem> item =
            record ? ItemOf(*record, version) : std::optional<WorksheetItem>();
        if (item)
            sheet.Items.push_back(std::move(*item));
        else
            sheet.Skipped.push_back({c, WorksheetSkip::NoCode});
    }
    return sheet;
}

Worksheet WorksheetOfText(std::string_view text, const DetailsTable& details, CodeVersion version,
                          CharacterSet set)
{
    // The title has to be taken before the loop, which consumes text from the front.
    Worksheet sheet{TextTitle(text), version, {}, {}};
    std::unordered_set<char32_t> seen;
    while (const std::optional<char32_t> c = TakeWellFormedChar(text)) {
        // Blanks leave no entry, not even in Skipped; insert reports false for a character already
        // met.
        if (IsBlankOrControl(*c) || !seen.insert(*c).second)
            continue;
        const CharDetails* record = details.Find(*c);
        std::optional<WorksheetItem> item;
        // This reason stands when there is no record, or a record without a code in version; only
        // a record outside set replaces it.
        WorksheetSkip why = IsHanIdeograph(*c) ? WorksheetSkip::NoCode : WorksheetSkip::NotChinese;
        if (record && !InSet(*record, set))
            why = WorksheetSkip::NotInSet;
        else if (record)
            item = ItemOf(*record, version);
        if (item)
            sheet.Items.push_back(std::move(*item));
        else
            sheet.Skipped.push_back({*c, why});
    }
    return sheet;
}

std::string TextTitle(std::string_view text, std::size_t maxChars)
{
    std::string shown;
    std::size_t taken = 0;
    bool more = false;
    while (const std::optional<char32_t> c = TakeWellFormedChar(text)) {
        if (IsBlankOrControl(*c))
            continue;
        // Tested only when a further visible character turns up: with maxChars 8, eight characters
        // and trailing spaces get no ellipsis, a ninth does.
        if (taken == maxChars) {
            more = true;
            break;
        }
        shown += EncodeUtf8(*c);
        ++taken;
    }
    return "「" + shown + (more ? "…」" : "」");
}

std::int32_t PageCount(std::size_t count, std::size_t capacity)
{
    if (count == 0 || capacity == 0)
        return 1;
    // Rounds up: 41 items at 20 a page give 60 / 20 = 3, and 40 give 59 / 20 = 2.
    return static_cast<std::int32_t>((count + capacity - 1) / capacity);
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#include "gui/mainwindow/pastedtext.h"

#include "core/base/codeletters.h"
#include "core/lookup/characterdata.h"

#include <QChar>
#include <QList>

namespace pelvoro
{
namespace
{

// The code the input takes for c, empty when the lists of settings do not show c.
CodeText FoundCode(char32_t c, CharacterData& data, const SearchSettings& settings)
{
    // Under the table's own codes neither the character set nor the chosen version counts: having
    // an entry is enough, and the code is the Cangjie3 one.
    if (settings.TableCodes())
        return data.Entries(c).empty() ? CodeText() : data.FirstCode(c, CodeVersion::Cangjie3);
    return data.InSet(c, settings.Set) ? data.FirstCode(c, settings.Version) : CodeText();
}

} // namespace

PastedText ReadPastedText(const QString& text, CharacterData& data, const SearchSettings& settings)
{
    if (!KeepCodeLetters(text.toStdString()).empty())
        return {PasteKind::Letters, {}, 0};
    // Keeps only the first character that is not found, while the loop goes on: if the second of
    // two characters is in the lists, the result is Found with the second.
    PastedText missing;
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (QChar::isSpace(c) || category == QChar::Other_Control ||
            category == QChar::Other_Format)
            continue;
        if (const CodeText code = FoundCode(c, data, settings); !code.Empty())
            return {PasteKind::Found, code, c};
        if (missing.Kind == PasteKind::NothingIn)
            missing = {PasteKind::Missing, {}, c};
    }
    if (missing.Kind == PasteKind::NothingIn || settings.Set == CharacterSet::Hkscs)
        return missing;
    // Reached only when no character was found, so the details are looked up for one character at
    // most, the first; a null result leaves it Missing.
    const CharDetails* details = data.DetailsOf(missing.Character);
    if (details == nullptr || !details->Hkscs)
        return missing;
    return {PasteKind::HongKong, data.FirstCode(missing.Character, settings.Version),
            missing.Character};
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#include "gui/mainwindow/pastedtext.h"

#include "core/base/codeletters.h"
#include "gui/mainwindow/characterlookup.h"

#include <QChar>
#include <QList>

namespace pelvoro
{
namespace
{

// The code the input takes for c, empty when the lists of settings do not show c.
CodeText FoundCode(char32_t c, CharacterLookup& lookup, const SearchSettings& settings)
{
    if (settings.TableCodes())
        return lookup.entries(c).empty() ? CodeText() : lookup.firstCode(c, CodeVersion::Cangjie3);
    return lookup.inSet(c, settings.Set) ? lookup.firstCode(c, settings.Version) : CodeText();
}

} // namespace

PastedText ReadPastedText(const QString& text, CharacterLookup& lookup,
                          const SearchSettings& settings)
{
    if (!KeepCodeLetters(text.toStdString()).empty())
        return {PasteKind::Letters, {}, 0};
    PastedText missing;
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (QChar::isSpace(c) || category == QChar::Other_Control ||
            category == QChar::Other_Format)
            continue;
        if (const CodeText code = FoundCode(c, lookup, settings); !code.Empty())
            return {PasteKind::Found, code, c};
        if (missing.Kind == PasteKind::NothingIn)
            missing = {PasteKind::Missing, {}, c};
    }
    if (missing.Kind == PasteKind::NothingIn || settings.Set == CharacterSet::Hkscs)
        return missing;
    const CharDetails* details = lookup.details(missing.Character);
    if (details == nullptr || !details->Hkscs)
        return missing;
    return {PasteKind::HongKong, lookup.firstCode(missing.Character, settings.Version),
            missing.Character};
}

} // namespace pelvoro

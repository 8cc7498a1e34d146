// SPDX-License-Identifier: MIT
#include "gui/pastedtext.h"

#include "gui/characterlookup.h"
#include "lookup/codeletters.h"

#include <QChar>
#include <QList>

namespace pelvoro
{

// Tries the strongest reading first: one code letter anywhere settles it, then the first character
// the table has, and failing both the first visible one it lacks, for which the loop runs on since
// a later character may still be found.
PastedText ReadPastedText(const QString& text, CharacterLookup& lookup)
{
    if (!KeepCodeLetters(text.toStdString()).empty())
        return {PasteKind::Letters};
    PastedText missing;
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (QChar::isSpace(c) || category == QChar::Other_Control ||
            category == QChar::Other_Format)
            continue;
        if (const auto entries = lookup.entries(c); !entries.empty())
            return {PasteKind::InTable, entries.front(), c};
        if (missing.Kind == PasteKind::NothingIn)
            missing = {PasteKind::Missing, 0, c};
    }
    return missing;
}

} // namespace pelvoro

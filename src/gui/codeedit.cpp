// SPDX-License-Identifier: MIT
#include "gui/codeedit.h"

namespace pelvoro
{

CodeEdit::CodeEdit(QWidget* parent) : QLineEdit(parent)
{
    // For input methods that honour hints: plain upper-case Latin letters.
    setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
}

QVariant CodeEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

namespace pelvoro
{

// The input line's box. It tells input methods that it takes no composed text: with an
// active Chinese input method, typed letters must reach the box as letters. Latin hints
// alone are not enough (ibus with its Cangjie engine ignores them); the answer to
// Qt::ImEnabled is what every input method asks first.
class CodeEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CodeEdit(QWidget* parent = nullptr);

    using QLineEdit::inputMethodQuery;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
};

} // namespace pelvoro

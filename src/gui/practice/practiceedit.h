// SPDX-License-Identifier: MIT
#pragma once

#include "gui/widgets/codeedit.h"

namespace pelvoro
{

// The practice input: the main input's letter rules (A to Y, a to y raised, at most five,
// letters always appended at the end, backspace with any modifier removing the last) and
// nothing else of a line edit's editing. Enter or a fifth letter hands the code in; the
// blank asks for a hint. Tab and Shift+Tab still move the focus.
class PracticeEdit : public CodeEdit
{
    Q_OBJECT

public:
    explicit PracticeEdit(QWidget* parent = nullptr);

signals:
    void submitted(const QString& code);
    void hintAsked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include "gui/widgets/codeedit.h"

namespace pelvoro
{

// The practice input: it shows the letters the session holds and hands each key on, with
// nothing of a line edit's own editing. A code letter (a to y, A to Y, with no modifier but
// Shift), Backspace (with any modifier), Enter and the blank are told; Tab and Shift+Tab still
// move the focus, Escape goes to the window.
class PracticeEdit : public CodeEdit
{
    Q_OBJECT

public:
    explicit PracticeEdit(QWidget* parent = nullptr);

signals:
    void letterTyped(char letter);
    void backspaced();
    void submitted();
    void hintAsked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};

} // namespace pelvoro

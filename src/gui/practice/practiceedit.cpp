// SPDX-License-Identifier: MIT
#include "gui/practice/practiceedit.h"

#include "core/base/codeletters.h"

#include <QKeyEvent>

namespace pelvoro
{
namespace
{

// Sorts each key press in the code box by what it stands for: a code letter, Backspace, Enter,
// Space, or a key that belongs to the window. Letters are told by the text the key produced,
// through CodeLetter, the rest by key code.
constexpr int MaxLetters = 5;

// The code letter a key types, upper case, or 0.
char CodeLetter(const QString& text)
{
    if (text.size() != 1)
        return 0;
    const char16_t c = text.at(0).unicode();
    // The cast keeps just the low byte, so without the range test U+0141 would come out as 0x41,
    // 'A'.
    return c < 0x80 ? ToCodeLetter(static_cast<char>(c)) : '\0';
}

} // namespace

PracticeEdit::PracticeEdit(QWidget* parent) : CodeEdit(parent)
{
    setMaxLength(MaxLetters);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

void PracticeEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Backspace) {
        if (!text().isEmpty())
            setText(text().chopped(1));
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit submitted(text());
    } else if (key == Qt::Key_Space) {
        emit hintAsked();
    } else if (const char letter = CodeLetter(event->text());
               letter != 0 &&
               (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier) {
        if (text().size() < MaxLetters) {
            setText(text() + QLatin1Char(letter));
            if (text().size() == MaxLetters)
                emit submitted(text());
        }
    } else if (key == Qt::Key_Escape || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Left unaccepted, the event travels up the parents until PracticeWindow::keyPressEvent
        // closes the window on Escape.
        event->ignore();
        return;
    }
    event->accept();
}

void PracticeEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Composed text is no code; the box takes letters only from the keys.
    event->accept();
}

} // namespace pelvoro

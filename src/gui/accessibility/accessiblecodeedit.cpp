// SPDX-License-Identifier: MIT
#include "gui/accessibility/accessiblecodeedit.h"

#include <QLineEdit>

#include <algorithm>

namespace pelvoro
{

// Presents a line edit to assistive technology as editable text. Nothing is cached: each answer is
// read from the widget at the time of the call, and Qt reaches the text and editing methods
// through interface_cast. The edit has one selection at most, so index 0 is the only one acted on
// and addSelection replaces what was selected. deleteText and insertText both go through
// replaceText, which holds the read-only check and the range limits for all three.
AccessibleCodeEdit::AccessibleCodeEdit(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{
}

QLineEdit* AccessibleCodeEdit::edit() const
{
    return static_cast<QLineEdit*>(widget());
}

QString AccessibleCodeEdit::text(QAccessible::Text t) const
{
    // The generic widget interface knows nothing of the box's contents, so the value is answered
    // here.
    if (t == QAccessible::Value)
        return edit()->text();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleCodeEdit::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !edit()->isReadOnly();
    s.readOnly = edit()->isReadOnly();
    s.selectableText = true;
    s.focusable = true;
    return s;
}

void* AccessibleCodeEdit::interface_cast(QAccessible::InterfaceType t)
{
    // The cast to the exact base must come before the conversion to void*: each base lies at its
    // own address within the object, and Qt turns the pointer straight back into the interface it
    // asked for.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void AccessibleCodeEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // Both offsets are already 0 here, because selectionStart() would give -1 with nothing
    // selected.
    if (selectionIndex != 0 || !edit()->hasSelectedText())
        return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
}

int AccessibleCodeEdit::selectionCount() const
{
    return edit()->hasSelectedText() ? 1 : 0;
}

void AccessibleCodeEdit::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleCodeEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        edit()->deselect();
}

void AccessibleCodeEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // Qt takes a start and a length: offsets 1 and 3 become start 1, length 2.
    if (selectionIndex == 0)
        edit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleCodeEdit::cursorPosition() const
{
    return edit()->cursorPosition();
}

void AccessibleCodeEdit::setCursorPosition(int position)
{
    edit()->setCursorPosition(position);
}

QString AccessibleCodeEdit::text(int startOffset, int endOffset) const
{
    const QString all = edit()->text();
    // A negative end means the end of the text: in "HQI", 1 and -1 give "QI". The end is settled
    // first because it is the upper bound for the start; 5 and 9 both become 3 and give an empty
    // string.
    if (endOffset < 0 || endOffset > all.size())
        endOffset = static_cast<int>(all.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return all.mid(startOffset, endOffset - startOffset);
}

int AccessibleCodeEdit::characterCount() const
{
    return static_cast<int>(edit()->text().size());
}

QRect AccessibleCodeEdit::characterRect(int) const
{
    // The letters are drawn by the echo beside the box, not by it: the box stands for them.
    return QRect(edit()->mapToGlobal(QPoint(0, 0)), edit()->size());
}

int AccessibleCodeEdit::offsetAtPoint(const QPoint& point) const
{
    // The point comes in screen coordinates, while the edit expects its own.
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

void AccessibleCodeEdit::scrollToSubstring(int, int) {}

// One run of no attributes over the whole text, the offset after the last letter included.
QString AccessibleCodeEdit::attributes(int offset, int* startOffset, int* endOffset) const
{
    const int count = characterCount();
    // The offset equal to the count is valid, being the caret's place after the last letter: in
    // "HQI", offsets 0 to 3 all give the run 0 to 3, and 4 gives -1 and -1.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = count;
    return {};
}

void AccessibleCodeEdit::deleteText(int startOffset, int endOffset)
{
    // An empty replacement removes the range.
    replaceText(startOffset, endOffset, QString());
}

void AccessibleCodeEdit::insertText(int offset, const QString& text)
{
    // Equal offsets make an empty range, so nothing is removed.
    replaceText(offset, offset, text);
}

void AccessibleCodeEdit::replaceText(int startOffset, int endOffset, const QString& text)
{
    // setText() writes to a read-only edit as well, so the refusal has to be made here.
    if (edit()->isReadOnly())
        return;
    QString all = edit()->text();
    // The end is limited first, since it bounds the start; a start past the end becomes an empty
    // range at the end.
    endOffset = std::clamp(endOffset, 0, static_cast<int>(all.size()));
    startOffset = std::clamp(startOffset, 0, endOffset);
    // In "HQI", offsets 1 and 2 with "A" give "HAI". The text is set whole, which moves the caret
    // to the end and drops the selection and the undo history.
    edit()->setText(all.replace(startOffset, endOffset - startOffset, text));
}

} // namespace pelvoro

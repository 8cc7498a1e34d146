// SPDX-License-Identifier: MIT
#include "gui/accessibility/accessiblecombobox.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <algorithm>

namespace pelvoro
{

// Presents a combo box with its current choice as name, value and read-only text. Its only child
// is the popup's list, which is looked up on each call and never created by a query, so the child
// count goes from 0 to 1 once the box has made it. The child methods and doAction all rely on that
// lookup and must allow for null.
AccessibleComboBox::AccessibleComboBox(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

QComboBox* AccessibleComboBox::box() const
{
    return static_cast<QComboBox*>(widget());
}

QString AccessibleComboBox::current() const
{
    return box()->currentText();
}

void* AccessibleComboBox::interface_cast(QAccessible::InterfaceType type)
{
    // Without this cast Qt would not find the text methods; the conversion to the exact base gives
    // the address Qt expects.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleComboBox::text(QAccessible::Text t) const
{
    // As the toolkit's: the name is the choice, and the caption comes by the label relation.
    if (t == QAccessible::Name || t == QAccessible::Value)
        return current();
    return QAccessibleWidget::text(t);
}

// The list of choices, as the toolkit's combo box has it, once the box has made it: asking
// the box for it would make it.
QAbstractItemView* AccessibleComboBox::list() const
{
    return box()->findChild<QAbstractItemView*>();
}

int AccessibleComboBox::childCount() const
{
    return list() ? 1 : 0;
}

QAccessibleInterface* AccessibleComboBox::child(int index) const
{
    QAbstractItemView* view = list();
    // Null under the same condition that makes childCount() 0, so the two agree.
    return index == 0 && view ? QAccessible::queryAccessibleInterface(view) : nullptr;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const
{
    // A null object has to be ruled out before the comparison: it would equal the null list() of a
    // box that has no list yet, and be reported as child 0.
    return child && child->object() && child->object() == list() ? 0 : -1;
}

QStringList AccessibleComboBox::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void AccessibleComboBox::doAction(const QString& actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    // Both actions toggle the popup. With no list made yet the view is null, and showPopup() is
    // the branch taken.
    if (QAbstractItemView* view = list(); view && view->isVisible())
        box()->hidePopup();
    else
        box()->showPopup();
}

void AccessibleComboBox::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString AccessibleComboBox::text(int startOffset, int endOffset) const
{
    const QString shown = current();
    const auto size = static_cast<int>(shown.size());
    const int from = std::clamp(startOffset, 0, size);
    // The start, already limited, is the lower bound here, so a reversed range gives an empty
    // string. With five letters shown, 2 and 9 give letters 2 up to 5, and so do 2 and -1.
    const int to = endOffset < 0 ? size : std::clamp(endOffset, from, size);
    return shown.mid(from, to - from);
}

int AccessibleComboBox::characterCount() const
{
    return static_cast<int>(current().size());
}

QString AccessibleComboBox::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = std::clamp(offset, 0, characterCount());
    *endOffset = *startOffset;
    return {};
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class QAbstractItemView;
class QComboBox;

namespace pelvoro
{

// What assistive technology reads of a combo box that is not editable: the toolkit's, and its
// current choice as its text too. A screen reader takes a combo box's value from the item
// selected in its list, which this toolkit's lists do not tell, or else from its text: without
// one, the value is never heard.
class AccessibleComboBox : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AccessibleComboBox(QComboBox* box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // The current choice as text, read only, with no caret or selection.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QComboBox* box() const;
    QAbstractItemView* list() const;
    QString current() const;
};

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

namespace pelvoro
{

class ItemList;

// An ItemList as assistive technology reads a list: its name, and as children only the items
// that show something, so that a list of three characters has three items, not thirty slots.
class AccessibleList : public QAccessibleWidget
{
public:
    explicit AccessibleList(ItemList* list);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    ItemList* list() const;
};

} // namespace pelvoro

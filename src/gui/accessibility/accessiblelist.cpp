// SPDX-License-Identifier: MIT
#include "gui/accessibility/accessiblelist.h"

#include "gui/widgets/clicklabel.h"
#include "gui/widgets/itemlist.h"

namespace pelvoro
{

// Presents the labels that an ItemList currently shows as the children of one accessible list.
// Counting, indexing and hit testing all ask shownItems() afresh and keep no copy, so an index
// holds only until the shown items change.
AccessibleList::AccessibleList(ItemList* list) : QAccessibleWidget(list, QAccessible::List) {}

ItemList* AccessibleList::list() const
{
    return static_cast<ItemList*>(widget());
}

int AccessibleList::childCount() const
{
    return static_cast<int>(list()->shownItems().size());
}

QAccessibleInterface* AccessibleList::child(int index) const
{
    const QList<ClickLabel*> items = list()->shownItems();
    if (index < 0 || index >= items.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(items[index]);
}

int AccessibleList::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    // An interface whose object is no ClickLabel casts to null, which is not found among the items
    // and gives -1.
    return static_cast<int>(
        list()->shownItems().indexOf(qobject_cast<ClickLabel*>(child->object())));
}

QAccessibleInterface* AccessibleList::childAt(int x, int y) const
{
    // The point is in screen coordinates, so it is mapped into each item's own before the test
    // against rect().
    for (ClickLabel* item : list()->shownItems())
        if (item->isVisible() && item->rect().contains(item->mapFromGlobal(QPoint(x, y))))
            return QAccessible::queryAccessibleInterface(item);
    return nullptr;
}

} // namespace pelvoro

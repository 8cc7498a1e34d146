// SPDX-License-Identifier: MIT
#include "gui/widgets/itemlist.h"

#include "gui/widgets/clicklabel.h"

namespace pelvoro
{

ItemList::ItemList(const QString& name, QWidget* parent) : QWidget(parent)
{
    setAccessibleName(name);
    setFocusPolicy(Qt::NoFocus);
}

void ItemList::addItem(ClickLabel* item)
{
    // The list does not adopt item: the caller must have made it a child already.
    Q_ASSERT(item->parentWidget() == this);
    items_.append(item);
}

QList<ClickLabel*> ItemList::shownItems() const
{
    QList<ClickLabel*> shown;
    // Read afresh at each call: a label whose text is cleared drops out unless it has an
    // accessible name.
    for (ClickLabel* item : items_)
        if (!item->text().isEmpty() || !item->accessibleName().isEmpty())
            shown.append(item);
    return shown;
}

} // namespace pelvoro

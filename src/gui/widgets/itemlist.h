// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace pelvoro
{

class ClickLabel;

// A named list of result labels, for assistive technology: the labels are its children and
// keep their places, and it draws nothing of its own, so that it can lie over a pane without
// changing a pixel. Only the items that show something are listed.
class ItemList : public QWidget
{
    Q_OBJECT

public:
    ItemList(const QString& name, QWidget* parent);

    // Lists item, a child of this list, after the items added before it.
    void addItem(ClickLabel* item);
    // Every item, in the order they were added.
    const QList<ClickLabel*>& items() const { return items_; }
    // The items that show a text or carry a name, in the order they were added.
    QList<ClickLabel*> shownItems() const;

private:
    QList<ClickLabel*> items_;
};

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#include "gui/accessibility/accessiblelabel.h"

#include "gui/accessibility/accessiblenames.h"
#include "gui/widgets/clicklabel.h"
#include "gui/widgets/itemlist.h"

namespace pelvoro
{

// Presents a ClickLabel as a list item, a button or plain text, depending on its parent and on
// whether it can be clicked. hidden() is the shared test: it makes the state invisible, keeps the
// button role away and withholds the press action, so the three stay in step. Everything is worked
// out anew at each call, as the label's text and properties may change.
AccessibleLabel::AccessibleLabel(ClickLabel* label) : QAccessibleWidget(label) {}

ClickLabel* AccessibleLabel::label() const
{
    return static_cast<ClickLabel*>(widget());
}

bool AccessibleLabel::hidden() const
{
    // This mark comes first and hides even a row of a list.
    if (label()->property(SaidElsewhere).toBool())
        return true;
    // A row of an ItemList stays reported when blank; elsewhere a label is hidden only if it has
    // neither text nor an accessible name.
    return !qobject_cast<const ItemList*>(label()->parentWidget()) && label()->text().isEmpty() &&
           label()->accessibleName().isEmpty();
}

QAccessible::Role AccessibleLabel::role() const
{
    // Tested before clickability, so a clickable row is still a list item.
    if (qobject_cast<const ItemList*>(label()->parentWidget()))
        return QAccessible::ListItem;
    return label()->isClickable() && !hidden() ? QAccessible::Button : QAccessible::StaticText;
}

QAccessible::State AccessibleLabel::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (hidden())
        s.invisible = true;
    return s;
}

QString AccessibleLabel::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return label()->accessibleName().isEmpty() ? label()->text() : label()->accessibleName();
    case QAccessible::Description:
        // A description set on the label wins; the placeholder's is used only when there is none
        // and it is not empty.
        if (label()->accessibleDescription().isEmpty())
            if (const QString placeholder = PlaceholderDescription(label()->text());
                !placeholder.isEmpty())
                return placeholder;
        return QAccessibleWidget::text(t);
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList AccessibleLabel::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (label()->isClickable() && !hidden())
        names.prepend(pressAction());
    return names;
}

void AccessibleLabel::doAction(const QString& actionName)
{
    // Clickability is tested again, since a caller may name an action that was not listed.
    if (actionName == pressAction() && label()->isClickable())
        label()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

} // namespace pelvoro

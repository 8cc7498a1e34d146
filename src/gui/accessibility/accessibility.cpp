// SPDX-License-Identifier: MIT
#include "gui/accessibility/accessibility.h"

#include "gui/accessibility/accessiblecombobox.h"
#include "gui/accessibility/accessiblelabel.h"
#include "gui/accessibility/accessiblelist.h"
#include "gui/widgets/clicklabel.h"
#include "gui/widgets/itemlist.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QWidget>

namespace pelvoro
{

namespace
{

// Chooses the accessible interface for an object by class name, through a factory handed to Qt. Qt
// offers the object's own class name first and then those of its base classes, so subclasses are
// matched too and the static casts hold. A null result declines the name and leaves the object to
// whatever else Qt finds for it.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("pelvoro::ClickLabel"))
        return new AccessibleLabel(static_cast<ClickLabel*>(object));
    if (className == QLatin1String("pelvoro::ItemList"))
        return new AccessibleList(static_cast<ItemList*>(object));
    if (className == QLatin1String("pelvoro::Announcer"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    if (className == QLatin1String("QComboBox")) {
        auto* box = static_cast<QComboBox*>(object);
        // An editable box is declined and keeps the toolkit's own interface.
        return box->isEditable() ? nullptr : new AccessibleComboBox(box);
    }
    // Plain widgets as windows: a screen reader names a frame when it comes to the front.
    if (className == QLatin1String("pelvoro::TCJmainscreen") ||
        className == QLatin1String("pelvoro::TShowSelectChar") ||
        className == QLatin1String("pelvoro::PracticeWindow") ||
        className == QLatin1String("pelvoro::PassageWindow")) {
        auto* widget = static_cast<QWidget*>(object);
        // One of these widgets placed inside another is no window, so it falls through to null.
        if (widget->isWindow())
            return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    // The initializer of a local static runs once, so later calls skip the lambda.
    static const bool installed = [] {
        QAccessible::installFactory(CreateInterface);
        return true;
    }();
    (void)installed;
}

} // namespace pelvoro

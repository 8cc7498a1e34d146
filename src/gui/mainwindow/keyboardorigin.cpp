// SPDX-License-Identifier: MIT
#include "gui/mainwindow/keyboardorigin.h"

#include <QEvent>
#include <QWidget>

namespace pelvoro
{

void KeyboardOrigin::watch(QWidget* control)
{
    // The filter is what feeds keyed_: a control never passed here is never byKeyboard.
    control->installEventFilter(this);
}

bool KeyboardOrigin::byKeyboard(const QWidget* control) const
{
    return keyed_ == control && control->hasFocus();
}

bool KeyboardOrigin::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        keyed_ = static_cast<QWidget*>(watched);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusOut:
        // Only the marked control's own event clears the mark, so a late FocusOut from another
        // leaves it standing.
        if (keyed_ == watched)
            keyed_ = nullptr;
        break;
    default:
        break;
    }
    // False passes the event on, so the control still handles its input.
    return false;
}

} // namespace pelvoro

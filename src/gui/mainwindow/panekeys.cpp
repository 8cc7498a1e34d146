// SPDX-License-Identifier: MIT
#include "gui/mainwindow/panekeys.h"

#include "gui/widgets/clicklabel.h"
#include "gui/widgets/itemlist.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

namespace pelvoro
{

// Turns key presses on the result labels into focus moves, page turns, calls into actions_ or text
// for the input line. addPane installs this object as event filter on a pane's labels; eventFilter
// then finds the label's pane and key() picks the action, with move(), turn() and focusAt()
// sharing the walk. panes_ and items_ grow together, so one pane number indexes both. The filter
// lets Tab through, so tab() has to be called from outside, as settle() has to be after a refill.
PaneKeys::PaneKeys(QWidget* input, QWidget* afterPanes, PaneKeyActions actions, QObject* parent)
    : QObject(parent), input_(input), afterPanes_(afterPanes), actions_(std::move(actions))
{
}

void PaneKeys::addPane(const KeyPane& pane)
{
    panes_.append(pane);
    // The labels are copied as they are now, so the pane has to be built before it is added: a
    // label made later gets no filter, and paneOf does not find it.
    items_.append(pane.List->items());
    for (ClickLabel* item : pane.List->items())
        item->installEventFilter(this);
}

bool PaneKeys::shows(const ClickLabel* item) const
{
    return !actions_.CodeOf(item).isEmpty();
}

int PaneKeys::paneOf(const QWidget* w, int* index) const
{
    for (int p = 0; p < items_.size(); ++p)
        for (int i = 0; i < items_[p].size(); ++i)
            if (items_[p][i] == w) {
                if (index)
                    *index = i;
                return p;
            }
    return -1;
}

bool PaneKeys::focusAt(int pane, int index, bool fromEnd)
{
    const QList<ClickLabel*>& items = items_[pane];
    index = std::clamp(index, 0, static_cast<int>(items.size()) - 1);
    // The nearest slot that shows a result, looking back from the end of a short page.
    for (int i = index; i >= 0 && i < items.size(); i += fromEnd ? -1 : 1)
        if (shows(items[i])) {
            items[i]->setFocus(Qt::OtherFocusReason);
            return true;
        }
    // A forward search that meets only blank slots starts again from the same index and looks
    // back; the second call has fromEnd true, so it goes no deeper.
    return fromEnd ? false : focusAt(pane, index, true);
}

bool PaneKeys::enter(int pane, bool last)
{
    if (!focusAt(pane, last ? static_cast<int>(items_[pane].size()) - 1 : 0, last))
        return false;
    if (auto* focused = qobject_cast<ClickLabel*>(QApplication::focusWidget()))
        actions_.Entered(focused);
    return true;
}

bool PaneKeys::enterFirst()
{
    for (int p = 0; p < panes_.size(); ++p)
        if (enter(p, false))
            return true;
    return false;
}

bool PaneKeys::tab(QWidget* from, bool next)
{
    // pane serves as a position in the tab order, with -1 for the input and panes_.size() for
    // afterPanes_. With two panes, Tab from the input starts at p = 0, and Shift+Tab from
    // afterPanes_ starts at p = 1. A pane without a result is passed over.
    int pane = paneOf(from);
    if (pane < 0 && from == input_ && next)
        pane = -1;
    else if (pane < 0 && from == afterPanes_ && !next)
        pane = static_cast<int>(panes_.size());
    else if (pane < 0)
        return false;
    for (int p = pane + (next ? 1 : -1); p >= 0 && p < panes_.size(); p += next ? 1 : -1)
        if (enter(p, false))
            return true;
    QWidget* to = next ? afterPanes_ : input_;
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void PaneKeys::settle()
{
    int index = 0;
    const int pane = paneOf(QApplication::focusWidget(), &index);
    if (pane < 0 || shows(items_[pane][index]))
        return;
    // With the focus at index 8 and only the first 4 slots still filled, this looks back from 8
    // and stops at index 3.
    if (!focusAt(pane, index, true))
        input_->setFocus(Qt::OtherFocusReason);
}

bool PaneKeys::turn(int pane, int index, int step)
{
    if (!panes_[pane].Page || !panes_[pane].Page(step))
        return false;
    // Taken after Page has refilled the slots, so the comparison below covers only the move that
    // focusAt makes among the new entries.
    QWidget* before = QApplication::focusWidget();
    focusAt(pane, index, true);
    if (auto* focused = qobject_cast<ClickLabel*>(QApplication::focusWidget()))
        actions_.Turned(focused, focused != before);
    return true;
}

// A step beyond the first or last result turns the page, and lands at the far end of the
// new one for a step by one, in the same column for a step by a row.
bool PaneKeys::move(int pane, int index, int step)
{
    const QList<ClickLabel*>& items = items_[pane];
    const int to = index + step;
    if (to >= 0 && to < items.size() && shows(items[to])) {
        items[to]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    const int columns = panes_[pane].Columns;
    const int size = static_cast<int>(items.size());
    if (step == 1 || step == -1)
        return turn(pane, step > 0 ? 0 : size - 1, step);
    // With 10 slots in 5 columns, Down from index 7 gives 12 and aims at 7 % 5 = 2 on the new
    // page; Up from 2 gives -3 and aims at 10 - 5 + 2 = 7. turn() looks back from there if that
    // slot is blank.
    return turn(pane, step > 0 ? index % columns : size - columns + index % columns, step);
}

void PaneKeys::putAway()
{
    actions_.PutAway();
    input_->setFocus(Qt::OtherFocusReason);
}

void PaneKeys::toInput(QKeyEvent* typed)
{
    input_->setFocus(Qt::OtherFocusReason);
    QKeyEvent copy(typed->type(), typed->key(), typed->modifiers(), typed->text(),
                   typed->isAutoRepeat(), typed->count());
    QCoreApplication::sendEvent(input_, &copy);
}

bool PaneKeys::key(ClickLabel* item, int pane, QKeyEvent* event)
{
    int index = static_cast<int>(items_[pane].indexOf(item));
    const int columns = panes_[pane].Columns;
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (event->key()) {
    case Qt::Key_Left:
        // At an edge with no page to turn, move() returns false; the key still counts as handled,
        // so it does not go on to the label.
        return move(pane, index, -1) || true;
    case Qt::Key_Right:
        return move(pane, index, 1) || true;
    case Qt::Key_Up:
        return move(pane, index, -columns) || true;
    case Qt::Key_Down:
        return move(pane, index, columns) || true;
    case Qt::Key_PageUp:
        return turn(pane, index, -1) || true;
    case Qt::Key_PageDown:
        return turn(pane, index, 1) || true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        item->click();
        return true;
    case Qt::Key_Escape:
        putAway();
        return true;
    case Qt::Key_Menu:
        actions_.Menu(item);
        return true;
    case Qt::Key_F10:
        if (mods != Qt::ShiftModifier)
            return false;
        actions_.Menu(item);
        return true;
    case Qt::Key_I:
        if (mods != Qt::ControlModifier)
            break;
        actions_.Details(item);
        return true;
    case Qt::Key_C:
        if (mods == Qt::ControlModifier)
            actions_.Copy(item->text(), false);
        else if (mods == (Qt::ControlModifier | Qt::ShiftModifier))
            actions_.Copy(actions_.CopiedCodeOf(item), true);
        else
            break;
        return true;
    default:
        break;
    }
    // A letter, a Backspace or a paste: the input line's, as if typed there.
    if (!(mods & Qt::AltModifier) &&
        (!event->text().isEmpty() || event->key() == Qt::Key_Backspace)) {
        toInput(event);
        return true;
    }
    return false;
}

bool PaneKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* item = static_cast<ClickLabel*>(watched);
    const int pane = paneOf(item);
    if (pane < 0)
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // Tab and Shift+Tab are the window's focus chain.
    if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab)
        return false;
    // Qt sends ShortcutOverride before it tries a shortcut; accepting it makes the same key arrive
    // again as a KeyPress, the one that reaches key().
    if (event->type() == QEvent::ShortcutOverride) {
        // The keys of a focused result come before any shortcut of the window.
        event->accept();
        return true;
    }
    return key(item, pane, keyEvent);
}

} // namespace pelvoro

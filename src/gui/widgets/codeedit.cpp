// SPDX-License-Identifier: MIT
#include "gui/widgets/codeedit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace pelvoro
{

CodeEdit::CodeEdit(QWidget* parent) : QLineEdit(parent)
{
    // For input methods that honour hints: plain upper-case Latin letters.
    setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
}

QVariant CodeEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

void CodeEdit::pasteClipboard(bool selection)
{
    if (handlers_.Paste)
        handlers_.Paste(QGuiApplication::clipboard()->text(selection ? QClipboard::Selection
                                                                     : QClipboard::Clipboard));
}

bool CodeEdit::handleKey(const QKeyEvent* event)
{
    int key = event->key();
    if (handlers_.KeyDown)
        handlers_.KeyDown(key);
    if (key == 0)
        return true;
    // Ctrl+V types a control character, which the key press would swallow: the paste keys
    // paste, whatever character they type.
    if (event->matches(QKeySequence::Paste)) {
        pasteClipboard(false);
        return true;
    }
    // Keys that type no character are the box's own: caret moves, Delete.
    // Tab and Backtab belong to the focus chain.
    const QString text = event->text();
    if (text.isEmpty() || key == Qt::Key_Delete || key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    // With Ctrl, Alt or Meta held a key is a command, not a typed letter.
    const bool command =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    bool passed = false;
    for (const QChar c : text) {
        char16_t k = command ? u'\0' : c.unicode();
        if (handlers_.KeyPress)
            handlers_.KeyPress(k);
        passed = passed || k != 0;
    }
    return !passed;
}

void CodeEdit::keyPressEvent(QKeyEvent* event)
{
    if (handleKey(event))
        event->accept();
    else
        QLineEdit::keyPressEvent(event);
}

void CodeEdit::focusInEvent(QFocusEvent* event)
{
    // The focus coming into the box from another control, not the window coming to the front
    // with the box focused: a selection made then moves the caret before the window's focus is
    // reported, and a screen reader takes the box for focused already and does not name it.
    if (handlers_.Enter && event->reason() != Qt::ActiveWindowFocusReason)
        handlers_.Enter();
    QLineEdit::focusInEvent(event);
}

void CodeEdit::pasteSelection()
{
    if (QGuiApplication::clipboard()->supportsSelection())
        pasteClipboard(true);
}

void CodeEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        pasteSelection();
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CodeEdit::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    if (handlers_.Paste)
        handlers_.Paste(event->mimeData()->text());
    event->acceptProposedAction();
    // The box drew a caret where the text would have gone; this puts it away.
    QDragLeaveEvent leave;
    QLineEdit::dragLeaveEvent(&leave);
}

void CodeEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // The menu's paste is a paste like any other.
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { pasteClipboard(false); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace pelvoro

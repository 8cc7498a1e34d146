// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

#include <functional>

namespace pelvoro
{

// What the input line's box hands to its window before it acts itself. The key handlers
// replace what they swallow by 0; a paste or a drop, whatever the text, is the window's.
struct CodeEditHandlers {
    std::function<void(int& key)> KeyDown;
    std::function<void(char16_t& key)> KeyPress;
    std::function<void(const QString& text)> Paste;
    // The focus came into the box from another control of its window.
    std::function<void()> Enter;
};

// The input line's box. Keys, pastes (the paste keys, a middle click, its menu) and drops go
// to the window's handlers first; what they leave, the box does as any line edit would.
//
// It also tells input methods that it takes no composed text: with an active Chinese input
// method, typed letters must reach the box as letters. Latin hints alone are not enough (ibus
// with its Cangjie engine ignores them); the answer to Qt::ImEnabled is what every input
// method asks first.
class CodeEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CodeEdit(QWidget* parent = nullptr);

    void setHandlers(CodeEditHandlers handlers) { handlers_ = std::move(handlers); }

    // A middle click's paste: the selection, where the platform has one, goes to the paste
    // handler. Anywhere on the input bar, not only on this box.
    void pasteSelection();

    using QLineEdit::inputMethodQuery;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Whether the handlers took the key, so that the box must not act on it.
    bool handleKey(const QKeyEvent* event);
    void pasteClipboard(bool selection);

    CodeEditHandlers handlers_;
};

} // namespace pelvoro

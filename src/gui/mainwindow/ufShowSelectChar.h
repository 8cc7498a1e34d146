// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/shortstring.h"

#include <QWidget>

namespace pelvoro
{

class ClickLabel;
class CopyMenu;
class TCJmainscreen;

// Whether the running platform puts a top-level window where the program asks. A Wayland
// compositor places every top-level window itself.
bool CanPlaceTopLevelWindows();

// The borderless window that shows one character 200 pixels high over the ordered-code pane.
// It belongs to the main window, stays in front of it, and is hidden by a click on it. Where
// top-level windows cannot be placed, it is a borderless child of the main window instead,
// standing over the pane inside it.
class TShowSelectChar : public QWidget
{
    Q_OBJECT

public:
    // Created hidden; registers itself with its owner, which reaches it from then on.
    explicit TShowSelectChar(TCJmainscreen* owner);

    // The text to show, in the table's code page: set by the main window before each show.
    CharText pubCaption;
    // A character that the code page lacks (a Hong Kong one), shown instead of pubCaption when
    // not empty: set with it by the main window.
    QString pubWideCaption;

    // Makes the window visible and brings it to the front without taking the keyboard focus,
    // and shows pubCaption.
    void Present();

    void FormActivate();
    void txtClick();
    // Offers "複製" for the shown text, and "複製字碼" when it is a character with a code of
    // the main window's code version; the window's context menu, by mouse or by key.
    void txtContextPopup(const QPoint& MousePos, bool byKey);

    // The hint over the shown text, as rich text: the details of a character, the radicals of
    // a code text; empty for no text.
    QString ShownHint();
    // The text shown, empty while the window is hidden.
    QString ShownText() const;
    // The first code of the shown character in the main window's code version (the table's
    // for a table character in Cangjie 3); empty when the text is no character with one.
    QString ShownCode();

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TCJmainscreen* Owner_ = nullptr;
    ClickLabel* txt_ = nullptr;
    CopyMenu* pmCopy_ = nullptr;
};

} // namespace pelvoro

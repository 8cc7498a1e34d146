// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>
#include <QWidget>

#include <functional>

class QScrollBar;
class QWheelEvent;

namespace pelvoro
{

// The client size for a window of natural client size natural in room, the client size its
// screen leaves it: natural where it fits. Else as large as room lets it be, and where the
// layout of extent that it shows must scroll one way, that much taller or wider for the scroll
// bar (bar pixels thick) as room allows, so that it need not scroll the other way too.
QSize FittedClientSize(const QSize& natural, const QSize& room, const QSize& extent, int bar);

// The window's fixed layout on a canvas over the whole window. While the window is at least as
// large as the layout the canvas fills it and no scroll bar shows, so that the window looks as
// it would with the layout on the window itself; a smaller window (a small screen, a large
// scale factor, a user's resize) shows scroll bars, and a control that takes the keyboard
// focus is scrolled into view. The geometry is worked out at once on every resize, shown or
// not, so that the controls stand where they belong before the first frame too.
class LayoutArea : public QWidget
{
    Q_OBJECT

public:
    // canvasResized runs after each layout of the canvas.
    LayoutArea(const QSize& extent, QWidget* window, std::function<void()> canvasResized);
    ~LayoutArea() override;

    QWidget* canvas() const { return canvas_; }
    QScrollBar* horizontalBar() const { return across_; }
    QScrollBar* verticalBar() const { return down_; }
    // The part of the canvas in view, in the canvas's coordinates.
    QRect shown() const;

    // Covers the window again after a change of its size.
    void fillWindow();
    // The window's client size for its natural one in room, with the scroll bars of this area.
    QSize fit(const QSize& natural, const QSize& room) const;
    // Scrolls as little as brings place (in the canvas's coordinates) into view; of a place
    // larger than the view, its top left.
    void showPlace(const QRect& place);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void layOut();
    void scrolled();
    void showFocused(QWidget* now);

    QSize extent_;
    std::function<void()> canvasResized_;
    QWidget* canvas_;
    QScrollBar* across_;
    QScrollBar* down_;
    // The square between the two bars.
    QWidget* corner_;
    QMetaObject::Connection focusWatch_;
};

} // namespace pelvoro

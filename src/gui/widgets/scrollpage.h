// SPDX-License-Identifier: MIT
#pragma once

#include <QScrollArea>
#include <QSize>

namespace pelvoro
{

// A window's whole content in a scroll area. On a screen whose available area holds the
// window it takes the size the toolkit gives a window of that content, so that nothing moves;
// on a smaller one the window is kept within the area, with the content scrolling and every
// control still reachable (the focused one is scrolled into view). The window is fitted when
// it is shown and again once the window manager's frame is known.
class ScrollPage : public QScrollArea
{
    Q_OBJECT

public:
    // Lays page, whose layout is set, out in window, which must have no layout yet.
    ScrollPage(QWidget* window, QWidget* page);

    // The content's own size, never bounded as a scroll area's is.
    QSize sizeHint() const override;
    // The window's size on a screen that holds it: the content's, as the toolkit sizes a new
    // window (at most two thirds of the screen, at least the layout's minimum).
    QSize naturalWindowSize() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QWidget* window_;
    QSize frameFitted_{-1, -1}; // the frame the window was last fitted with
    bool pending_ = false;
};

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace pelvoro
{

// Where a window of outer size frame goes on a screen: centred on the screen (its top 2
// pixels above the centre), then moved into the screen's available area as far as it goes,
// so that a window larger than the area has its left and top edges on it.
QPoint CentredPlace(const QSize& frame, const QRect& screen, const QRect& available);

// The client size a window takes for its natural one where that does not fit room, the client
// size its screen leaves it.
using ClientFit = std::function<QSize(const QSize& natural, const QSize& room)>;

// The main window's size and place on its first frame: the outer width (frame included)
// fixed, and the window centred; on a screen whose available area is smaller, the size that
// fit gives. The window manager's frame is known only once the window is shown, so both are
// worked out again then, once.
class FirstFramePlacement
{
public:
    // resized runs after each change of the size, before the window is moved.
    FirstFramePlacement(QWidget* window, std::function<void()> resized, ClientFit fit);

    // Sets the outer width, or the size fit gives, and centres the window with the frame as
    // known now.
    void NarrowAndCentre(int outerWidth);
    // From the window's move and resize events.
    void FrameMayHaveChanged();

private:
    QWidget* window_;
    std::function<void()> resized_;
    ClientFit fit_;
    int outerWidth_ = 0;
    // The client height before the first placement, which fit starts from every time.
    int naturalHeight_ = 0;
    bool placed_ = false;
    // The frame size the width and position were last worked out with.
    QSize appliedFrame_;
    bool recentrePending_ = false;
    // Set once the width and position have been worked out with the window manager's frame.
    bool frameCentred_ = false;
};

} // namespace pelvoro

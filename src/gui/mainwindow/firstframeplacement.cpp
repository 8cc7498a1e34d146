// SPDX-License-Identifier: MIT
#include "gui/mainwindow/firstframeplacement.h"

#include "gui/mainwindow/windowplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace pelvoro
{

QPoint CentredPlace(const QSize& frame, const QRect& screen, const QRect& available)
{
    // Integer division truncates toward zero, as the layout was worked out.
    QPoint at((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2 - 2);
    // Kept off the panels, and where the window is too large its left and top edges stay
    // reachable: the title bar with them.
    at.setX(std::max(std::min(at.x(), available.right() + 1 - frame.width()), available.left()));
    at.setY(std::max(std::min(at.y(), available.bottom() + 1 - frame.height()), available.top()));
    return at;
}

FirstFramePlacement::FirstFramePlacement(QWidget* window, std::function<void()> resized,
                                         ClientFit fit)
    : window_(window), resized_(std::move(resized)), fit_(std::move(fit))
{
}

void FirstFramePlacement::NarrowAndCentre(int outerWidth)
{
    if (!placed_)
        naturalHeight_ = window_->height();
    placed_ = true;
    outerWidth_ = outerWidth;
    // The outer width and the centring count the window manager's frame, once it is known.
    const QSize frame = window_->frameGeometry().size() - window_->size();
    appliedFrame_ = frame;
    const QScreen* screen = QGuiApplication::primaryScreen();
    QSize client(outerWidth_ - frame.width(), naturalHeight_);
    const QRect whole = screen ? screen->geometry() : QRect(QPoint(0, 0), client + frame);
    const QRect available = screen ? screen->availableGeometry() : whole;
    const QSize room = available.size() - frame;
    if (fit_ && (client.width() > room.width() || client.height() > room.height())) {
        // A scaled screen's size, and the frame's, are rounded to whole pixels of the scale:
        // a window fitted to it keeps a pixel clear on each side, so that its frame is on the
        // screen.
        const int slack = screen && screen->devicePixelRatio() != 1.0 ? 2 : 0;
        client = fit_(client, (room - QSize(slack, slack)).expandedTo(QSize(0, 0)));
    }
    window_->resize(client);
    if (resized_)
        resized_();
    const QSize outer = window_->size() + frame;
    const std::optional<PlaceRequest>& request = FirstFrameRequest();
    window_->move(request ? RequestedPlace(*request, outer, whole, available)
                          : CentredPlace(outer, whole, available));
}

void FirstFramePlacement::FrameMayHaveChanged()
{
    // Worked out again after the event that brought the frame, so that no geometry of the show
    // itself comes later; and only for that first frame: from then on maximising, restoring and
    // resizing are the window manager's and the user's, and a frame that changes with them is
    // left alone.
    if (!placed_ || frameCentred_ || recentrePending_ ||
        window_->frameGeometry().size() - window_->size() == appliedFrame_)
        return;
    recentrePending_ = true;
    QMetaObject::invokeMethod(
        window_,
        [this] {
            recentrePending_ = false;
            if (frameCentred_ || window_->frameGeometry().size() - window_->size() == appliedFrame_)
                return;
            frameCentred_ = true;
            if (!(window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                NarrowAndCentre(outerWidth_);
        },
        Qt::QueuedConnection);
}

} // namespace pelvoro

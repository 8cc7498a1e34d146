// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <string_view>

namespace pelvoro
{

// Where the command line asks the first frame to stand, as X11's -geometry gives it: an offset
// from the screen's left or right edge and from its top or bottom edge. The window's layout is
// fixed, so a size in the option is read and then left unused.
struct PlaceRequest {
    int X = 0;
    int Y = 0;
    bool FromRight = false;  // -X: the frame's right edge X pixels from the screen's
    bool FromBottom = false; // -Y: the frame's bottom edge Y pixels from the screen's
    friend bool operator==(const PlaceRequest&, const PlaceRequest&) = default;
};

// The geometry text [=][WxH][{+-}X{+-}Y]. Nullopt for a text of another form; a text with a
// size and no offsets asks for no place: the request is then empty.
std::optional<std::optional<PlaceRequest>> ParseGeometry(std::string_view text);

// The top-left of a frame of size frame placed as request asks on screen, moved into the
// available area as the centring is, so that its left and top edges stay reachable.
QPoint RequestedPlace(const PlaceRequest& request, const QSize& frame, const QRect& screen,
                      const QRect& available);

// The place the first frame of the main window takes instead of the centre; none by default.
void SetFirstFrameRequest(const std::optional<PlaceRequest>& request);
const std::optional<PlaceRequest>& FirstFrameRequest();

} // namespace pelvoro

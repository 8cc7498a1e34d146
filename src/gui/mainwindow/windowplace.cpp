// SPDX-License-Identifier: MIT
#include "gui/mainwindow/windowplace.h"

#include <algorithm>
#include <charconv>

namespace pelvoro
{
namespace
{

// Digits at the front of text, taken off it; nullopt when there are none or too many to be a
// screen position.
std::optional<int> TakeNumber(std::string_view& text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error test comes first: an empty text fails it, so front() is never called on one.
    // from_chars itself accepts a minus, so the sign test is what refuses "+-5".
    if (ec != std::errc{} || end == text.data() || text.front() == '-' || text.front() == '+' ||
        value > 100000)
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// A sign and the digits after it, taken off text.
std::optional<std::pair<bool, int>> TakeOffset(std::string_view& text)
{
    if (text.empty() || (text.front() != '+' && text.front() != '-'))
        return std::nullopt;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    const std::optional<int> n = TakeNumber(text);
    if (!n)
        return std::nullopt;
    // The sign stays apart from the number because -0 and +0 name opposite edges.
    return std::pair{negative, *n};
}

std::optional<PlaceRequest>& Request()
{
    static std::optional<PlaceRequest> request;
    return request;
}

} // namespace

std::optional<std::optional<PlaceRequest>> ParseGeometry(std::string_view text)
{
    if (text.starts_with('='))
        text.remove_prefix(1);
    // A width needs its x and height, so "800" is refused, while "800x600", "=" and an empty text
    // give the empty request.
    if (!text.empty() && text.front() != '+' && text.front() != '-') {
        if (!TakeNumber(text) || text.empty() || (text.front() != 'x' && text.front() != 'X'))
            return std::nullopt;
        text.remove_prefix(1);
        if (!TakeNumber(text))
            return std::nullopt;
    }
    if (text.empty())
        return std::optional<PlaceRequest>();
    const auto x = TakeOffset(text);
    const auto y = x ? TakeOffset(text) : std::nullopt;
    // A missing X leaves y empty too, so a lone offset fails here, as does trailing text.
    if (!y || !text.empty())
        return std::nullopt;
    return std::optional<PlaceRequest>(PlaceRequest{x->second, y->second, x->first, y->first});
}

QPoint RequestedPlace(const PlaceRequest& request, const QSize& frame, const QRect& screen,
                      const QRect& available)
{
    // QRect's right() is its last pixel, hence the + 1: with X 10 from the right, a screen 1920
    // wide from 0 and a frame 800 wide, x is 1919 + 1 - 10 - 800 = 1110.
    QPoint at(request.FromRight ? screen.right() + 1 - request.X - frame.width()
                                : screen.left() + request.X,
              request.FromBottom ? screen.bottom() + 1 - request.Y - frame.height()
                                 : screen.top() + request.Y);
    // The left limit is applied last, so it wins when the frame is wider than the available area.
    at.setX(std::max(std::min(at.x(), available.right() + 1 - frame.width()), available.left()));
    at.setY(std::max(std::min(at.y(), available.bottom() + 1 - frame.height()), available.top()));
    return at;
}

void SetFirstFrameRequest(const std::optional<PlaceRequest>& request)
{
    Request() = request;
}

const std::optional<PlaceRequest>& FirstFrameRequest()
{
    // The reference is to the stored request itself, so a later SetFirstFrameRequest shows through
    // it.
    return Request();
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
// The X server as the display tests read it, through the toolkit's own connection: the root
// window, atoms, the 32-bit items of window properties, and where a window and its frame stand.
#pragma once

#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace pelvoro::test
{

inline xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline xcb_window_t Root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
}

inline xcb_window_t Id(const QWidget& w)
{
    return static_cast<xcb_window_t>(w.winId());
}

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

inline xcb_atom_t Atom(const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(Connection(),
                              xcb_intern_atom(Connection(), 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit items of a window property (atoms, cardinals, window ids).
inline std::vector<std::uint32_t> Property(xcb_window_t window, const char* name)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            Connection(),
            xcb_get_property(Connection(), 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

// Left, right, top, bottom, as the window manager announces them.
inline QMargins FrameExtents(const QWidget& w)
{
    const auto e = Property(Id(w), "_NET_FRAME_EXTENTS");
    if (e.size() != 4)
        return {};
    return {int(e[0]), int(e[2]), int(e[1]), int(e[3])};
}

// A window's client area on the screen, as the X server has it.
inline QRect ClientOnScreen(const QWidget& w)
{
    const Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(
            Connection(), xcb_translate_coordinates(Connection(), Id(w), Root(), 0, 0), nullptr),
        &std::free);
    const Reply<xcb_get_geometry_reply_t> size(
        xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), Id(w)), nullptr),
        &std::free);
    if (!at || !size)
        return {};
    return {at->dst_x, at->dst_y, size->width, size->height};
}

inline QRect FrameOnScreen(const QWidget& w)
{
    return ClientOnScreen(w).marginsAdded(FrameExtents(w));
}

// Whether a window manager manages the screen: openbox announces itself on the root window once
// it does. Waits for it a while.
inline bool WindowManagerRuns()
{
    return QTest::qWaitFor([] { return !Property(Root(), "_NET_SUPPORTING_WM_CHECK").empty(); },
                           10000);
}

// Long enough for a window that answers a frame change with a geometry of its own to have done
// so, and for the window manager to have answered that.
inline void Settle()
{
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(100);
        // A round trip: every request sent so far has reached the server.
        std::free(
            xcb_get_input_focus_reply(Connection(), xcb_get_input_focus(Connection()), nullptr));
    }
}

} // namespace pelvoro::test

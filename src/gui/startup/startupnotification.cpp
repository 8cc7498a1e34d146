// SPDX-License-Identifier: MIT
#include "gui/startup/startupnotification.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace pelvoro
{
namespace
{

// Waits for the server's answer, one round trip per name. The 0 for only_if_exists has the server
// create a name nobody has interned yet. The reply is malloc'd by xcb, hence free; a failed
// request gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

std::string StartupRemoveMessage(const std::string& id)
{
    std::string message = "remove: ID=";
    if (id.find_first_of(" \"\\") == std::string::npos)
        return message + id;
    // Inside the quotes a quote or backslash gets a backslash before it: the id a "b becomes "a
    // \"b".
    message += '"';
    for (const char c : id) {
        if (c == '"' || c == '\\')
            message += '\\';
        message += c;
    }
    return message + '"';
}

void CompleteStartup(const std::string& id, const QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Without a window handle, winId() below would force a native window into being.
    if (!x11 || id.empty() || !window.windowHandle())
        return;
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t begin = Atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = Atom(connection, "_NET_STARTUP_INFO");
    // The message ends with its NUL, which may begin a piece of its own.
    const std::string message = StartupRemoveMessage(id) + '\0';
    // "remove: ID=" is 11 bytes, so an id of 9 makes 21 with the NUL: one full piece, then one
    // holding the NUL alone.
    for (std::size_t at = 0; at < message.size(); at += 20) {
        // Zeroed for each piece, so a short last one is padded with NULs.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = static_cast<xcb_window_t>(window.winId());
        event.type = at == 0 ? begin : more;
        std::memcpy(event.data.data8, message.data() + at,
                    std::min<std::size_t>(20, message.size() - at));
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
    }
    // The events are only queued until this flush.
    xcb_flush(connection);
}

} // namespace pelvoro

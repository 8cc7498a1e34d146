// SPDX-License-Identifier: MIT
#pragma once

#include "gui/startup/windowrequest.h"

#include <dbus/dbus.h>

#include <cstddef>
#include <string>
#include <variant>

namespace pelvoro
{

// The window's name on the session bus: the desktop entry's id, as D-Bus activation asks.
inline constexpr const char* BusName = "org.brellwick.Pelvoro";
inline constexpr const char* ObjectPath = "/org/brellwick/Pelvoro";
// The desktop's interface for applications, and the window's own, which takes a text.
inline constexpr const char* ApplicationInterface = "org.freedesktop.Application";
inline constexpr const char* LookupInterface = "org.brellwick.Pelvoro";
// The desktop action that looks up the selection.
inline constexpr const char* SelectionAction = "look-up-selection";

// The longest text taken over the bus, in bytes: more than the window reads of any text (its
// first 1,000,000 UTF-16 units are at most 3,000,000 bytes of UTF-8).
inline constexpr std::size_t MaxTextBytes = 4'000'000;
// The longest activation token or startup id taken; launchers' tokens are far shorter.
inline constexpr std::size_t MaxTokenBytes = 4096;

// A call the window does not take: the D-Bus error to answer it with.
struct RequestRefused {
    std::string Name;
    std::string Message;
};

// What a method call to the window asks, or why it is refused: Activate, ActivateAction with
// the selection's action and no parameter, and LookUp with a text, each with its platform data
// (a{sv}, of which the strings "activation-token" and "desktop-startup-id" are read and other
// entries passed over). A wrong signature, an unknown method or action, Open (the window opens
// no files) and a text or token over its limit are refused.
std::variant<WindowRequest, RequestRefused> ReadRequest(DBusMessage* call);

// The call that hands request to the running window; nullptr when out of memory. It never
// starts the service by activation: only a running window is asked.
DBusMessage* NewRequestCall(const WindowRequest& request);

// The introspection data of the window's object.
const char* IntrospectionXml();

} // namespace pelvoro

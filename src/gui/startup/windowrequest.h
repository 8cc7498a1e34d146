// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pelvoro
{

// What a start of the program, or a launcher over the session bus, asks of the window.
struct WindowRequest {
    enum class Kind {
        Show,      // only to be shown and brought to the front
        Text,      // Text to be taken as a paste is
        Selection, // the desktop's primary selection, else the clipboard, taken as a paste is
    };
    Kind What = Kind::Show;
    // Well-formed UTF-8.
    std::string Text;
    // Whether the window is to be raised and activated: a request from another start or a
    // launcher; not the window's own start, which shows it anyway.
    bool Activate = false;
    // The launcher's token that lets the window come to the front: Wayland's xdg-activation
    // token and the X11 startup notification id, empty when none was given.
    std::string ActivationToken;
    std::string StartupId;
};

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include "gui/startup/windowrequest.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace pelvoro
{

// Requests on their way from the bus's thread to the window's: at most one waits at a time, so
// that a peer that calls faster than the window takes its calls neither fills memory nor
// holds the window up.
class RequestMailbox
{
public:
    enum class Offered { Accepted, Busy };

    // Puts request in for the window, from sender (a bus connection's unique name; empty for
    // this start's own). A request of the same sender still waiting refuses it (Busy); one of
    // another sender gives way to it, as the newer wish of the desktop's user. Calls the wake
    // function, if one is set, after a request is put in.
    Offered Offer(WindowRequest request, const std::string& sender);
    // The waiting request, taken out; nothing when none waits.
    std::optional<WindowRequest> Take();
    // Set from the window's thread: called on the offering thread after each request put in.
    // Empty for none; once it is reset, it is no longer called.
    void SetWake(std::function<void()> wake);

private:
    std::mutex lock_;
    std::optional<WindowRequest> waiting_;
    std::string sender_;
    std::function<void()> wake_;
};

} // namespace pelvoro

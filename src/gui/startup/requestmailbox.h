// SPDX-License-Identifier: MIT
#pragma once

#include "gui/startup/windowrequest.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace pelvoro
{

// Requests on their way from the bus's thread to the window's, taken in the order they came:
// a few at a time, and one of each sender, so that a peer that calls faster than the window
// takes its calls neither fills memory nor holds the window up.
class RequestMailbox
{
public:
    enum class Offered { Accepted, Busy };
    static constexpr std::size_t MaxWaiting = 8;

    // Puts request in for the window, from sender (a bus connection's unique name; empty for
    // this start's own). Busy, and nothing put in, while a request of the same sender waits or
    // MaxWaiting do. Calls the wake function, if one is set, after a request is put in.
    Offered Offer(WindowRequest request, const std::string& sender);
    // The request that waited longest, taken out; nothing when none waits.
    std::optional<WindowRequest> Take();
    // Set from the window's thread: called on the offering thread after each request put in.
    // Empty for none; once it is reset, it is no longer called.
    void SetWake(std::function<void()> wake);

private:
    std::mutex lock_;
    std::deque<std::pair<std::string, WindowRequest>> waiting_;
    std::function<void()> wake_;
};

} // namespace pelvoro

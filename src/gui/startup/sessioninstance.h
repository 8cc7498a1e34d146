// SPDX-License-Identifier: MIT
#pragma once

#include "gui/startup/requestmailbox.h"
#include "gui/startup/startupthread.h"
#include "gui/startup/windowrequest.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

namespace pelvoro
{

// How long a start waits for the running window to answer it before it opens its own.
inline constexpr std::chrono::milliseconds HandOverBound{500};
// How long the window, about to be shown, waits for the bus to tell whether another window runs.
inline constexpr std::chrono::milliseconds ClaimBound{500};

// The one window of the desktop session. On a thread of its own, so that the window's thread
// never waits for the bus before its first frame, it connects to the session bus (named by
// DBUS_SESSION_BUS_ADDRESS, else the user's bus in XDG_RUNTIME_DIR; none is started) and asks for
// the window's name. Owning it, it serves the window's interface there until it is destroyed,
// handing each request accepted to mailbox. Another owner running, it hands this start's
// request to it instead, and once the owner has taken it, ends the process with status 0 at
// once, unless the window was committed to before (BeforeShow). With no session bus, or no answer
// from the owner within HandOverBound, the start is alone: it opens its own window, and says
// nothing of it.
class SessionInstance
{
public:
    enum class Outcome {
        Pending,    // not known yet
        Owner,      // this start owns the name and serves it
        HandedOver, // the running window took this start's request
        Refused,    // the running window answered with an error (RefusedMessage)
        Alone,      // no bus, no answer, or the window is to be shown all the same
    };

    // Nothing to ask (a command line to be refused): no connection at all, Alone at once.
    SessionInstance(std::optional<WindowRequest> request, RequestMailbox& mailbox);
    ~SessionInstance();
    SessionInstance(const SessionInstance&) = delete;
    SessionInstance& operator=(const SessionInstance&) = delete;

    Outcome Now() const;
    // Waits while the request is being handed over (bounded by HandOverBound), and not for the
    // bus otherwise: the outcome so far.
    Outcome AfterToolkit();
    // The window is about to be shown: waits for the outcome for at most ClaimBound (and a
    // hand-over already begun), and from then on no hand-over begins. Pending counts as Alone.
    Outcome BeforeShow();
    std::string RefusedMessage() const;

private:
    struct Connection;
    void Run(std::optional<WindowRequest> request);
    void Finish(Outcome outcome, std::string message = {});

    RequestMailbox& mailbox_;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    Outcome outcome_ = Outcome::Pending;
    bool handingOver_ = false;
    bool committed_ = false;
    std::string refused_;
    // An eventfd that ends the serving.
    int stop_ = -1;
    std::optional<StartupThread> thread_;
};

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#include "gui/startup/requestmailbox.h"

#include <utility>

namespace pelvoro
{

RequestMailbox::Offered RequestMailbox::Offer(WindowRequest request, const std::string& sender)
{
    const std::lock_guard<std::mutex> locked(lock_);
    if (waiting_ && sender_ == sender)
        return Offered::Busy;
    waiting_ = std::move(request);
    sender_ = sender;
    // Under the lock, so that a wake reset by the window's thread is never called afterwards.
    if (wake_)
        wake_();
    return Offered::Accepted;
}

std::optional<WindowRequest> RequestMailbox::Take()
{
    const std::lock_guard<std::mutex> locked(lock_);
    std::optional<WindowRequest> taken = std::move(waiting_);
    waiting_.reset();
    sender_.clear();
    return taken;
}

void RequestMailbox::SetWake(std::function<void()> wake)
{
    const std::lock_guard<std::mutex> locked(lock_);
    wake_ = std::move(wake);
}

} // namespace pelvoro

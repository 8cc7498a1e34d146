// SPDX-License-Identifier: MIT
#include "gui/startup/requestmailbox.h"

#include <algorithm>

namespace pelvoro
{

RequestMailbox::Offered RequestMailbox::Offer(WindowRequest request, const std::string& sender)
{
    const std::lock_guard<std::mutex> locked(lock_);
    if (waiting_.size() >= MaxWaiting ||
        std::any_of(waiting_.begin(), waiting_.end(),
                    [&sender](const auto& waiting) { return waiting.first == sender; }))
        return Offered::Busy;
    waiting_.emplace_back(sender, std::move(request));
    // Under the lock, so that a wake reset by the window's thread is never called afterwards.
    if (wake_)
        wake_();
    return Offered::Accepted;
}

std::optional<WindowRequest> RequestMailbox::Take()
{
    const std::lock_guard<std::mutex> locked(lock_);
    if (waiting_.empty())
        return std::nullopt;
    WindowRequest taken = std::move(waiting_.front().second);
    waiting_.pop_front();
    return taken;
}

void RequestMailbox::SetWake(std::function<void()> wake)
{
    const std::lock_guard<std::mutex> locked(lock_);
    wake_ = std::move(wake);
}

} // namespace pelvoro

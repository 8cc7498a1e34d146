// SPDX-License-Identifier: MIT
#include "core/practice/progresssaver.h"

#include <utility>

namespace pelvoro
{

// Runs the store's saves on one background thread, with mutex_ guarding what it shares with
// callers. Send queues a change and sets wanted_; Run wakes, moves the queue into the store during
// the save and leaves a report for TakeReports. thread_ is declared last, so Run starts once the
// other members exist.
ProgressSaver::ProgressSaver(ProgressStore store, std::function<void()> wake)
    : store_(std::move(store)), wake_(std::move(wake)), thread_([this] { Run(); })
{
}

ProgressSaver::~ProgressSaver()
{
    Flush();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void ProgressSaver::Send(const ProgressChange& change)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        incoming_.push_back(change);
        unsaved_ = true;
        wanted_ = true;
    }
    changed_.notify_all();
}

void ProgressSaver::Flush()
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (!unsaved_)
        return;
    const std::uint64_t ticket = ++asked_;
    wanted_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return ended_ >= ticket; });
}

std::vector<SaveReport> ProgressSaver::TakeReports()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(reports_, {});
}

void ProgressSaver::Run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return wanted_ || stop_; });
        // Tests wanted_ rather than stop_, so a save already asked for still runs before the
        // thread ends.
        if (!wanted_)
            return;
        wanted_ = false;
        // Read before saving, so a Flush arriving meanwhile waits for the next save: with asked_
        // at 1 it takes ticket 2, while this save sets ended_ to 1.
        const std::uint64_t ticket = asked_;
        lock.unlock();
        // The changes are taken once the file's lock is held, so that those sent while it was
        // waited for are written with the others.
        SaveReport report = store_.Save([this] {
            const std::lock_guard<std::mutex> taking(mutex_);
            for (ProgressChange& change : incoming_)
                store_.Add(std::move(change));
            incoming_.clear();
        });
        lock.lock();
        unsaved_ = !incoming_.empty() || store_.HasUnsaved();
        reports_.push_back(std::move(report));
        ended_ = ticket;
        changed_.notify_all();
        if (wake_) {
            // mutex_ is not recursive: a wake_ calling Send or TakeReports would deadlock if it
            // were held.
            lock.unlock();
            wake_();
            lock.lock();
        }
    }
}

} // namespace pelvoro

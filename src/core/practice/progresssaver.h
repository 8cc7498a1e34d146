// SPDX-License-Identifier: MIT
#pragma once

#include "core/practice/progresschange.h"
#include "core/practice/progressstore.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pelvoro
{

/// Saves a store's changes on a thread of its own, so that no answer waits for the disk. A
/// change sent while a save runs goes into the next one, and the changes that wait when a save
/// takes the lock are all written at once: answers in quick succession write the file once. A
/// failed save keeps its changes for the next, which the next change sent (or Flush) starts.
class ProgressSaver final : public ProgressSink
{
public:
    /// store: already loaded. wake is called on the saver's thread after each save, for the
    /// owner to call TakeReports on its own.
    ProgressSaver(ProgressStore store, std::function<void()> wake);
    /// Saves what waits (as Flush) and stops the thread.
    ~ProgressSaver() override;
    ProgressSaver(const ProgressSaver&) = delete;
    ProgressSaver& operator=(const ProgressSaver&) = delete;

    void Send(const ProgressChange& change) override;
    /// Returns once a save that began after this call has ended, when anything waited to be
    /// saved: every change sent before is in the file unless that save failed.
    void Flush();
    /// The reports of the saves ended since the last call, oldest first.
    std::vector<SaveReport> TakeReports();

private:
    void Run();

    ProgressStore store_; // the thread's alone once it runs
    std::function<void()> wake_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<ProgressChange> incoming_;
    std::vector<SaveReport> reports_;
    bool unsaved_ = false;    // changes wait in incoming_ or in the store
    bool wanted_ = false;     // a save is to begin
    std::uint64_t asked_ = 0; // saves asked for by Flush
    std::uint64_t ended_ = 0; // the last asked save that has ended
    bool stop_ = false;
    std::thread thread_;
};

} // namespace pelvoro

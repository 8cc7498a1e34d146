// SPDX-License-Identifier: MIT
#include "core/practice/progressbook.h"

#include <utility>

namespace pelvoro
{

// Keeps a window's progress up to date in memory while its answers wait to be saved. Record
// numbers and applies an answer and queues it; Take drops what a save has written and, given newer
// file content, applies the rest again.
void ApplyChange(ProgressState& state, const ProgressChange& change)
{
    RecordAnswer(state.Of(change.Version), change.Char, change.Answer, change.When);
    PutRound(state, change.Round);
}

ProgressBook::ProgressBook(ProgressState loaded, ProgressFileState file, ProgressSink* sink)
    : state_(std::move(loaded)), file_(std::move(file)), sink_(sink)
{
}

void ProgressBook::Record(ProgressChange change)
{
    change.Number = ++recorded_;
    ApplyChange(state_, change);
    // Without a sink no report would ever empty the queue.
    if (sink_ == nullptr)
        return;
    unsaved_.push_back(change);
    sink_->Send(unsaved_.back());
}

void ProgressBook::Take(SaveReport report)
{
    file_ = std::move(report.File);
    // Numbers rise along the queue, so dropping from the front is enough: with 2 to 5 waiting, a
    // report through 3 leaves 4 and 5.
    while (!unsaved_.empty() && unsaved_.front().Number <= report.SavedThrough)
        unsaved_.pop_front();
    if (report.State) {
        state_ = std::move(*report.State);
        for (const ProgressChange& change : unsaved_)
            ApplyChange(state_, change);
    }
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#pragma once

#include "core/practice/progresschange.h"

#include <cstdint>
#include <deque>

namespace pelvoro
{

/// The progress a window practises on: what was read, with every answer since applied. Each
/// answer is also sent to be saved and kept until a save report says it is in the file; a
/// report with what another window saved gives the file's state, and the answers not yet in
/// the file are applied to it again. Both kinds of practice (codes and passages) record here.
class ProgressBook
{
public:
    /// sink may be null: answers are then kept in memory only.
    ProgressBook(ProgressState loaded, ProgressFileState file, ProgressSink* sink);

    const ProgressState& State() const { return state_; }
    const ProgressFileState& File() const { return file_; }
    /// Answers recorded and not yet in the file.
    std::size_t Unsaved() const { return unsaved_.size(); }

    /// Numbers change, applies it and sends it to be saved.
    void Record(ProgressChange change);
    /// Takes in what a save did.
    void Take(SaveReport report);

private:
    ProgressState state_;
    ProgressFileState file_;
    ProgressSink* sink_;
    std::deque<ProgressChange> unsaved_;
    std::uint64_t recorded_ = 0;
};

} // namespace pelvoro

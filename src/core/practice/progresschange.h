// SPDX-License-Identifier: MIT
#pragma once

#include "core/practice/leitner.h"
#include "core/practice/progressfile.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pelvoro
{

/// One answer as progress takes it in. A window's answers are applied to whatever the file
/// holds when they are saved, so that two windows' answers add up.
struct ProgressChange {
    std::uint64_t Number = 0; ///< its place among one book's changes, from 1
    CodeVersion Version = CodeVersion::Cangjie3;
    char32_t Char = 0;
    Outcome Answer = Outcome::Right;
    std::int64_t When = 0; ///< milliseconds since 1970
    RoundRecord Round;     ///< the round it belongs to, with it counted
};

/// Applies change to state: RecordAnswer in the boxes of its version, PutRound of its round.
void ApplyChange(ProgressState& state, const ProgressChange& change);

/// What is wrong with the progress file now, from the least serious on. Each holds until a
/// later read or save shows otherwise.
enum class FileProblem {
    None,
    CannotSave,  ///< the folder or the file cannot be written: answers wait in memory
    Unreadable,  ///< the file cannot be read, and so is never replaced
    DamagedKept, ///< the file is damaged and cannot be set aside, and so is never replaced
};

/// A damaged line of the progress file: its number (from 1) and what is wrong with it.
struct FileDamage {
    std::int32_t Line = 0;
    std::string Message;
    bool operator==(const FileDamage&) const = default;
};

/// The state of the progress file as practice last found it.
struct ProgressFileState {
    FileProblem Problem = FileProblem::None;
    std::string Path;  ///< the file (Unreadable, DamagedKept) or its folder (CannotSave)
    std::string Error; ///< the system's message (Unreadable, CannotSave)
    FileDamage Damage; ///< DamagedKept: the damage
    /// The name a damaged file was renamed to this run, and its damage: it stays said,
    /// practice having started afresh.
    std::optional<std::string> SetAside;
    FileDamage SetAsideDamage;
    bool operator==(const ProgressFileState&) const = default;
};

/// What one save did.
struct SaveReport {
    /// Every change up to this number is in the file.
    std::uint64_t SavedThrough = 0;
    /// The file's content with the changes up to SavedThrough, when the save read what another
    /// window (or a user) had written, else none: the window's own changes are known to it.
    std::optional<ProgressState> State;
    ProgressFileState File;
    /// How many times the file has been written by this store, this save included.
    std::uint64_t Writes = 0;
};

/// Where a book sends the changes it records, to be saved.
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;
    virtual void Send(const ProgressChange& change) = 0;
};

} // namespace pelvoro

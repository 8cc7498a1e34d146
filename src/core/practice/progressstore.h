// SPDX-License-Identifier: MIT
#pragma once

#include "core/practice/progresschange.h"
#include "core/practice/progressfile.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelvoro
{

/// The progress file practice.txt in a folder (normally the user's data folder). Each save
/// takes the lock practice.txt.lock beside it, reads the file again when another window (or a
/// user) has written it since, applies the answers not yet in it and replaces it whole with
/// ReplaceFile, so that a kill or a full disk leaves the last good file and two windows' answers
/// add up. The file is read only when it is a regular file (a link to one is followed): a FIFO
/// or a device in its place is neither waited on nor replaced. Failures never throw: they are
/// the file's state (File()), which holds until a later read or save shows otherwise.
/// One thread at a time.
class ProgressStore
{
public:
    /// lockWait: how long a save waits for another window's lock before it gives up (and tries
    /// again with the next one).
    explicit ProgressStore(std::string folder,
                           std::chrono::milliseconds lockWait = std::chrono::seconds(4));

    const std::string& Folder() const { return folder_; }
    std::string FilePath() const;

    /// The saved progress, fresh when there is none. A damaged file is renamed aside (File()
    /// says to what) and gives a fresh state; one that can be neither read nor set aside gives
    /// a fresh state and is never replaced.
    ProgressState Load();

    /// Keeps change to be saved with the next Save.
    void Add(ProgressChange change);
    /// Saves the changes added and not yet in the file. locked is called once the lock is
    /// taken (or could not be), so that changes added there go into this save.
    SaveReport Save(const std::function<void()>& locked = {});
    /// Whether changes wait to be saved.
    bool HasUnsaved() const { return !pending_.empty(); }

    const ProgressFileState& File() const { return file_; }

private:
    // What identifies one version of the file: a save makes a new file (a new inode).
    struct FileStamp {
        unsigned long long Device = 0, Inode = 0;
        long long Size = -1, ModifiedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    enum class ReadKind { Read, Missing, Damaged, Unreadable };
    struct ReadResult {
        ReadKind Kind = ReadKind::Missing;
        ProgressState State;
        FileDamage Damage;
        std::string Error;
    };

    FileStamp Stamp() const;
    ReadResult ReadFile() const;
    // Renames the damaged file aside; false when it cannot.
    bool SetAside(const FileDamage& damage);
    void Unreadable(const std::string& error);

    std::string folder_;
    std::chrono::milliseconds lockWait_;
    ProgressFileState file_;
    ProgressWriter writer_;
    // The file as last read or written, with the changes up to appliedThrough_ applied.
    ProgressState disk_;
    std::uint64_t appliedThrough_ = 0;
    std::uint64_t savedThrough_ = 0;
    std::uint64_t writes_ = 0;
    std::vector<ProgressChange> pending_;
    // The file's stamp when this store last read or wrote it: while the file is still that one,
    // nobody else has written it, and a save need not read it again.
    std::optional<FileStamp> known_;
};

} // namespace pelvoro

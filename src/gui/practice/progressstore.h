// SPDX-License-Identifier: MIT
#pragma once

#include "core/practice/progressfile.h"

#include <QString>

#include <optional>

namespace pelvoro
{

// The practice progress file in a folder, normally the user's data folder. Every save takes
// the folder's lock, reads what another window may have saved meanwhile, merges it in and
// replaces the whole file atomically, so that a kill leaves the last good file and two
// windows lose no update. Failures never throw: they leave a notice to show once.
class ProgressStore
{
public:
    // folder: where the file lives; empty for the user's data folder (AppDataLocation).
    explicit ProgressStore(QString folder = {});

    static QString defaultFolder();
    QString filePath() const;

    // The saved progress; fresh when there is none. A damaged file is renamed aside (its name
    // is in the notice) and gives a fresh state.
    ProgressState load();

    // Merges the saved file into progress and writes the result. False when the file could
    // not be written; progress keeps every answer, to be saved with the next one.
    bool save(ProgressState& progress);

    // What went wrong last, for the user, or empty; taking it empties it.
    QString takeNotice();

private:
    // The file's state: fresh when it is missing or was damaged and is set aside; none when
    // it can be neither read nor set aside, and so must not be replaced.
    std::optional<ProgressState> readLocked();
    // Renames the damaged file aside; false when it cannot.
    bool setAside(const QString& why);

    // What identifies one version of the file: a save makes a new file (a new inode).
    struct FileStamp {
        unsigned long long device = 0, inode = 0;
        long long size = -1, modifiedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp stamp() const;

    QString folder_;
    QString notice_;
    bool unwritableTold_ = false;
    ProgressWriter writer_;
    // The file as this store last read or wrote it: while the file is still that one, nobody
    // else has saved, and a save need not read it again.
    std::optional<FileStamp> known_;
};

} // namespace pelvoro

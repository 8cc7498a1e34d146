// SPDX-License-Identifier: MIT
#include "core/practice/progressstore.h"

#include "core/files/filebytes.h"
#include "core/files/replacefile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvoro
{
namespace
{

const std::string FileName = "practice.txt";
// Larger than any progress a learner makes in a lifetime, smaller than what would exhaust memory.
constexpr std::size_t MaxFileBytes = std::size_t{1} << 30;

// The folder's lock: an exclusive flock on practice.txt.lock, which the system lets go of
// when its holder exits, however it exits, so that a killed window leaves no stale lock. The
// file lives only while it is held: the holder removes it before letting go, and a window that
// locked a file so removed (the name now another file's, or none) tries again.
class FolderLock
{
public:
    FolderLock(std::string path, std::chrono::milliseconds wait) : path_(std::move(path))
    {
        const auto until = std::chrono::steady_clock::now() + wait;
        while (!Taken()) {
            if (!error_.empty() || std::chrono::steady_clock::now() >= until) {
                if (error_.empty())
                    error_ = "another window holds " + path_;
                Release(false);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~FolderLock() { Release(true); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    explicit operator bool() const { return held_; }
    const std::string& Error() const { return error_; }

private:
    // One try; error_ is set for a failure that waiting does not mend.
    bool Taken()
    {
        if (fd_ < 0) {
            fd_ =
                ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
            if (fd_ < 0) {
                error_ = std::strerror(errno);
                return false;
            }
        }
        struct stat held {
        };
        if (::fstat(fd_, &held) != 0 || !S_ISREG(held.st_mode)) {
            error_ = path_ + " is not a regular file";
            return false;
        }
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                error_ = std::strerror(errno);
            return false;
        }
        struct stat named {
        };
        if (::lstat(path_.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino) {
            held_ = true;
            return true;
        }
        // Removed by the holder before: open the name again.
        Release(false);
        return false;
    }
    void Release(bool remove)
    {
        if (remove && held_)
            ::unlink(path_.c_str());
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        held_ = false;
    }

    std::string path_;
    int fd_ = -1;
    bool held_ = false;
    std::string error_;
};

// The folder made where it is missing; the system's message where it cannot be.
std::string MakeFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error ? error.message() : std::string();
}

bool Exists(const std::string& path)
{
    struct stat info {
    };
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace

ProgressStore::ProgressStore(std::string folder, std::chrono::milliseconds lockWait)
    : folder_(std::move(folder)), lockWait_(lockWait)
{
}

std::string ProgressStore::FilePath() const
{
    return folder_.empty() || folder_.back() == '/' ? folder_ + FileName : folder_ + "/" + FileName;
}

ProgressStore::FileStamp ProgressStore::Stamp() const
{
    struct stat st {
    };
    if (::stat(FilePath().c_str(), &st) != 0)
        return {};
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
            static_cast<long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

ProgressStore::ReadResult ProgressStore::ReadFile() const
{
    ReadResult result;
    FileBuffer bytes;
    try {
        const ReadOnlyFile file(FilePath(), FileKinds::RegularOnly);
        bytes = ReadWhole(file, MaxFileBytes,
                          [] { return LoadError(LoadErrorKind::TooManyLines, "File too large"); });
    } catch (const LoadError& e) {
        if (e.Kind() == LoadErrorKind::NotFound)
            return result;
        result.Kind = ReadKind::Unreadable;
        result.Error = e.what();
        return result;
    }
    try {
        result.State = ParseProgress(bytes.View());
        result.Kind = ReadKind::Read;
    } catch (const ProgressError& e) {
        result.Kind = ReadKind::Damaged;
        result.Damage = {e.Line(), e.what()};
    }
    return result;
}

bool ProgressStore::SetAside(const FileDamage& damage)
{
    // Through a link the file it names is set aside, and the link is left for the next save.
    int error = 0;
    const std::string target = ReplacedFile(FilePath(), error);
    if (error == 0) {
        char stamp[32] = "";
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (::localtime_r(&now, &local) != nullptr)
            std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        std::string aside = target + ".damaged-" + stamp;
        for (int n = 2; Exists(aside); ++n)
            aside = target + ".damaged-" + stamp + "-" + std::to_string(n);
        if (::rename(target.c_str(), aside.c_str()) == 0) {
            file_.SetAside = aside.substr(aside.rfind('/') + 1);
            file_.SetAsideDamage = damage;
            file_.Problem = FileProblem::None;
            return true;
        }
    }
    file_.Problem = FileProblem::DamagedKept;
    file_.Path = FilePath();
    file_.Damage = damage;
    return false;
}

void ProgressStore::Unreadable(const std::string& error)
{
    file_.Problem = FileProblem::Unreadable;
    file_.Path = FilePath();
    file_.Error = error;
}

ProgressState ProgressStore::Load()
{
    // Without the lock (a folder that cannot be written) the file is still read; setting a
    // damaged one aside then fails too, and the file is kept.
    const bool made = MakeFolder(folder_).empty();
    const std::optional<FolderLock> lock =
        made ? std::optional<FolderLock>(std::in_place, FilePath() + ".lock", lockWait_)
             : std::nullopt;
    ReadResult read = ReadFile();
    disk_ = {};
    switch (read.Kind) {
    case ReadKind::Read:
        disk_ = std::move(read.State);
        [[fallthrough]];
    case ReadKind::Missing:
        known_ = Stamp();
        break;
    case ReadKind::Damaged:
        if (SetAside(read.Damage))
            known_ = Stamp();
        break;
    case ReadKind::Unreadable:
        Unreadable(read.Error);
        break;
    }
    return disk_;
}

void ProgressStore::Add(ProgressChange change)
{
    pending_.push_back(std::move(change));
}

SaveReport ProgressStore::Save(const std::function<void()>& locked)
{
    SaveReport report;
    const auto done = [&] {
        report.SavedThrough = savedThrough_;
        report.File = file_;
        report.Writes = writes_;
        return std::move(report);
    };
    // A file known to be unreadable or damaged stays said until a read shows otherwise.
    const auto cannotSave = [&](std::string error) {
        if (file_.Problem <= FileProblem::CannotSave) {
            file_.Problem = FileProblem::CannotSave;
            file_.Path = folder_;
            file_.Error = std::move(error);
        }
        return done();
    };
    std::string error = MakeFolder(folder_);
    std::optional<FolderLock> lock;
    if (error.empty()) {
        lock.emplace(FilePath() + ".lock", lockWait_);
        if (!*lock)
            error = lock->Error();
    }
    if (locked)
        locked();
    if (!error.empty())
        return cannotSave(error);
    if (pending_.empty() && file_.Problem == FileProblem::None)
        return done();

    if (!known_ || Stamp() != *known_) {
        ReadResult read = ReadFile();
        switch (read.Kind) {
        case ReadKind::Read:
        case ReadKind::Missing:
            disk_ = std::move(read.State);
            appliedThrough_ = savedThrough_;
            known_ = Stamp();
            report.State.emplace();
            file_.Problem = FileProblem::None;
            break;
        case ReadKind::Damaged:
            // What this store knew of the file stays: it is written again with the answers.
            if (!SetAside(read.Damage))
                return done();
            known_ = Stamp();
            break;
        case ReadKind::Unreadable:
            Unreadable(read.Error);
            return done();
        }
    }
    for (const ProgressChange& change : pending_)
        if (change.Number > appliedThrough_) {
            ApplyChange(disk_, change);
            appliedThrough_ = change.Number;
        }
    if (report.State)
        *report.State = disk_;
    const ReplaceOutcome written = ReplaceFile(FilePath(), writer_.Format(disk_));
    // On a failure the old file is as it was: while nobody else writes it, disk_ with the
    // changes applied is what the next save writes.
    if (!written)
        return cannotSave(written.Message);
    ++writes_;
    known_ = Stamp();
    if (!pending_.empty())
        savedThrough_ = pending_.back().Number;
    pending_.clear();
    file_.Problem = FileProblem::None;
    file_.Path.clear();
    file_.Error.clear();
    file_.Damage = {};
    return done();
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
#include "core/files/replacefile.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvoro
{
namespace
{

// As the kernel's own limit on the links one lookup follows.
constexpr int MaxLinks = 40;

// A bare name gives "." rather than an empty string, because the result is both joined with "/"
// and opened as a folder for the final sync.
std::string FolderOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Takes the error as a value, so callers must pick up errno before any cleanup that could change
// it.
ReplaceOutcome Failed(int error, const char* step, const std::string& path)
{
    return {error, std::string(step) + " " + path + ": " + std::strerror(error)};
}

// A new file beside target that no other writer has: made with O_EXCL, never through a link.
int MakeNewFile(const std::string& target, std::string& made)
{
    // The process id separates processes and the counter separates threads: "/a/b.txt" in process
    // 12 first tries "/a/.b.txt.new-12-0". A leftover of that name gives EEXIST and the next
    // number is tried; another error returns at once with errno set for the caller.
    static std::atomic<unsigned> counter{0};
    const std::string stem = FolderOfPath(target) + "/." + NameOfPath(target) + ".new-" +
                             std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = stem + std::to_string(counter.fetch_add(1));
        const int fd =
            ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes)
{
    // write may take fewer bytes than it was given, so what it took is dropped from the front and
    // the rest is offered again.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

std::string ReplacedFile(const std::string& path, int& error)
{
    std::string at = path;
    // The loop runs 41 times: 40 links may be followed, and the last round still examines what the
    // 40th names.
    for (int links = 0; links <= MaxLinks; ++links) {
        struct stat info {
        };
        if (::lstat(at.c_str(), &info) != 0) {
            // A name not yet taken is a valid target, reached directly or through a dangling link.
            // If its folder is missing too, creating the new file is what fails.
            if (errno == ENOENT) {
                error = 0;
                return at;
            }
            error = errno;
            return {};
        }
        if (S_ISREG(info.st_mode)) {
            error = 0;
            return at;
        }
        if (!S_ISLNK(info.st_mode)) {
            error = ENOTSUP;
            return {};
        }
        std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
        if (n < 0) {
            error = errno;
            return {};
        }
        target.resize(static_cast<std::size_t>(n));
        // A relative link counts from the folder of the link, not the current one: "/h/rc" linking
        // to "dot/rc" becomes "/h/dot/rc".
        at = target.starts_with('/') ? target : FolderOfPath(at) + "/" + target;
    }
    error = EINVAL;
    return {};
}

ReplaceOutcome ReplaceFile(const std::string& path, std::string_view bytes)
{
    int error = 0;
    const std::string target = ReplacedFile(path, error);
    if (error != 0)
        return error == ENOTSUP ? ReplaceOutcome{error, path + " is not a regular file"}
                                : Failed(error, "cannot follow", path);
    struct stat old {
    };
    const bool existed = ::stat(target.c_str(), &old) == 0;

    std::string made;
    const int fd = MakeNewFile(target, made);
    if (fd < 0)
        return Failed(errno, "cannot create a file beside", target);
    // For failures while fd is still open. The errno argument is copied before close and unlink
    // run, so the message names the real cause.
    const auto fail = [&](int why, const char* step) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(made.c_str());
        return Failed(why, step, target);
    };
    // Done before the rename, so the path never shows the new content with other permissions. The
    // mask 07777 keeps the set-id and sticky bits along with the usual nine.
    if (existed && ::fchmod(fd, old.st_mode & 07777) != 0)
        return fail(errno, "cannot keep the permissions of");
    // The data must be on the disk before the rename makes it the file: a full disk shows here,
    // and a crash after the rename finds the whole new file.
    if (!WriteAll(fd, bytes))
        return fail(errno, "cannot write");
    if (::fsync(fd) != 0)
        return fail(errno, "cannot write");
    // Some file systems report a failed write only at close, so its result is checked before the
    // rename. The fail helper is not used from here on, since it would close the descriptor a
    // second time.
    const int closed = ::close(fd);
    if (closed != 0) {
        const int why = errno;
        ::unlink(made.c_str());
        return Failed(why, "cannot write", target);
    }
    // The new file lies in the target's folder, so this stays within one file system, where rename
    // swaps the name in a single step.
    if (::rename(made.c_str(), target.c_str()) != 0) {
        const int why = errno;
        ::unlink(made.c_str());
        return Failed(why, "cannot replace", target);
    }
    // The rename itself on the disk; a folder that cannot be synced loses nothing written.
    const int folder = ::open(FolderOfPath(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

} // namespace pelvoro

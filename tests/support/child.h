// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pelvoro::test
{

struct ChildResult {
    bool exited = false; // false: killed by a signal
    int status = -1;     // the exit status when it exited
    std::string output;  // what it wrote to its pipe
};

// The exit status of a child that was to run as user nobody and could not become it.
inline constexpr int CannotDropRoot = 77;

inline void WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// A child process and the read ends of its pipes.
template <std::size_t Pipes> struct Spawned {
    pid_t pid = -1;
    std::array<int, Pipes> read{};
};

// Forks a child that runs body, as user nobody when asked, and then exits with status 0. body
// gets the write ends of Pipes new pipes; the parent keeps their read ends.
template <std::size_t Pipes>
Spawned<Pipes> Spawn(const std::function<void(const std::array<int, Pipes>& write)>& body,
                     bool asNobody = false)
{
    std::array<int, Pipes> read{};
    std::array<int, Pipes> write{};
    // Closes the first `made` pipes and throws the error of the call that failed.
    const auto fail = [&](std::size_t made) {
        const int error = errno;
        for (std::size_t k = 0; k < made; ++k) {
            ::close(read[k]);
            ::close(write[k]);
        }
        throw std::runtime_error(std::strerror(error));
    };
    for (std::size_t k = 0; k < Pipes; ++k) {
        int fds[2];
        if (::pipe(fds) != 0)
            fail(k);
        read[k] = fds[0];
        write[k] = fds[1];
    }
    const passwd* nobody = asNobody ? ::getpwnam("nobody") : nullptr;
    const uid_t uid = nobody ? nobody->pw_uid : 0;
    const gid_t gid = nobody ? nobody->pw_gid : 0;
    const pid_t pid = ::fork();
    if (pid < 0)
        fail(Pipes);
    if (pid == 0) {
        for (const int fd : read)
            ::close(fd);
        if (asNobody && (nobody == nullptr || ::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 ||
                         ::setuid(uid) != 0))
            ::_exit(CannotDropRoot);
        body(write);
        ::_exit(0);
    }
    for (const int fd : write)
        ::close(fd);
    return {pid, read};
}

// In a child: runs binary with args in folder (when one is given) in place of the child. Exits
// 126 when the folder cannot be entered, 127 when the program cannot be run.
[[noreturn]] inline void ExecProgram(const std::string& binary,
                                     const std::vector<std::string>& args,
                                     const std::string& folder)
{
    if (!folder.empty() && ::chdir(folder.c_str()) != 0)
        ::_exit(126);
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// Where a program's standard stream goes: left as the test's, the pipe whose text is the
// result's output, /dev/null, closed (as a shell's <&- and >&-), or a file or folder at path.
struct Redirect {
    enum Kind { Inherit, Pipe, Null, Closed, File } kind = Inherit;
    std::string path = {};
};

// In a child: sets up stream (STDIN_FILENO to STDERR_FILENO) as redirect says; pipe is the
// write end of the child's pipe. Exits 126 when a file cannot be opened.
inline void RedirectStream(int stream, const Redirect& redirect, int pipe)
{
    const int mode = stream == STDIN_FILENO ? O_RDONLY : O_WRONLY;
    int fd = -1;
    switch (redirect.kind) {
    case Redirect::Inherit:
        return;
    case Redirect::Pipe:
        ::dup2(pipe, stream);
        return;
    case Redirect::Closed:
        ::close(stream);
        return;
    case Redirect::Null:
        fd = ::open("/dev/null", mode);
        break;
    case Redirect::File:
        fd = ::open(redirect.path.c_str(), mode);
        break;
    }
    if (fd < 0)
        ::_exit(126);
    // With a stream closed before, open may have given that number: it is closed again.
    if (fd != stream) {
        ::dup2(fd, stream);
        ::close(fd);
    }
}

// waitpid, again when a signal breaks it off.
inline pid_t WaitForChild(pid_t pid, int& status, int options = 0)
{
    pid_t ended;
    do
        ended = ::waitpid(pid, &status, options);
    while (ended < 0 && errno == EINTR);
    return ended;
}

// Runs body in a child process, as user nobody when asked; body writes its report to fd.
// A crash of the child is reported, not shared.
inline ChildResult RunInChild(const std::function<void(int fd)>& body, bool asNobody = false)
{
    const Spawned<1> child =
        Spawn<1>([&](const std::array<int, 1>& write) { body(write[0]); }, asNobody);
    ChildResult r;
    char buffer[4096];
    for (ssize_t n; (n = ::read(child.read[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            r.output.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    }
    ::close(child.read[0]);
    int status = 0;
    WaitForChild(child.pid, status);
    r.exited = WIFEXITED(status);
    r.status = r.exited ? WEXITSTATUS(status) : -1;
    return r;
}

// Runs binary with args in folder (when one is given) with its standard streams redirected, as
// user nobody when asked; the output is all it wrote to the streams sent to the pipe.
inline ChildResult RunProgram(const std::string& binary, const std::vector<std::string>& args,
                              const Redirect& in, const Redirect& out, const Redirect& err,
                              bool asNobody = false, const std::string& folder = {})
{
    return RunInChild(
        [&](int pipe) {
            RedirectStream(STDOUT_FILENO, out, pipe);
            RedirectStream(STDERR_FILENO, err, pipe);
            RedirectStream(STDIN_FILENO, in, pipe);
            ::close(pipe);
            ExecProgram(binary, args, folder);
        },
        asNobody);
}

} // namespace pelvoro::test

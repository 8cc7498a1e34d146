// SPDX-License-Identifier: MIT
#pragma once

#include "support/child.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pelvoro::test
{

// How a run of the window program ended.
struct WindowRun {
    enum class End {
        Exited,    // ended by itself with status
        Signalled, // killed by a signal of its own (an abort, a crash)
        Running,   // wrote the marker and was still running: the window is up
        TimedOut,  // neither ended nor wrote the marker in time
    };
    End end = End::TimedOut;
    int status = -1; // the exit status or the signal
    std::string out;
    std::string err;
};

inline std::ostream& operator<<(std::ostream& os, WindowRun::End end)
{
    switch (end) {
    case WindowRun::End::Exited:
        return os << "exited";
    case WindowRun::End::Signalled:
        return os << "killed by a signal";
    case WindowRun::End::Running:
        return os << "running with its window up";
    case WindowRun::End::TimedOut:
        return os << "timed out";
    }
    return os;
}

// Environment changes: a value sets the variable, nothing removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

// Runs the program at binary with args in folder, the environment changed by env, until it
// ends by itself, or writes marker to standard error while still running (then it is killed),
// or timeout passes (then it is killed too). Standard input is /dev/null.
inline WindowRun RunWindowProgram(const std::string& binary, const std::vector<std::string>& args,
                                  const EnvChanges& env, const std::string& folder,
                                  const std::string& marker, std::chrono::seconds timeout)
{
    const Spawned<2> child = Spawn<2>([&](const std::array<int, 2>& write) {
        for (const auto& [name, value] : env) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        // Standard input from /dev/null rather than closed, so that no file the program opens
        // takes its place.
        const int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, STDIN_FILENO);
        ::close(null);
        ::dup2(write[0], STDOUT_FILENO);
        ::dup2(write[1], STDERR_FILENO);
        for (const int fd : write)
            ::close(fd);
        ExecProgram(binary, args, folder);
    });
    const pid_t pid = child.pid;
    const int out = child.read[0];
    const int err = child.read[1];

    WindowRun run;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool outOpen = true;
    bool errOpen = true;
    bool marked = false;
    while ((outOpen || errOpen) && !marked) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd fds[2] = {{outOpen ? out : -1, POLLIN, 0}, {errOpen ? err : -1, POLLIN, 0}};
        if (::poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR)
            break;
        for (int k = 0; k < 2; ++k) {
            if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[k].fd, buffer, sizeof buffer);
            if (n <= 0) {
                (k == 0 ? outOpen : errOpen) = false;
                continue;
            }
            (k == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(n));
        }
        marked = !marker.empty() && run.err.find(marker) != std::string::npos;
    }
    ::close(out);
    ::close(err);

    int status = 0;
    // Both streams closed: the program is ending, so wait for it. Else it is still up, or was
    // a moment ago.
    const bool closed = !outOpen && !errOpen;
    const pid_t ended = WaitForChild(pid, status, closed ? 0 : WNOHANG);
    if (ended == 0) {
        run.end = marked ? WindowRun::End::Running : WindowRun::End::TimedOut;
        ::kill(pid, SIGKILL);
        WaitForChild(pid, status);
        return run;
    }
    if (ended < 0)
        throw std::runtime_error(std::strerror(errno));
    if (WIFEXITED(status)) {
        run.end = WindowRun::End::Exited;
        run.status = WEXITSTATUS(status);
    } else {
        run.end = WindowRun::End::Signalled;
        run.status = WTERMSIG(status);
    }
    return run;
}

} // namespace pelvoro::test

// SPDX-License-Identifier: MIT
#pragma once

#include <cerrno>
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

// Runs body in a child process, as user nobody when asked; body writes its report to fd.
// A crash of the child is reported, not shared.
inline ChildResult RunInChild(const std::function<void(int fd)>& body, bool asNobody = false)
{
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error(std::strerror(errno));
    const passwd* nobody = asNobody ? ::getpwnam("nobody") : nullptr;
    const uid_t uid = nobody ? nobody->pw_uid : 0;
    const gid_t gid = nobody ? nobody->pw_gid : 0;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (asNobody && (nobody == nullptr || ::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 ||
                         ::setuid(uid) != 0))
            ::_exit(CannotDropRoot);
        body(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    ChildResult r;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            r.output.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.exited = WIFEXITED(status);
    r.status = r.exited ? WEXITSTATUS(status) : -1;
    return r;
}

// pelvoro-lookup (or the copy at binary) with args, in folder when one is given; what it writes
// to fd (standard error by default) is the output, the other stream goes to /dev/null.
inline ChildResult RunLookupTool(const std::vector<std::string>& args, bool asNobody = false,
                                 const std::string& folder = {}, int fd = STDERR_FILENO,
                                 const std::string& binary = PELVORO_LOOKUP_BINARY)
{
    return RunInChild(
        [&](int out) {
            if (!folder.empty() && ::chdir(folder.c_str()) != 0)
                ::_exit(126);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, fd == STDERR_FILENO ? STDOUT_FILENO : STDERR_FILENO);
            ::dup2(out, fd);
            std::vector<char*> argv{const_cast<char*>(binary.c_str())};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        },
        asNobody);
}

} // namespace pelvoro::test

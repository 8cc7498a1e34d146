// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include <csignal>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvoro::test
{

// A FIFO made at path, removed with this object, and a thread that lets the first reader that opens
// it go on: once a reader holds it open, the thread opens it for writing, writes bytes and closes
// it, so that the reader reads bytes and then the end. A reader that refuses FIFOs never waits for
// it; one that does not waits only until the thread notices it, so that a test of the refusal fails
// rather than hangs.
class ReleasedFifo
{
public:
    explicit ReleasedFifo(std::string path, std::string bytes = {})
        : path_(std::move(path)), bytes_(std::move(bytes))
    {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        thread_ = std::thread([this] {
            // A reader that closes early makes the write fail, not the test.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            while (!stop_) {
                // Fails with ENXIO until a reader holds the FIFO.
                const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd < 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    continue;
                }
                for (std::string_view rest = bytes_; !rest.empty();) {
                    const ssize_t n = ::write(fd, rest.data(), rest.size());
                    if (n <= 0 && errno != EAGAIN && errno != EINTR)
                        break;
                    if (n > 0)
                        rest.remove_prefix(static_cast<std::size_t>(n));
                }
                ::close(fd);
                ++released_;
                return;
            }
        });
    }
    ~ReleasedFifo()
    {
        stop_ = true;
        thread_.join();
        if (made_)
            ::unlink(path_.c_str());
    }
    ReleasedFifo(const ReleasedFifo&) = delete;
    ReleasedFifo& operator=(const ReleasedFifo&) = delete;

    bool Made() const { return made_; }
    const std::string& Path() const { return path_; }
    // Whether a reader held it open and was handed the bytes.
    bool Released() const { return released_ > 0; }

private:
    std::string path_;
    std::string bytes_;
    bool made_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> released_{0};
    std::thread thread_;
};

} // namespace pelvoro::test

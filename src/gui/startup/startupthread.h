// SPDX-License-Identifier: MIT
#pragma once

#include <pthread.h>

#include <functional>

namespace pelvoro
{

// A piece of start-up work on a thread of its own, begun on another CPU than the caller's.
// Linux may place a new thread on its creator's CPU, where the two take turns until a balancer
// moves one of them, and the main thread waits in the run queue while it opens the display
// (docs/performance-log.md has the figures). The thread starts on the CPUs the process may use
// but the caller's (when it may use more than one), then takes the full set again before it
// works, so that the threads and processes it starts may run anywhere. Without a thread the
// work runs at once.
class StartupThread
{
public:
    explicit StartupThread(std::function<void()> work);
    ~StartupThread();
    StartupThread(const StartupThread&) = delete;
    StartupThread& operator=(const StartupThread&) = delete;

    // Returns once the work is done.
    void Wait();

private:
    struct Start;
    static void* Run(void* start);

    pthread_t thread_{};
    bool running_ = false;
};

} // namespace pelvoro

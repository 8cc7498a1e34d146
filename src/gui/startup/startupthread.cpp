// SPDX-License-Identifier: MIT
#include "gui/startup/startupthread.h"

#include <sched.h>

#include <memory>
#include <utility>

namespace pelvoro
{

// Owned by the constructor until the thread exists, then by Run, which frees it.
struct StartupThread::Start {
    std::function<void()> Work;
    cpu_set_t Allowed;
    bool Moved;
};

StartupThread::StartupThread(std::function<void()> work)
{
    auto start = std::make_unique<Start>(Start{std::move(work), {}, false});
    CPU_ZERO(&start->Allowed);
    cpu_set_t elsewhere;
    const int here = sched_getcpu();
    if (pthread_getaffinity_np(pthread_self(), sizeof start->Allowed, &start->Allowed) == 0 &&
        here >= 0 && here < CPU_SETSIZE && CPU_ISSET(here, &start->Allowed) &&
        CPU_COUNT(&start->Allowed) > 1) {
        // Allowed on CPUs 0 to 3 and now on 2, the thread starts on 0, 1 or 3. With a single CPU
        // the set would be left empty, hence the count above.
        elsewhere = start->Allowed;
        CPU_CLR(here, &elsewhere);
        start->Moved = true;
    }
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (start->Moved && pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere) != 0)
        start->Moved = false;
    running_ = pthread_create(&thread_, &attributes, Run, start.get()) == 0;
    pthread_attr_destroy(&attributes);
    // The new thread may already have freed start, so it is only let go here, not read.
    if (running_)
        start.release();
    else
        start->Work();
}

StartupThread::~StartupThread()
{
    Wait();
}

void StartupThread::Wait()
{
    if (running_)
        pthread_join(thread_, nullptr);
    // Makes a second Wait, such as the destructor's, return at once: a thread can be joined only
    // once.
    running_ = false;
}

void* StartupThread::Run(void* start)
{
    const std::unique_ptr<Start> own(static_cast<Start*>(start));
    // Before Work, since threads inherit the set of their creator.
    if (own->Moved)
        pthread_setaffinity_np(pthread_self(), sizeof own->Allowed, &own->Allowed);
    own->Work();
    return nullptr;
}

} // namespace pelvoro

// SPDX-License-Identifier: MIT
// The benchmarks' clock for work of their own thread.
#pragma once

#include <time.h>

namespace pelvoro
{

// The thread's own CPU time, in seconds: on a shared machine the wall clock also counts the
// time other processes hold the CPU.
inline double ThreadSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace pelvoro

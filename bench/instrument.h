// SPDX-License-Identifier: MIT
// What the X instruments (firstpixels.c, handoff.c) share: the clock they time with and their
// log of the events seen. Each program is one file that includes this once.
#pragma once

#include <stdarg.h>
#include <stdbool.h>
#include <stdio.h>
#include <time.h>

// Set by -v: every event seen is logged on standard error.
static bool verbose;

// Milliseconds on the monotonic clock.
static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

static void Log(const char* format, ...)
{
    if (!verbose)
        return;
    va_list args;
    va_start(args, format);
    vfprintf(stderr, format, args);
    va_end(args);
}

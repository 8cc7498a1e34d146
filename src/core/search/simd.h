// SPDX-License-Identifier: MIT
#pragma once

// The one statement of when the core's SSE2 paths are built: where the compiler targets SSE2,
// unless the build asks for the portable paths alone (PELVORO_NO_SSE2, set by
// -DPELVORO_SSE2=OFF). Every SSE2 path tests PELVORO_SSE2 and has a portable one beside it.
#if defined(__SSE2__) && !defined(PELVORO_NO_SSE2)
#define PELVORO_SSE2 1
#include <emmintrin.h>
#else
#define PELVORO_SSE2 0
#endif

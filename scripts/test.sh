#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test, warnings counting as errors: once in the normal build
# (gcc, with the benchmarks built), once with AddressSanitizer, UndefinedBehaviorSanitizer and
# the fuzz targets (clang), and once with the portable search filters in place of the SSE2
# ones (gcc, with the two sanitizers, no window).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=${JOBS:-$(nproc)}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The builds are the presets test, sanitize and portable of CMakePresets.json (the workflow
# presets of the same names run one each, with the default number of jobs). The portable one is
# the only build of the portable paths, so it runs under the sanitizers too; the window and the
# packaging do not depend on the paths chosen, so it leaves them out.
for preset in test sanitize portable; do
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done

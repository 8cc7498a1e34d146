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
common=(-G Ninja -DPELVORO_TESTS=ON -DPELVORO_WERROR=ON)

# /usr, so that the package test checks the package a user would install.
cmake -S . -B build "${common[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DPELVORO_BENCH=ON -DPELVORO_SSE2=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize "${common[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DPELVORO_SANITIZE=ON -DPELVORO_FUZZ=ON -DPELVORO_BENCH=OFF -DPELVORO_SSE2=ON
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# The only build of the portable paths, so under the sanitizers too. The window and the
# packaging do not depend on the paths chosen, so this build leaves them out.
cmake -S . -B build-nosse2 "${common[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELVORO_SSE2=OFF \
    -DPELVORO_SANITIZE=ON -DPELVORO_GUI=OFF -DPELVORO_BENCH=OFF
cmake --build build-nosse2 -j "$jobs"
ctest --test-dir build-nosse2 --output-on-failure -j "$jobs" --label-exclude desktop

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test: once in the normal build, once with
# AddressSanitizer, UndefinedBehaviorSanitizer and the fuzz targets (clang).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=${JOBS:-$(nproc)}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# /usr, so that the package test checks the package a user would install.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DPELVORO_TESTS=ON -DPELVORO_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DPELVORO_SANITIZE=ON -DPELVORO_FUZZ=ON -DPELVORO_TESTS=ON -DPELVORO_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

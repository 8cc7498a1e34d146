#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the fuzz targets for longer than the test suite does, each for a fixed time, in
# build-fuzz (clang, AddressSanitizer and UndefinedBehaviorSanitizer). New inputs collect in
# build-fuzz/fuzz/corpus/<target>, and an input that fails a check is written beside it as
# build-fuzz/fuzz/<target>-crash-*; rerun one with build-fuzz/fuzz/<target> FILE.
#   fuzz.sh [SECONDS [TARGET...]]    default: 600 seconds for each of fuzz_table, fuzz_codepage,
#                                    fuzz_codelist and fuzz_details
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(fuzz_table fuzz_codepage fuzz_codelist fuzz_details)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
for target in "${targets[@]}"; do
    corpus=build-fuzz/fuzz/corpus/$target
    log=build-fuzz/fuzz/$target.log
    mkdir -p "$corpus"
    echo "== $target: $seconds s (log: $log)"
    if build-fuzz/fuzz/"$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix=build-fuzz/fuzz/"$target"- "$corpus" fuzz/corpus/"$target" >"$log" 2>&1; then
        result="no finding"
    else
        result="FINDING, see $log"
        status=1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    echo "$target: ${runs:-?} executions, $result"
done
exit "$status"

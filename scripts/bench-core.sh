#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the core benchmarks (table load beside its read-and-parse floor, the search, replays,
# pages) and the window's redraw benchmarks (beside the naive 180-label floor; the first hover's
# hint of a fresh window), each benchmark repeated in random order within one run, and prints
# the goals as ratios of medians.
#   bench-core.sh [OUT_DIR]     results go to OUT_DIR (default build-bench/results)
# REPETITIONS (default 10) repeats each benchmark; HINT_STARTS (default 10) processes time the
# first hover's hint of a process, each doing nothing else first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-bench/results}"
mkdir -p "$out"
cd "$root"
scripts/install-deps.sh

cmake --preset bench >/dev/null
cmake --build --preset bench -j "${JOBS:-$(nproc)}" --target pelvoro-core-bench pelvoro-redraw-bench
bin="$root/build-bench/bench"

common=(--benchmark_repetitions="${REPETITIONS:-10}" --benchmark_enable_random_interleaving=true
        --benchmark_report_aggregates_only=true --benchmark_out_format=json)
"$bin/pelvoro-core-bench" "${common[@]}" --benchmark_min_time=0.1 \
    --benchmark_out="$out/core.json"
QT_QPA_PLATFORM=offscreen "$bin/pelvoro-redraw-bench" "${common[@]}" \
    --benchmark_min_time=0.2 --benchmark_out="$out/redraw.json"
# The first hover's hint of a process, in processes that do nothing else first.
rm -f "$out"/hint-start-*.json
for run in $(seq "${HINT_STARTS:-10}"); do
    QT_QPA_PLATFORM=offscreen "$bin/pelvoro-redraw-bench" --benchmark_filter='^BM_FirstHint/shipped' \
        --benchmark_out_format=json --benchmark_out="$out/hint-start-$run.json" >/dev/null 2>&1
done

python3 - "$out/core.json" "$out/redraw.json" "$out"/hint-start-*.json <<'EOF'
import json, statistics, sys
medians = {}
for path in sys.argv[1:3]:
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            # in microseconds, whatever unit the benchmark reports in
            medians[b["run_name"]] = b["real_time"] * {"ns": 1e-3, "us": 1, "ms": 1e3,
                                                       "s": 1e6}[b["time_unit"]]
def m(name): return medians[name]

load, floor = m("BM_LoadCodeTable"), m("BM_ReadParseFloor")
print(f"LoadCodeTable {load:.0f} us, read-and-parse floor {floor:.0f} us: "
      f"{load / floor:.2f} x (goal <= 1.25)")
level1 = {k: v for k, v in medians.items() if k.startswith("BM_SearchLevel1/") and k.endswith("/0")}
print(f"SearchLevel level 1 over the 25 letters: median {statistics.median(level1.values()):.1f} us, "
      f"slowest {max(level1.values()):.1f} us (goal <= 25 us); plain scan "
      f"{m('BM_ScanFloor/12'):.1f} us, SSE2 scan {m('BM_ScanFloorSse2/12'):.1f} us")
for L in range(2, 6):
    print(f"SearchLevel level {L}: table codes mean {m(f'BM_SearchLevelTableCodes/{L}/iterations:20000/manual_time'):.2f} us, "
          f"MRYTR {m(f'BM_SearchLevel/{L}/0'):.2f} us (goal <= 5 us)")
for case in ["shipped", "changed"]:
    name = f"BM_FirstHint/{case}/iterations:30/manual_time"
    print(f"first hover's hint in a fresh window, {case} details file: {m(name) / 1000:.2f} ms"
          + (" (goal <= 16 ms)" if case == "shipped" else " (parsed)"))
firsts = sorted(b["first_in_process_ms"] for path in sys.argv[3:]
                for b in json.load(open(path))["benchmarks"] if "first_in_process_ms" in b)
print(f"first hover's hint of a process, {len(firsts)} processes: median "
      f"{statistics.median(firsts):.2f} ms, slowest {firsts[-1]:.2f} ms (goal <= 16 ms)")
naive = m("BM_NaivePane/1")
for name, value in medians.items():
    if name.startswith("BM_Display"):
        print(f"{name}: {value:.0f} us = {value / naive:.2f} x the naive floor of {naive:.0f} us"
              + (" (goal <= 0.6)" if "Similiar" in name else ""))
EOF

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times Pelvoro's start-up to its first frame beside the toolkit's floors, in one hyperfine run
# under Xvfb -noreset (warm caches), and measures the peak RSS of each with /usr/bin/time -v.
# Prints both ratios to the bare window and the RSS figures.
#   bench-startup.sh [OUT_DIR]     results go to OUT_DIR (default build-bench/results)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-bench/results}"
mkdir -p "$out"
cd "$root"
scripts/install-deps.sh --all

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELVORO_BENCH=ON >/dev/null
cmake --build build-bench -j "$(nproc)" --target pelvoro-startup-bench pelvoro-startup-floor
bin="$root/build-bench/bench"

# A server of our own, kept between runs (-noreset) so that every run meets the same warm one.
# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
start_xvfb 1024x768x24 -noreset
trap 'kill "$XVFB_PID" 2>/dev/null' EXIT
export QT_QPA_PLATFORM=xcb
# A session has its own runtime folder; without one Qt warns on every start.
export XDG_RUNTIME_DIR="$out/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# The window reads SupportFile_CJ3.txt from the current folder.
cd "$root/data"
names=("bare window" "245-label floor" "Pelvoro")
commands=("$bin/pelvoro-startup-floor window" "$bin/pelvoro-startup-floor labels"
          "$bin/pelvoro-startup-bench")
args=()
for i in "${!names[@]}"; do
    args+=(-n "${names[$i]}" "${commands[$i]}")
done
hyperfine -N --warmup 10 --runs "${RUNS:-60}" --export-json "$out/startup.json" "${args[@]}"

# Peak RSS: the median of several runs of each, in KiB.
rss="$out/startup-rss.txt"
: >"$rss"
for i in "${!names[@]}"; do
    for _ in $(seq "${RSS_RUNS:-9}"); do
        # shellcheck disable=SC2086
        /usr/bin/time -v ${commands[$i]} 2>&1 >/dev/null |
            awk -v name="${names[$i]}" -F': ' '/Maximum resident set size/ {print name "\t" $2}'
    done >>"$rss"
done

python3 - "$out/startup.json" "$rss" <<'EOF'
import json, statistics, sys
runs = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
rss = {}
for line in open(sys.argv[2]):
    name, kib = line.rstrip("\n").split("\t")
    rss.setdefault(name, []).append(int(kib))
bare = runs["bare window"]["median"]
for name in ["bare window", "245-label floor", "Pelvoro"]:
    median = runs[name]["median"]
    print(f"{name:16s} {median * 1000:7.1f} ms  {median / bare:5.2f} x bare   "
          f"peak RSS {statistics.median(rss[name]) / 1024:6.1f} MiB")
pelvoro = runs["Pelvoro"]["median"] / bare
extra = (statistics.median(rss["Pelvoro"]) - statistics.median(rss["245-label floor"])) / 1024
print(f"goal start-up <= 1.35 x bare: {pelvoro:.2f} x ({'met' if pelvoro <= 1.35 else 'missed'})")
print(f"goal peak RSS <= 245-label floor + 5 MiB: {extra:+.1f} MiB "
      f"({'met' if extra <= 5 else 'missed'})")
EOF

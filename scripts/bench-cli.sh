#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Compares pelvoro-lookup with Debian's libcangjie_cli (package libcangjie2-dev-tools), whole
# process, in one hyperfine run: the same exact code, and for an ordered-code query the nearest
# query libcangjie_cli takes (a wildcard between two letters), and the exact code once more from a
# build with the C++ runtime linked in (PELVORO_STATIC_CXX_RUNTIME, in build-bench-static).
# Prints the ratios of the medians.
#   bench-cli.sh [OUT_DIR]     results go to OUT_DIR (default build-bench/results)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-bench/results}"
mkdir -p "$out"
cd "$root"
scripts/install-deps.sh --all

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j "$(nproc)" --target pelvoro-lookup
lookup="$root/build-bench/src/cli/pelvoro-lookup"
cmake -S . -B build-bench-static -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELVORO_STATIC_CXX_RUNTIME=ON \
    -DPELVORO_GUI=OFF -DPELVORO_TESTS=OFF -DPELVORO_BENCH=OFF >/dev/null
cmake --build build-bench-static -j "$(nproc)" --target pelvoro-lookup
static="$root/build-bench-static/src/cli/pelvoro-lookup"

# Both tools answer from their own data: pelvoro-lookup from SupportFile_CJ3.txt in the current
# folder, libcangjie_cli from its installed database. Check that both know the characters.
cd "$root/data"
for tool in "$lookup" "$static"; do
    "$tool" --json ONF | grep -q '"char":"你"' || { echo "$tool does not answer ONF" >&2; exit 1; }
done
libcangjie_cli onf | grep -q '你' || { echo "libcangjie_cli does not answer onf" >&2; exit 1; }

hyperfine -N --warmup 50 --runs "${RUNS:-1000}" --export-json "$out/cli.json" \
    -n "pelvoro-lookup ONF" "$lookup ONF" \
    -n "libcangjie_cli onf" "libcangjie_cli onf" \
    -n "pelvoro-lookup ONF (static C++ runtime)" "$static ONF" \
    -n "pelvoro-lookup AC" "$lookup AC" \
    -n "libcangjie_cli a*c" "libcangjie_cli a*c"

python3 - "$out/cli.json" <<'EOF'
import json, sys
runs = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
def ms(name): return runs[name]["median"] * 1000
for ours, theirs in [("pelvoro-lookup ONF", "libcangjie_cli onf"),
                     ("pelvoro-lookup ONF (static C++ runtime)", "libcangjie_cli onf"),
                     ("pelvoro-lookup AC", "libcangjie_cli a*c")]:
    print(f"{ours}: {ms(ours):.2f} ms   {theirs}: {ms(theirs):.2f} ms   "
          f"{theirs} / {ours} = {ms(theirs) / ms(ours):.2f}")
EOF

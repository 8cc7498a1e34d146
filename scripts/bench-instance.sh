#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times the one window of the session on a private X server (Xvfb -noreset, no window manager):
#   1. first pixels of a first start (bench/firstpixels.c), this build's window and, given
#      BASE_PELVORO, another build's taking turns with it round by round, without a session
#      bus and inside a private one;
#   2. a later start that hands its text to the running window (bench/handoff.c): from its exec
#      to the window's next damage (drawing the new input and same-code list), and to the end of
#      its own process, the texts 倉 and 明 taking turns.
#   bench-instance.sh [OUT_DIR]       results go to OUT_DIR (default build-bench/results)
# RUNS (default 100) rounds of each after WARMUP (default 5).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/build-bench/results}")"
mkdir -p "$out"
cd "$root"
scripts/install-deps.sh --all

cmake --preset bench >/dev/null
cmake --build --preset bench -j "${JOBS:-$(nproc)}" --target pelvoro-firstpixels pelvoro-handoff \
    Pelvoro
bin="$root/build-bench/bench"
pelvoro="$root/build-bench/src/gui/startup/Pelvoro"
base="${BASE_PELVORO:-}"

# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
work="$(mktemp -d)"
cleanup() {
    [[ -z "${XVFB_PID:-}" ]] || kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1024x768x24
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_IM_MODULE GTK_IM_MODULE DBUS_SESSION_BUS_ADDRESS XDG_ACTIVATION_TOKEN DESKTOP_STARTUP_ID
cd "$root/data"
warmup="${WARMUP:-5}"
rounds=$((warmup + ${RUNS:-100}))

# 1. First pixels: "bus" is none or private; each program once a round.
firstpixels() {
    local bus="$1"
    shift
    for round in $(seq "$rounds"); do
        for name in this ${base:+base}; do
            exe="$pelvoro"
            [[ $name == base ]] && exe="$base"
            ms="$("$bin/pelvoro-firstpixels" -t 20000 "$exe" "$@" 2>/dev/null)" ||
                { echo "no first pixels from $name" >&2; exit 1; }
            [[ $round -gt $warmup ]] && printf '%s\t%s\t%s\n' "$bus" "$name" "$ms"
        done
    done
}
export -f firstpixels
export bin pelvoro base rounds warmup
firstpixels none >"$out/instance-firstpixels.tsv"
dbus-run-session -- bash -c 'firstpixels private' >>"$out/instance-firstpixels.tsv" 2>/dev/null

# 2. The hand-over, inside a private session bus with one window running.
handover() {
    "$pelvoro" &
    local first=$!
    local window
    window="$(xdotool search --sync --onlyvisible --pid "$first" | head -1)"
    # Until the window has settled after its first frame.
    for _ in $(seq 50); do
        "$bin/pelvoro-handoff" -t 20000 "$window" "$pelvoro" 日 >/dev/null 2>&1 && break
        sleep 0.1
    done
    for round in $(seq "$rounds"); do
        for text in 倉 明; do
            times="$("$bin/pelvoro-handoff" -t 20000 "$window" "$pelvoro" "$text")" ||
                { echo "no hand-over of $text" >&2; kill "$first"; exit 1; }
            [[ $round -gt $warmup ]] && printf '%s\t%s\n' "$text" "$times"
        done
    done
    kill "$first"
}
export -f handover
dbus-run-session -- bash -c handover >"$out/instance-handover.tsv" 2>/dev/null

python3 - "$out/instance-firstpixels.tsv" "$out/instance-handover.tsv" "$out/instance.json" <<'PY'
import json, statistics, sys
first = {}
for line in open(sys.argv[1]):
    bus, name, ms = line.rstrip("\n").split("\t")
    first.setdefault(bus, {}).setdefault(name, []).append(float(ms))
drawn, ended = [], []
for line in open(sys.argv[2]):
    _, d, e = line.rstrip("\n").split("\t")
    drawn.append(float(d))
    ended.append(float(e))
ok = lambda met: "met" if met else "missed"
result = {"unit": "ms", "first_pixels": first, "drawn": drawn, "ended": ended}
json.dump(result, open(sys.argv[3], "w"), indent=1)
print("first pixels, medians:")
for bus, names in first.items():
    line = "  session bus %-8s" % bus + "".join(
        f" {n} {statistics.median(v):6.1f} ms ({len(v)})" for n, v in names.items())
    print(line)
    if "base" in names:
        ratio = statistics.median(names["this"]) / statistics.median(names["base"])
        print(f"    this / base: {ratio:.3f} x (goal <= 1.02: {ok(ratio <= 1.02)})")
d, e = statistics.median(drawn), statistics.median(ended)
print(f"hand-over, medians of {len(drawn)}: the window drawn {d:.1f} ms after the exec "
      f"(goal <= 50: {ok(d <= 50)}), the later start ended {e:.1f} ms after it "
      f"(goal <= 30: {ok(e <= 30)})")
print(f"  90th percentiles: {statistics.quantiles(drawn, n=10)[-1]:.1f} and "
      f"{statistics.quantiles(ended, n=10)[-1]:.1f} ms")
PY

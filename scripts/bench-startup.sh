#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times start-up as users see it: from exec to the first pixels each program draws in its window
# (bench/firstpixels.c), for Pelvoro (with the default settings, and with a remembered
# non-default one), its start-up harness, the toolkit's floors and two peer programs, on two
# private X servers kept warm between runs (Xvfb -noreset), one bare and one under openbox. The
# programs take turns, round by round, so that the machine's drift falls on all of them alike.
# Then measures the peak RSS of the programs that quit by themselves with /usr/bin/time -v, and
# prints every ratio and the goals. Pelvoro's settings come from configuration folders of the
# script's own, never from the user's.
#   bench-startup.sh [OUT_DIR]     results go to OUT_DIR (default build-bench/results)
# RUNS (default 160) rounds are timed after WARMUP (default 5): the text floor and Pelvoro with
# both settings, whose goals are a few per cent apart, in every round; the other programs, for
# the peers' wide goal and for reference, in every PEER_EVERY-th round (default 4). RSS_RUNS
# (default 9) runs each for the peak RSS.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/build-bench/results}")"
mkdir -p "$out"
cd "$root"
scripts/install-deps.sh --all

cmake --preset bench >/dev/null
cmake --build --preset bench -j "${JOBS:-$(nproc)}" --target pelvoro-startup-bench \
    pelvoro-startup-floor pelvoro-text-floor pelvoro-firstpixels Pelvoro
bin="$root/build-bench/bench"
firstpixels="$bin/pelvoro-firstpixels"

# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    [[ -z "${wm_home:-}" ]] || rm -rf "$wm_home"
    [[ -z "${configs:-}" ]] || rm -rf "$configs"
}
trap cleanup EXIT
start_xvfb 1024x768x24
pids+=("$XVFB_PID")
bare_display="$DISPLAY"
start_xvfb 1024x768x24
pids+=("$XVFB_PID")
wm_display="$DISPLAY"
wm_home="$(mktemp -d)"
DISPLAY="$wm_display" start_openbox "$wm_home"
pids+=("$WM_PID")

export QT_QPA_PLATFORM=xcb
unset QT_IM_MODULE GTK_IM_MODULE
# A session has its own runtime folder; without one Qt warns on every start. No session bus:
# every program that looks for one fails to find it the same way.
export XDG_RUNTIME_DIR="$out/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS

# Three configuration folders: one without a settings file (the defaults, as on a first run), one
# remembering Cangjie 5 with the Hong Kong characters, one Cangjie 5 with every Chinese character
# and the punctuation, the largest set (the window's settings file, see
# src/gui/mainwindow/windowsettings.h).
configs="$(mktemp -d)"
defaults="$configs/defaults"
remembered="$configs/remembered"
largest="$configs/largest"
mkdir -p "$defaults" "$remembered/brellwick" "$largest/brellwick"
printf '[Search]\nversion=5\ncharset=hkscs\n' >"$remembered/brellwick/Pelvoro.conf"
printf '[Search]\nversion=5\ncharset=all,punctuation\n' >"$largest/brellwick/Pelvoro.conf"

# name | timed every how many rounds | quits by itself (y/n) | environment (NAME=VALUE ...) |
# command. Every program starts in data/, where the window finds SupportFile_CJ3.txt. A run
# of 40 rounds of each left the medians' ratios a few per cent apart from run to run on a
# 15-CPU virtual machine, as wide as the margins of the goals that compare them.
every="${PEER_EVERY:-4}"
programs=(
    "bare window|$every|y||$bin/pelvoro-startup-floor window"
    "text floor|1|y||$bin/pelvoro-text-floor"
    "245-label floor|$every|y||$bin/pelvoro-startup-floor labels"
    "Pelvoro|1|n|XDG_CONFIG_HOME=$defaults|$root/build-bench/src/gui/startup/Pelvoro"
    "Pelvoro, remembered|1|n|XDG_CONFIG_HOME=$remembered|$root/build-bench/src/gui/startup/Pelvoro"
    "Pelvoro, largest|1|n|XDG_CONFIG_HOME=$largest|$root/build-bench/src/gui/startup/Pelvoro"
    "start-up harness|$every|y|XDG_CONFIG_HOME=$defaults|$bin/pelvoro-startup-bench"
    "gucharmap|$every|n||gucharmap"
    "kcharselect|$every|n||kcharselect"
)
cd "$root/data"

times="$out/startup-times.tsv"
: >"$times"
warmup="${WARMUP:-5}"
rounds=$((warmup + ${RUNS:-160}))
for round in $(seq "$rounds"); do
    for server in "no window manager|$bare_display" "openbox|$wm_display"; do
        for program in "${programs[@]}"; do
            IFS='|' read -r name period quits environment command <<<"$program"
            # Every program in the warm-up rounds.
            [[ $round -le $warmup || $(((round - warmup) % period)) -eq 0 ]] || continue
            wait_flag=()
            [[ "$quits" == y ]] && wait_flag=(-w)
            # The environment is set before the instrument starts its clock.
            # shellcheck disable=SC2086
            ms="$(env DISPLAY="${server#*|}" $environment "$firstpixels" -t 20000 "${wait_flag[@]}" \
                $command 2>/dev/null)" ||
                { echo "no first pixels from $name (${server%%|*})" >&2; exit 1; }
            [[ $round -gt $warmup ]] && printf '%s\t%s\t%s\n' "${server%%|*}" "$name" "$ms" >>"$times"
        done
    done
    printf '\rround %d of %d' "$round" "$rounds" >&2
done
echo >&2

# Peak RSS: the median of several runs of each program that quits by itself, in KiB.
rss="$out/startup-rss.txt"
: >"$rss"
for program in "${programs[@]}"; do
    IFS='|' read -r name _ quits environment command <<<"$program"
    [[ "$quits" == y ]] || continue
    for _ in $(seq "${RSS_RUNS:-9}"); do
        # shellcheck disable=SC2086
        env DISPLAY="$bare_display" $environment /usr/bin/time -v $command 2>&1 >/dev/null |
            awk -v name="$name" -F': ' '/Maximum resident set size/ {print name "\t" $2}'
    done >>"$rss"
done

python3 - "$times" "$rss" "$out/startup.json" <<'EOF'
import json, statistics, sys
times, rss = {}, {}
for line in open(sys.argv[1]):
    server, name, ms = line.rstrip("\n").split("\t")
    times.setdefault(server, {}).setdefault(name, []).append(float(ms))
for line in open(sys.argv[2]):
    name, kib = line.rstrip("\n").split("\t")
    rss.setdefault(name, []).append(int(kib))
medians = {s: {n: statistics.median(v) for n, v in p.items()} for s, p in times.items()}
peak = {n: statistics.median(v) / 1024 for n, v in rss.items()}
json.dump({"unit": "ms", "medians": medians, "runs": times, "peak_rss_mib": peak},
          open(sys.argv[3], "w"), indent=1)

peers = ["gucharmap", "kcharselect"]
ok = lambda met: "met" if met else "missed"
goals = []
for server, m in medians.items():
    pelvoro = m["Pelvoro"]
    print(f"\n{server}: first pixels, medians")
    print(f"  {'program':20s} {'rounds':>6s} {'ms':>7s} {'Pelvoro / it':>13s}")
    for name, ms in m.items():
        print(f"  {name:20s} {len(times[server][name]):6d} {ms:7.1f} {pelvoro / ms:13.2f}")
    ratio = pelvoro / m["text floor"]
    goals.append(f"{server}: Pelvoro <= 1.15 x text floor: {ratio:.2f} x ({ok(ratio <= 1.15)})")
    for peer in peers:
        speed = m[peer] / pelvoro
        goals.append(f"{server}: >= 2 x faster than {peer}: {speed:.2f} x ({ok(speed >= 2)})")
    kept = m["Pelvoro, remembered"] / pelvoro
    goals.append(f"{server}: remembered Cangjie 5 and 香港字 <= 1.02 x the defaults: "
                 f"{kept:.3f} x ({ok(kept <= 1.02)})")
    largest = m["Pelvoro, largest"] / pelvoro
    goals.append(f"{server}: remembered Cangjie 5, 全部中文字 and 標點符號 <= 1.05 x the "
                 f"defaults: {largest:.3f} x ({ok(largest <= 1.05)})")
    harness = m["start-up harness"] / m["text floor"]
    print(f"  start-up harness / text floor: {harness:.2f} x")
print("\npeak RSS (no window manager), median:")
for name, mib in peak.items():
    print(f"  {name:20s} {mib:6.1f} MiB")
extra = peak["start-up harness"] - peak["245-label floor"]
goals.append(f"peak RSS <= 245-label floor + 5 MiB: {extra:+.1f} MiB ({ok(extra <= 5)})")
print("\ngoals:")
for goal in goals:
    print(f"  {goal}")
EOF

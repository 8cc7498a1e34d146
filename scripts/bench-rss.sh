#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak RSS of the window on the offscreen platform, a letter typed and its lists drawn, under
# each kept setting: the defaults, the Hong Kong characters on, Cangjie 5 with them, and Cangjie 5
# with every Chinese character and the punctuation (the largest set). Each
# setting runs RSS_RUNS times (default 9), taking turns; the medians are printed beside the
# goals (with the Hong Kong characters, at most the default's + 8 MiB; with the largest set, + 24).
#   bench-rss.sh [OUT_DIR]     results go to OUT_DIR (default build-bench/results)
#   INPUT (default A) is the letters typed; PROBE a pelvoro-rss-probe already built.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-bench/results}"
mkdir -p "$out"
cd "$root"
# PROBE: a pelvoro-rss-probe built already (from another build folder); else the bench build's.
probe="${PROBE:-}"
if [[ -z "$probe" ]]; then
    scripts/install-deps.sh
    cmake --preset bench >/dev/null
    cmake --build --preset bench -j "${JOBS:-$(nproc)}" --target pelvoro-rss-probe
    probe="$root/build-bench/bench/pelvoro-rss-probe"
fi

# A configuration folder of the script's own, so that the user's kept settings are untouched.
config="$(mktemp -d)"
trap 'rm -rf "$config"' EXIT
mkdir -p "$config/brellwick"

settings=("3 big5" "3 hkscs" "5 hkscs" "5 all,punctuation")
results="$out/rss.txt"
: >"$results"
cd "$root/data"
for _ in $(seq "${RSS_RUNS:-9}"); do
    for setting in "${settings[@]}"; do
        read -r version charset <<<"$setting"
        printf '[Search]\nversion=%s\ncharset=%s\n' "$version" "$charset" \
            >"$config/brellwick/Pelvoro.conf"
        # No session bus: a window of the user's session would take the probe's start.
        kib=$(XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen \
            DBUS_SESSION_BUS_ADDRESS="unix:path=$config/no-bus" \
            PELVORO_PROBE_INPUT="${INPUT:-A}" "$probe" | awk '/^VmHWM:/ {print $2}')
        printf '%s-%s\t%s\n' "$version" "$charset" "$kib" >>"$results"
    done
done

python3 - "$results" <<'PY'
import statistics, sys
runs = {}
for line in open(sys.argv[1]):
    name, kib = line.split()
    runs.setdefault(name, []).append(int(kib))
mib = {name: statistics.median(v) / 1024 for name, v in runs.items()}
for name, value in mib.items():
    print(f"{name}: peak RSS {value:.1f} MiB (runs: {', '.join(str(k) for k in runs[name])} KiB)")
base = mib["3-big5"]
for name, goal in (("3-hkscs", 8), ("5-hkscs", 8), ("5-all,punctuation", 24)):
    extra = mib[name] - base
    print(f"{name} - default: {extra:+.1f} MiB (goal <= +{goal} MiB: {'met' if extra <= goal else 'missed'})")
PY

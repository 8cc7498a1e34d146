#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks by hand that an active Chinese input method does not turn the letters typed into the
# input line into characters: ibus with its Cangjie engine on a private X server (Xvfb),
# QT_IM_MODULE=ibus. Types "hqi" and a blank, which the engine commits as 我, into three boxes
# of scripts/ime-probe.cpp: a plain QLineEdit (must become 我: the input method is active), one
# with WA_InputMethodEnabled off and Latin hints, and the window's CodeEdit (must stay HQI).
# Then types the same into Pelvoro itself and saves a screenshot.
#
#   scripts/ime-check.sh [--build DIR] [--out DIR]
# Needs the packages ibus and ibus-cangjie, for this check only (not for the build or CI),
# and xvfb, xdotool, imagemagick. Runs its own session bus (dbus-run-session).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
out="$root/shots"
while [[ $# -gt 0 ]]; do
    case "$1" in
    --build) build="$(realpath "$2")"; shift 2 ;;
    --out) out="$(realpath -m "$2")"; shift 2 ;;
    --inside) inside=1; shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done
mkdir -p "$out"

if [[ -z "${inside:-}" ]]; then
    for tool in Xvfb xdotool import ibus-daemon dbus-run-session; do
        command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
    done
    [[ -f /usr/share/ibus/component/cangjie.xml ]] || { echo "ibus-cangjie is missing" >&2; exit 1; }
    # shellcheck source=scripts/built-libraries.sh
    source "$root/scripts/built-libraries.sh"
    libraries="$(built_libraries "$build")"
    probe="$out/ime-probe"
    # shellcheck disable=SC2046,SC2086
    c++ -std=c++20 -fPIC -I"$root/src" "$root/scripts/ime-probe.cpp" $libraries \
        $(pkg-config --cflags --libs Qt6Widgets Qt6DBus fontconfig) -o "$probe"
    exec dbus-run-session -- "$0" --inside --build "$build" --out "$out"
fi

pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    ibus exit >/dev/null 2>&1 || true
    wait 2>/dev/null || true
}
trap cleanup EXIT

# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
start_xvfb 1024x768x24
pids+=("$XVFB_PID")

ibus-daemon --replace --panel=disable --xim >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    ibus engine >/dev/null 2>&1 && break
    sleep 0.1
done
ibus engine cangjie
echo "ibus engine: $(ibus engine)"

export QT_IM_MODULE=ibus
log="$out/ime-probe.log"
"$out/ime-probe" >"$log" 2>/dev/null &
pids+=($!)
probe="$(xdotool search --sync --onlyvisible --name '^ime-probe$' | head -n 1)"
xdotool windowfocus --sync "$probe"
sleep 1
# The engine is switched per input context: set it again once the probe has one.
ibus engine cangjie
for top in 30 90 150; do
    xdotool mousemove --sync 100 "$top" click 1
    sleep 0.5
    xdotool type --delay 150 "hqi "
    sleep 0.5
done
import -window root "$out/ime-probe.png"

result=0
last() { grep "^$1=" "$log" | tail -n 1 | cut -d= -f2-; }
printf '%-9s %s\n' plain "'$(last plain)'" hinted "'$(last hinted)'" codeedit "'$(last codeedit)'"
[[ "$(last plain)" == *我* ]] || { echo "the input method did not compose: the check proves nothing"; result=1; }
[[ "$(last codeedit)" == "hqi " ]] || { echo "CodeEdit did not get the plain letters"; result=1; }

# The window itself, from the folder of the shipped table.
(cd "$root/data" && exec "$build/src/gui/startup/Pelvoro") >/dev/null 2>&1 &
pids+=($!)
window="$(xdotool search --sync --onlyvisible --name 'Pelvoro' | head -n 1)"
xdotool windowfocus --sync "$window"
sleep 1
ibus engine cangjie
xdotool type --delay 150 "hqi"
sleep 1
import -window "$window" "$out/ime-window.png"
echo "screenshot of the window with hqi typed: $out/ime-window.png"
exit $result

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the window on a private X server (Xvfb, 1024 x 768, no window manager), types a code,
# clicks a character and saves screenshots:
#   01-start.png     the window as it opens
#   02-typed.png     after typing the code and waiting for both panes
#   03-enlarged.png  after a click on the first near-code character
#   window.png       the window alone with the results of 02 (what docs/screenshot.png holds)
#
#   scripts/screenshot.sh [--code CODE] [--build DIR] [--out DIR] [--scale N]
#                         [--version 3|5] [--charset big5|hkscs]
#   scripts/screenshot.sh --docs [--build DIR]
# --scale N runs the window at a device-pixel ratio of N (QT_SCALE_FACTOR) on a screen N times
# as large, as on a high-density screen. --version and --charset are the window's two settings;
# the window runs with a configuration folder of its own that holds only them, so the user's
# own settings are neither read nor changed. --docs makes the pictures of docs/ from window.png:
# screenshot.png (hqi), screenshot-hidpi.png (hqi, --scale 2) and screenshot-hongkong.png (raiu,
# Cangjie 5 with Hong Kong characters).
# Needs xvfb, xdotool, imagemagick (scripts/install-deps.sh --all).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
code=hqi
build="$root/build"
out="$root/shots"
scale=1
version=3
charset=big5
docs=0
while [[ $# -gt 0 ]]; do
    case "$1" in
    --code) code="$2"; shift 2 ;;
    --build) build="$(realpath "$2")"; shift 2 ;;
    --out) out="$(realpath -m "$2")"; shift 2 ;;
    --scale) scale="$2"; shift 2 ;;
    --version) version="$2"; shift 2 ;;
    --charset) charset="$2"; shift 2 ;;
    --docs) docs=1; shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done
[[ "$version" == 3 || "$version" == 5 ]] || { echo "--version takes 3 or 5" >&2; exit 2; }
[[ "$charset" == big5 || "$charset" == hkscs ]] || { echo "--charset takes big5 or hkscs" >&2; exit 2; }

if [[ "$docs" == 1 ]]; then
    shots="$(mktemp -d)"
    trap 'rm -rf "$shots"' EXIT
    shoot() {
        local name="$1"
        shift
        "$0" --build "$build" --out "$shots/$name" "$@" >/dev/null
        cp "$shots/$name/window.png" "$root/docs/$name.png"
        echo "$root/docs/$name.png"
    }
    shoot screenshot --code hqi
    shoot screenshot-hidpi --code hqi --scale 2
    shoot screenshot-hongkong --code raiu --version 5 --charset hkscs
    exit 0
fi
program="$build/src/gui/startup/Pelvoro"
[[ -x "$program" ]] || { echo "no $program: build it first (scripts/run.sh builds build/)" >&2; exit 1; }
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/install-deps.sh --all" >&2; exit 1; }
done
[[ "$scale" =~ ^[1-9]$ ]] || { echo "--scale takes a whole number from 1 to 9" >&2; exit 2; }
mkdir -p "$out"

pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "${config:-}"
}
trap cleanup EXIT

# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
start_xvfb "$((1024 * scale))x$((768 * scale))x24"
pids+=("$XVFB_PID")

# The window reads the table from the folder it starts in; the shipped one lives in data/.
folder="$root/data"
[[ -f "$folder/SupportFile_CJ3.txt" ]] || echo "warning: no data/SupportFile_CJ3.txt; the window will report it" >&2
# The settings file as the window writes it (src/gui/windowsettings.h), in a folder of its own.
config="$(mktemp -d)"
mkdir -p "$config/brellwick"
printf '[Search]\nversion=%s\ncharset=%s\n' "$version" "$charset" >"$config/brellwick/Pelvoro.conf"
# No session bus: a window of the user's session would take this start's place.
(cd "$folder" && exec env -u QT_QPA_PLATFORM -u QT_IM_MODULE QT_SCALE_FACTOR="$scale" \
    XDG_CONFIG_HOME="$config" DBUS_SESSION_BUS_ADDRESS="unix:path=$config/no-bus" \
    "$program") >/dev/null 2>&1 &
pids+=($!)

window="$(xdotool search --sync --onlyvisible --name 'Pelvoro' | head -n 1)"
sleep 0.5
# With no window manager nothing gives the window the keyboard: hand it over.
xdotool windowfocus --sync "$window"
import -window root "$out/01-start.png"

xdotool type --delay 120 "$code"
# The panes are drawn 200 and 300 ms after the last letter.
sleep 0.8
import -window root "$out/02-typed.png"
import -window "$window" "$out/window.png"

# The first slot of the near-code pane: pane at 271, 81 of the window, in screen pixels.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --sync $((X + (271 + 12) * scale)) $((Y + (81 + 14) * scale)) click 1
sleep 0.5
import -window root "$out/03-enlarged.png"

echo "screenshots in $out:"
ls -1 "$out"

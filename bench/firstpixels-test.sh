#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks pelvoro-firstpixels against a window that paints a known time after its map: the
# delay must be seen (the server's own background fill at the map does not count), a window
# drawn at once must come out sooner, and a command that draws nothing must fail. Never checks
# a speed. With openbox installed, the delayed cases run under it as well.
#   firstpixels-test.sh XVFB_SH FIRSTPIXELS DELAYEDPAINT
set -euo pipefail
xvfb_sh="$1" firstpixels="$2" delayed="$3"
delay=300
failures=0

# shellcheck source=scripts/xvfb.sh
source "$xvfb_sh"
start_xvfb 640x480x24
wm_pid=
trap 'kill $wm_pid "$XVFB_PID" 2>/dev/null || true' EXIT

check() { # name, condition
    if eval "$2"; then
        echo "ok   $1"
    else
        echo "FAIL $1 ($2)"
        failures=$((failures + 1))
    fi
}
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
less_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

cases() { # label
    local slow fast nested quits
    slow="$("$firstpixels" "$delayed" "$delay")"
    fast="$("$firstpixels" "$delayed" 0)"
    nested="$("$firstpixels" sh -c "\"$delayed\" $delay; :")"
    quits="$("$firstpixels" -w "$delayed" "$delay" quit)"
    echo "$1: delayed $slow ms, at once $fast ms, from a shell $nested ms, quitting $quits ms"
    check "$1: a paint ${delay} ms after the map is seen no sooner" "at_least $slow $delay"
    check "$1: a paint at once comes out sooner than the delayed one" "less_than $fast $slow"
    check "$1: the window of a descendant of the command is the one timed" \
        "at_least $nested $delay"
    check "$1: a program that quits by itself is timed to its paint" "at_least $quits $delay"
}

cases "no window manager"

status=0
"$firstpixels" -t 400 sleep 5 >/dev/null 2>&1 || status=$?
check "a command that draws nothing fails at the timeout" "[[ $status -eq 1 ]]"
status=0
"$firstpixels" true >/dev/null 2>&1 || status=$?
check "a command that ends without a window fails" "[[ $status -eq 1 ]]"

if command -v openbox >/dev/null; then
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    # openbox takes the screen when it selects substructure redirection on the root window.
    if command -v xprop >/dev/null; then
        for _ in $(seq 50); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
            sleep 0.1
        done
    else
        sleep 1
    fi
    cases "openbox"
else
    echo "skip the cases under a window manager: openbox is not installed"
fi

[[ $failures -eq 0 ]]

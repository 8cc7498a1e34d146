#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks pelvoro-firstpixels against a window that paints a known time after its map: the
# delay must be seen (the server's own background fill at the map does not count), a window
# drawn at once must come out sooner, a window drawn at once must be timed every time (also by a
# program that closes it at once and quits), and a command that draws nothing must fail. Never
# checks a speed. With openbox installed, these cases run under it as well.
#   firstpixels-test.sh XVFB_SH FIRSTPIXELS DELAYEDPAINT
set -euo pipefail
xvfb_sh="$1" firstpixels="$2" delayed="$3"
delay=300
# Enough runs to catch a paint lost once in ten (all 50 come through then 5 times in 1000).
repeats=50
failures=0

# shellcheck source=scripts/xvfb.sh
source "$xvfb_sh"
# -noreset: a server that resets when its last client leaves refuses the next one meanwhile.
start_xvfb 640x480x24
WM_PID=
home="$(mktemp -d)"
trap 'kill $WM_PID "$XVFB_PID" 2>/dev/null; rm -rf "$home"' EXIT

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
    local lost=0 run
    for run in $(seq "$repeats"); do
        "$firstpixels" -t 2000 -w "$delayed" 0 quit >/dev/null || lost=$((lost + 1))
    done
    check "$1: a paint at once by a program that quits at once is timed $repeats times of $repeats" \
        "[[ $lost -eq 0 ]]"
}

cases "no window manager"

status=0
"$firstpixels" -t 400 sleep 5 >/dev/null 2>&1 || status=$?
check "a command that draws nothing fails at the timeout" "[[ $status -eq 1 ]]"
status=0
"$firstpixels" true >/dev/null 2>&1 || status=$?
check "a command that ends without a window fails" "[[ $status -eq 1 ]]"

if command -v openbox >/dev/null; then
    start_openbox "$home"
    cases "openbox"
else
    echo "skip the cases under a window manager: openbox is not installed"
fi

[[ $failures -eq 0 ]]

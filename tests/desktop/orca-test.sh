#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window heard through the Orca screen reader: on a private X server managed by openbox and
# a private session bus (on which the accessibility bus starts when Orca first asks for it),
# Orca speaks through speech-dispatcher and espeak-ng into a null audio output, and
# orca_test.py checks what Orca's debug log says it spoke for each case of orca_cases.py.
#   orca-test.sh PELVORO FOLDER LOGS [--listen KEYS...]
# FOLDER holds the table the window reads. LOGS is emptied, then holds Orca's log (orca.log,
# every "SPEECH OUTPUT" line is an utterance), the output of each process and the harness's
# report (test.out); a failing case prints what was heard after its last key.
# Home, settings and sockets are fresh, in a private folder removed afterwards.
# Exits 77 (skipped) only when the servers, Orca or the speech packages are missing.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"

skip() {
    echo "SKIP: $1 (scripts/install-deps.sh installs it)" >&2
    exit 77
}
[[ $# -ge 3 ]] || { echo "usage: orca-test.sh PELVORO FOLDER LOGS [--listen KEYS...]" >&2; exit 2; }
program="$1" folder="$2" logs="$3"
shift 3
for tool in Xvfb openbox dbus-run-session orca speech-dispatcher xdotool; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || skip "at-spi-bus-launcher (at-spi2-core) is not installed"
[[ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng &&
   -f /etc/speech-dispatcher/modules/espeak-ng.conf ]] ||
    skip "the espeak-ng module (speech-dispatcher-espeak-ng) is not installed"

# Debian's pyatspi is installed for the system's Python, which need not be the first on PATH.
python=
for candidate in python3 /usr/bin/python3; do
    if "$candidate" -c 'import pyatspi' 2>/dev/null; then
        python="$candidate"
        break
    fi
done
[[ -n "$python" ]] || skip "pyatspi (python3-pyatspi) is not installed"

rm -rf "$logs"
mkdir -p "$logs" || exit 1
runtime="$(mktemp -d)"
chmod 0700 "$runtime"
XVFB_PID=
WM_PID=
stop() {
    [[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$runtime"
    return 0
}
trap stop EXIT

start_xvfb 1024x768x24 || skip "Xvfb could not be started"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER SPEECHD_ADDRESS
unset LANGUAGE
# Orca's own words ("Screen reader on.", "List with 3 items.") in English, whatever the user's.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR="$runtime" HOME="$runtime/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
mkdir -p "$HOME"
# A window manager gives the window the keyboard, so that the keys the test sends reach it.
start_openbox "$runtime" || skip "openbox could not be started"
# Everything goes to a log, printed afterwards: the daemons that the buses start must not hold
# the test's output open after the test.
dbus-run-session -- "$python" "$here/orca_test.py" --program "$program" --folder "$folder" \
    --logs "$logs" "$@" >"$logs/test.out" 2>&1
status=$?
cat "$logs/test.out"
exit "$status"

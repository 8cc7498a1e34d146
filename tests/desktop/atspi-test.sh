#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Reads the window as a screen reader does: on a private X server and a private session bus,
# on which the accessibility bus and its registry start when the first client asks for them.
#   atspi-test.sh PELVORO FOLDER     (FOLDER holds the table the window reads)
# Exits 77 (skipped) only when the X server, the buses or the Python client are missing.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"
# shellcheck source=tests/desktop/atspi-client.sh
source "$here/atspi-client.sh"

need_tools Xvfb dbus-run-session openbox
need_atspi_client

runtime="$(mktemp -d)"
chmod 0700 "$runtime"
log="$runtime/buses.log"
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
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export XDG_RUNTIME_DIR="$runtime" HOME="$runtime"
# A window manager gives the window the keyboard, so that the keys the test sends reach it.
start_openbox "$runtime" || skip "openbox could not be started"
# Everything goes to a log, printed afterwards: the daemons that the buses start must not hold
# the test's output open after the test.
dbus-run-session -- "$python" "$here/atspi_test.py" --program "$1" --folder "$2" >"$log" 2>&1
status=$?
cat "$log"
exit "$status"

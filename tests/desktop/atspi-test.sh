#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Reads the window as a screen reader does: on a private X server and a private session bus,
# on which the accessibility bus and its registry start when the first client asks for them.
#   atspi-test.sh PELVORO FOLDER     (FOLDER holds the table the window reads)
# Exits 77 (skipped) only when the X server, the buses or the Python client are missing.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/desktop/accessibility-session.sh
source "$here/accessibility-session.sh"

need_tools Xvfb dbus-run-session openbox
need_atspi_client

start_private_desktop
log="$RUNTIME/buses.log"
# Everything goes to a log, printed afterwards: the daemons that the buses start must not hold
# the test's output open after the test.
dbus-run-session -- "$PYTHON" "$here/atspi_test.py" --program "$1" --folder "$2" >"$log" 2>&1
status=$?
cat "$log"
exit "$status"

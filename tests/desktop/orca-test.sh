#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window heard through the Orca screen reader: on a private X server managed by openbox and
# a private session bus (on which the accessibility bus starts when Orca first asks for it),
# Orca speaks through speech-dispatcher and espeak-ng into a null audio output, and
# orca_test.py checks what Orca's debug log says it spoke for each case of orca_cases.py.
#   orca-test.sh PELVORO FOLDER LOGS [--listen KEYS...]
# FOLDER holds the table the window reads. LOGS is emptied, then holds the report (test.out),
# Orca's log (orca.log: each "SPEECH OUTPUT" line is one utterance), the keys sent (keys.log)
# and each process's output; a failing case prints what was heard after its last key. Home,
# settings and sockets are fresh, in a private folder removed afterwards.
# Exits 77 (skipped) only when the servers, Orca or the speech packages are missing.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/desktop/accessibility-session.sh
source "$here/accessibility-session.sh"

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
need_atspi_client

rm -rf "$logs"
mkdir -p "$logs" || exit 1
start_private_desktop
unset SPEECHD_ADDRESS LANGUAGE
# Orca's own words ("Screen reader on.", "List with 3 items.") in English, whatever the user's.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
# Everything goes to a log, printed afterwards: the daemons that the buses start must not hold
# the test's output open after the test.
dbus-run-session -- "$PYTHON" "$here/orca_test.py" --program "$program" --folder "$folder" \
    --logs "$logs" "$@" >"$logs/test.out" 2>&1
status=$?
cat "$logs/test.out"
exit "$status"

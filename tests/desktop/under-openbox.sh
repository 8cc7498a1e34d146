#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a private X server (1024 x 768, or PELVORO_SCREEN such as 640x480x24)
# managed by openbox, with settings and progress folders of its own, then stops both.
#   under-openbox.sh COMMAND [ARGS...]
# Exits 77 (skipped) only when Xvfb or openbox cannot be started.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"

for tool in Xvfb openbox; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)" >&2
        exit 77
    fi
done

# A home of its own for openbox, so that no user's openbox settings change the frame.
home="$(mktemp -d)"
XVFB_PID=
WM_PID=
stop() {
    [[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$home"
    return 0
}
trap stop EXIT

if ! start_xvfb "${PELVORO_SCREEN:-1024x768x24}"; then
    echo "SKIP: Xvfb could not be started" >&2
    exit 77
fi
unset WAYLAND_DISPLAY
HOME="$home" XDG_CONFIG_HOME="$home/.config" openbox --sm-disable >"$home/openbox.log" 2>&1 &
WM_PID=$!
sleep 0.2
if ! kill -0 "$WM_PID" 2>/dev/null; then
    cat "$home/openbox.log" >&2
    echo "SKIP: openbox could not be started" >&2
    exit 77
fi

# The test waits for openbox to announce itself before it opens a window. Its settings and
# practice progress are kept in folders of its own, so that no earlier run's choices (and no
# user's) change what it sees, and it changes none of theirs.
mkdir -p "$home/config" "$home/data"
XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" QT_QPA_PLATFORM=xcb "$@"

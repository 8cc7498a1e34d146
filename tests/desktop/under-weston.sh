#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command as a client of a headless weston (1024 x 768), then stops weston.
#   under-weston.sh COMMAND [ARGS...]
# The compositor's socket lives in a fresh runtime folder (mode 0700) of its own. Exits 77
# (skipped) only when weston cannot be started.
set -uo pipefail

if ! command -v weston >/dev/null; then
    echo "SKIP: weston is not installed (scripts/install-deps.sh installs it)" >&2
    exit 77
fi

runtime="$(mktemp -d)"
chmod 0700 "$runtime"
socket="pelvoro-test-$$"
WESTON_PID=
stop() {
    [[ -n "$WESTON_PID" ]] && kill "$WESTON_PID" 2>/dev/null && wait "$WESTON_PID" 2>/dev/null
    rm -rf "$runtime"
    return 0
}
trap stop EXIT

# No idle timeout, so that the screen never locks during a slow run.
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" \
    --width=1024 --height=768 --idle-time=0 >"$runtime/weston.log" 2>&1 &
WESTON_PID=$!
for _ in $(seq 100); do
    [[ -S "$runtime/$socket" ]] && break
    kill -0 "$WESTON_PID" 2>/dev/null || break
    sleep 0.1
done
if [[ ! -S "$runtime/$socket" ]]; then
    cat "$runtime/weston.log" >&2
    echo "SKIP: weston could not be started" >&2
    exit 77
fi

# Only the compositor: no X server to fall back on. The headless compositor has no seat, on
# which Qt 6.4's Wayland input context fails at the first key (a null input device); the
# plain compose input context has no need of one.
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    QT_IM_MODULE=compose "$@"

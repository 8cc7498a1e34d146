# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the tests that use the window through the accessibility bus (atspi-test.sh,
# orca-test.sh, instance-test.sh): a private X server managed by openbox, in a private runtime
# folder.
#   skip REASON               says why the test cannot run, and exits 77 (skipped)
#   need_tools TOOL...        skips unless every TOOL is on PATH
#   need_atspi_client         skips unless the registry's daemons and a Python with pyatspi and
#                             GLib's Gio are there; sets PYTHON to that Python
#   start_private_desktop     makes the runtime folder RUNTIME (mode 700, also XDG_RUNTIME_DIR
#                             and HOME), starts Xvfb and openbox on it, or skips; at exit the
#                             servers are stopped and the folder removed
# shellcheck source=scripts/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

# The tests' Python modules are imported from the source folder, which stays as it was.
export PYTHONDONTWRITEBYTECODE=1

skip() {
    echo "SKIP: $1 (scripts/install-deps.sh installs it)" >&2
    exit 77
}

need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
}

# PYTHON is for the sourcing script.
# shellcheck disable=SC2034
need_atspi_client() {
    local daemon candidate
    for daemon in at-spi-bus-launcher at-spi2-registryd; do
        [[ -x /usr/libexec/$daemon ]] || skip "$daemon (at-spi2-core) is not installed"
    done
    # Debian's pyatspi is installed for the system's Python, which need not be the first on PATH.
    for candidate in python3 /usr/bin/python3; do
        if "$candidate" -c 'import pyatspi; from gi.repository import Gio' 2>/dev/null; then
            PYTHON="$candidate"
            return 0
        fi
    done
    skip "pyatspi (python3-pyatspi) is not installed"
}

stop_private_desktop() {
    [[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$RUNTIME"
    return 0
}

start_private_desktop() {
    RUNTIME="$(mktemp -d)"
    chmod 0700 "$RUNTIME"
    XVFB_PID=
    WM_PID=
    trap stop_private_desktop EXIT
    start_xvfb 1024x768x24 || skip "Xvfb could not be started"
    unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER
    export XDG_RUNTIME_DIR="$RUNTIME" HOME="$RUNTIME"
    # A window manager gives the window the keyboard, so that the keys the test sends reach it.
    start_openbox "$RUNTIME" || skip "openbox could not be started"
}

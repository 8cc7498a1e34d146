# SPDX-License-Identifier: MIT
# Sourced by the tests that read the window through the accessibility registry.
#   skip REASON            ends the test as skipped (77), naming what is missing
#   need_tools TOOL...     skips unless every TOOL is on PATH
#   need_atspi_client      skips unless the registry's daemons and a Python with pyatspi and
#                          GLib's Gio are there; sets python to that Python
skip() {
    echo "SKIP: $1 (scripts/install-deps.sh installs it)" >&2
    exit 77
}

need_tools() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
}

need_atspi_client() {
    for daemon in at-spi-bus-launcher at-spi2-registryd; do
        [[ -x /usr/libexec/$daemon ]] || skip "$daemon (at-spi2-core) is not installed"
    done
    # Debian's pyatspi is installed for the system's Python, which need not be first on PATH.
    python=
    for candidate in python3 /usr/bin/python3; do
        if "$candidate" -c 'import pyatspi; from gi.repository import Gio' 2>/dev/null; then
            python="$candidate"
            return 0
        fi
    done
    skip "pyatspi (python3-pyatspi) is not installed"
}

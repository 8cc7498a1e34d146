#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One window per session, on a private session bus (with the accessibility registry, through
# which the window is read) and a display server of the test's own:
#   instance-test.sh PELVORO FOLDER SERVER     (FOLDER holds the table the window reads)
# SERVER: x11 (Xvfb under openbox), weston (headless: no seat, so no selection at all), sway
# (headless, with the primary selection), activation (x11, the bus starting the window by a
# service file for a launcher's action). Exits 77 (skipped) only when a server, the buses or
# a client tool are missing.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="$(realpath "$1")" folder="$(realpath "$2")" server="$3"

# shellcheck source=tests/desktop/accessibility-session.sh
source "$here/accessibility-session.sh"

need_tools dbus-run-session
need_atspi_client
case $server in
    x11 | activation) need_tools Xvfb openbox xclip xdotool ;;
    weston) need_tools weston ;;
    sway) need_tools sway wl-copy setpriv ;;
    *) echo "unknown server $server" >&2; exit 2 ;;
esac

runtime="$(mktemp -d)"
chmod 0700 "$runtime"
log="$runtime/test.log"
XVFB_PID=
WM_PID=
SERVER_PID=
stop() {
    for pid in "$WM_PID" "$SERVER_PID" "$XVFB_PID"; do
        [[ -n "$pid" ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$runtime"
    return 0
}
trap stop EXIT

unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS XDG_ACTIVATION_TOKEN \
    DESKTOP_STARTUP_ID
export XDG_RUNTIME_DIR="$runtime" HOME="$runtime"

# Waits for a Wayland compositor's socket to appear.
wait_for_socket() {
    for _ in $(seq 100); do
        [[ -S "$1" ]] && return 0
        kill -0 "$SERVER_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$2" >&2
    return 1
}

bus_args=()
case $server in
    x11 | activation)
        start_xvfb 1024x768x24 || skip "Xvfb could not be started"
        start_openbox "$runtime" || skip "openbox could not be started"
        export QT_QPA_PLATFORM=xcb
        ;;
    weston)
        unset DISPLAY
        weston --backend=headless-backend.so --socket=pelvoro-test --width=1024 --height=768 \
            --idle-time=0 >"$runtime/weston.log" 2>&1 &
        SERVER_PID=$!
        wait_for_socket "$runtime/pelvoro-test" "$runtime/weston.log" ||
            skip "weston could not be started"
        # A headless weston has no seat, on which the toolkit's Wayland input method fails.
        export WAYLAND_DISPLAY=pelvoro-test QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose
        ;;
    sway)
        unset DISPLAY
        # sway refuses to run as root: as nobody, in a runtime folder of its own. Clients reach
        # it by the socket's full path.
        swayrun="$runtime/sway"
        mkdir -m 0700 "$swayrun"
        printf 'output HEADLESS-1 resolution 1024x768\nxwayland disable\n' >"$runtime/sway.conf"
        chmod 0755 "$runtime"
        as=()
        if [[ $(id -u) -eq 0 ]]; then
            chown 65534:65534 "$swayrun"
            as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
        fi
        (cd / && XDG_RUNTIME_DIR="$swayrun" HOME="$swayrun" WLR_BACKENDS=headless \
            WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${as[@]}" sway -c "$runtime/sway.conf" \
            >"$runtime/sway.log" 2>&1) &
        SERVER_PID=$!
        wait_for_socket "$swayrun/wayland-1" "$runtime/sway.log" || skip "sway could not be started"
        chmod 0700 "$runtime"
        export WAYLAND_DISPLAY="$swayrun/wayland-1" QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose
        ;;
esac
if [[ $server == activation ]]; then
    # The window's service, as the package installs it, starting the built program.
    mkdir "$runtime/services"
    printf '[D-BUS Service]\nName=org.brellwick.Pelvoro\nExec=/bin/sh -c "cd '\''%s'\'' && exec '\''%s'\''"\n' \
        "$folder" "$program" >"$runtime/services/org.brellwick.Pelvoro.service"
    cat >"$runtime/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <include>/usr/share/dbus-1/session.conf</include>
  <servicedir>$runtime/services</servicedir>
</busconfig>
CONF
    bus_args=(--config-file="$runtime/bus.conf")
    # What the bus hands to the window it starts.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 XDG_CONFIG_HOME="$runtime/config"
fi

# Everything goes to a log, printed afterwards: the daemons that the bus starts must not hold
# the test's output open after the test.
dbus-run-session "${bus_args[@]}" -- "$PYTHON" "$here/instance_test.py" --program "$program" \
    --folder "$folder" --platform "$server" >"$log" 2>&1
status=$?
cat "$log"
exit "$status"

# SPDX-License-Identifier: MIT
# Sourced by the scripts that need a private X server.
#   start_xvfb WIDTHxHEIGHTxDEPTH [XVFB ARGS...]
# starts Xvfb on a display number it picks itself, waits until it answers, exports DISPLAY and
# sets XVFB_PID; the caller stops it. The server never resets: left to itself it resets when
# its last client leaves, and a client that connects meanwhile (a window started just after the
# accessibility bus has set its property on the root window and gone) is refused.
start_xvfb() {
    local screen="$1"
    shift
    local displayfile
    displayfile="$(mktemp)"
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$screen" "$@" 3>"$displayfile" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [[ -s "$displayfile" ]] && break
        sleep 0.1
    done
    if [[ ! -s "$displayfile" ]]; then
        rm -f "$displayfile"
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$(cat "$displayfile")"
    rm -f "$displayfile"
}

#   start_openbox HOME
# starts openbox on $DISPLAY with its settings in HOME, waits until it manages the screen and
# sets WM_PID; the caller stops it. A window opened before then could be taken over (unmapped
# and mapped again in a frame) while it is drawing.
start_openbox() {
    local home="$1" ready="$1/openbox-ready"
    rm -f "$ready"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" openbox --sm-disable --startup "touch $ready" \
        >"$home/openbox.log" 2>&1 &
    WM_PID=$!
    for _ in $(seq 100); do
        [[ -e "$ready" ]] && return 0
        kill -0 "$WM_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$home/openbox.log" >&2
    echo "openbox did not start" >&2
    return 1
}

# SPDX-License-Identifier: MIT
# Sourced by the scripts that need a private X server.
#   start_xvfb WIDTHxHEIGHTxDEPTH [XVFB ARGS...]
# starts Xvfb on a display number it picks itself, waits until it answers, exports DISPLAY and
# sets XVFB_PID; the caller stops it.
start_xvfb() {
    local screen="$1"
    shift
    local displayfile
    displayfile="$(mktemp)"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 "$screen" "$@" 3>"$displayfile" >/dev/null 2>&1 &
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

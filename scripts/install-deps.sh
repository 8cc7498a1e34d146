#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that Pelvoro needs, only those that are missing.
#   install-deps.sh          build, run and test
#   install-deps.sh --all    also the tools of the benchmark and screenshot scripts
set -euo pipefail

packages=(
    # build
    cmake g++ ninja-build pkg-config qt6-base-dev libgl-dev libfontconfig-dev libdbus-1-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    # the start-up instrument (bench/firstpixels.c), built with the tests
    libx11-dev libxdamage-dev libxfixes-dev libxres-dev
    # sanitizer and fuzzing build
    clang libclang-rt-14-dev
    # the formatting check
    clang-format
    # the table's sources, for the generator and its test; libcangjie's own tool, whose answers
    # the tests compare with the data's
    python3 libcangjie2-data unicode-data libcangjie2-dev-tools
    # the window's fonts; Hanazono for the characters of the Unicode extensions
    fonts-arphic-ukai fonts-arphic-uming fonts-liberation2 fonts-hanazono
    # tests: a real X display, desktop metadata and man page checks, the Debian package and lintian
    xvfb xauth desktop-file-utils appstream dpkg-dev file groff-base lintian
    # tests: pelvoro-lookup's tab completions, as each shell completes them
    bash-completion zsh fish
    # tests: worksheets read back as text and pictures
    poppler-utils
    # tests: the window under a window manager (read back through xcb) and under Wayland
    openbox libxcb1-dev weston qt6-wayland
    # tests: the window read as a screen reader reads it, on a private session bus
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi gir1.2-atspi-2.0
    # tests: one window per session, with the selections set by the desktop's tools, under X11
    # and under a Wayland compositor that offers the primary selection
    xclip xdotool sway wl-clipboard gir1.2-glib-2.0
    # tests: the window heard through the Orca screen reader, speaking into a null audio output
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
)
if [[ "${1:-}" == "--all" ]]; then
    packages+=(hyperfine xdotool imagemagick x11-apps valgrind linux-perf
               librsvg2-bin python3-matplotlib gucharmap kcharselect openbox)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

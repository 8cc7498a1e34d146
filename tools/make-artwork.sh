#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the committed PNGs under res/ from their SVG sources.
# Needs rsvg-convert (librsvg2-bin, installed by scripts/install-deps.sh --all).
set -euo pipefail
cd "$(dirname "$0")/../res"

# The logo is opaque on white: with a background colour rsvg-convert writes
# 24-bit RGB, and the window treats the white bottom-left pixel as transparent.
rsvg-convert --width 580 --height 689 --background-color white logo.svg --output logo.png
# The same at twice the size the window shows it (55 x 66 at 96 dpi), so that a screen of up
# to two device pixels per pixel scales a small picture instead of the full one.
rsvg-convert --width 111 --height 132 --background-color white logo.svg --output logo-132.png

# The smallest sizes have their own pixel-grid drawings; the scaled glyph would
# blur there.
for n in 16 22 24 32 48 64 128 256 512; do
    src=icons/pelvoro.svg
    [[ -f icons/pelvoro-$n.svg ]] && src=icons/pelvoro-$n.svg
    mkdir -p "icons/hicolor/${n}x${n}/apps"
    rsvg-convert --width "$n" --height "$n" "$src" --output "icons/hicolor/${n}x${n}/apps/pelvoro.png"
done

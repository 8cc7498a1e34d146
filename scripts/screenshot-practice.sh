#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the practice window offscreen after a wrong answer (the explanation in radicals and
# the right code's keys lit), with a short history for the chart, into docs/screenshot-practice.png
# (or OUT). Builds scripts/practice-shot.cpp against an existing build's libraries.
#   scripts/screenshot-practice.sh [--build DIR] [--out FILE]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
out="$root/docs/screenshot-practice.png"
while [[ $# -gt 0 ]]; do
    case "$1" in
    --build) build="$(realpath "$2")"; shift 2 ;;
    --out) out="$(realpath -m "$2")"; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done
# shellcheck source=scripts/built-libraries.sh
source "$root/scripts/built-libraries.sh"
libraries="$(built_libraries "$build")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046,SC2086
c++ -std=c++20 -fPIC -I"$root/src" "$root/scripts/practice-shot.cpp" $libraries \
    $(pkg-config --cflags --libs Qt6Widgets Qt6DBus fontconfig) -o "$work/practice-shot"
QT_QPA_PLATFORM=offscreen "$work/practice-shot" "$root/data/characters.tsv" "$work/progress" "$out"
echo "$out"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Pelvoro and opens its window with the shipped table. Arguments are ignored by the
# window; with --lookup, the rest go to the command-line tool instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
cmake --preset user >/dev/null
cmake --build --preset user -j "${JOBS:-$(nproc)}" --target Pelvoro pelvoro-lookup

# The window reads SupportFile_CJ3.txt from the current folder.
cd "$root/data"
if [[ "${1:-}" == "--lookup" ]]; then
    shift
    exec "$root/build/src/cli/pelvoro-lookup" "$@"
fi
exec "$root/build/src/gui/startup/Pelvoro"

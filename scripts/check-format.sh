#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every C++ file git tracks is as clang-format leaves it, with the repo's
# .clang-format; prints each place that is not. `clang-format -i FILE` mends a file.
#   check-format.sh [CLANG_FORMAT]    default: clang-format-14, else clang-format on PATH
# Exit status: 0 all formatted, 1 a file is not (or clang-format is missing), 77 not a git
# checkout (no list of tracked files).
set -euo pipefail
cd "$(dirname "$0")/.."

tool=${1:-$(command -v clang-format-14 || command -v clang-format || true)}
if [[ -z "$tool" ]]; then
    echo "clang-format is missing: install Debian's clang-format (scripts/install-deps.sh does)" >&2
    exit 1
fi
if [[ ! -e .git ]]; then
    echo "not a git checkout: no list of tracked files to check"
    exit 77
fi

# A checkout git will not read (another owner, no git) fails here rather than passing unchecked.
listing=$(git ls-files -- '*.cpp' '*.h' '*.c')
mapfile -t files <<<"$listing"
if [[ -z "$listing" ]]; then
    echo "git lists no C++ files" >&2
    exit 1
fi
# Versions of clang-format format differently; say which one judged.
"$tool" --version
if ! "$tool" --dry-run -Werror --style=file "${files[@]}"; then
    echo "not formatted; mend with: clang-format -i FILE" >&2
    exit 1
fi
echo "${#files[@]} files formatted"

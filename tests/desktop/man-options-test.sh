#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every option that `pelvoro-lookup --help` offers is described in its man page.
# usage: man-options-test.sh PELVORO-LOOKUP MAN-PAGE
set -euo pipefail
lookup=$1
page=$2

help=$("$lookup" --help)
rendered=$(groff -k -man -Tutf8 -P-cbou "$page")
options=$(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
[[ -n $options ]] || { echo "no options found in --help"; exit 1; }

missing=0
for opt in $options; do
    if ! grep -qF -- "$opt" <<<"$rendered"; then
        echo "$opt is in --help but not in $page"
        missing=1
    fi
done
exit $missing

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every option that `pelvoro-lookup --help` offers is described in its man page, and
# `pelvoro-lookup --version` names the version that the page's title line gives.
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
title_version=$(sed -n 's/^\.TH .* "Pelvoro \([^"]*\)" .*/\1/p' "$page")
version=$("$lookup" --version)
if [[ $version != "pelvoro-lookup $title_version" ]]; then
    echo "--version says '$version', the title line of $page 'Pelvoro $title_version'"
    missing=1
fi
exit $missing

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs two builds of pelvoro-lookup over the same queries in data/ and reports every query
# whose standard output, standard error or exit status differ: the check that a change kept the
# tool's answers byte for byte.
#   compare-lookup.sh BEFORE AFTER      (two pelvoro-lookup executables)
# The queries: every code of one and two letters in each mode (plain, --json, --cangjie 5,
# --charset hkscs, --head-order, --strokes 5-9), the quick codes, patterns, the two-letter codes
# through standard input, --char of every character of the details file and of mixed texts,
# --help and a set of refused arguments.
set -euo pipefail
before="$(realpath "$1")"
after="$(realpath "$2")"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/data"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

letters=(a b c d e f g h i j k l m n o p q r s t u v w x y)
queries="$work/queries"
{
    for a in "${letters[@]}"; do
        printf '%s\n' "$a"
        for b in "${letters[@]}"; do printf '%s\n' "$a$b"; done
    done | while read -r code; do
        printf '%s\n' "$code" "--json $code" "--cangjie 5 $code" "--charset hkscs $code" \
            "--head-order $code" "--strokes 5-9 $code" "--cangjie 5 --charset hkscs --json $code"
    done
    for a in "${letters[@]}"; do
        printf '%s\n' "--quick $a"
        for b in "${letters[@]}"; do printf '%s\n' "--quick $a$b"; done
    done
    printf '%s\n' 'a*c' '*a' 'o*r' 'h*' '*' 'a**b' '--json o*r' '--cangjie 5 *ir' \
        '--help' '--version' 'abcdef' 'z' '--strokes 9-5 ab' '--cangjie 4 ab' '--charset gb ab' \
        '--quick abc' '--bogus' '--char' '--version 5 ab'
} >"$queries"

run() { # exe query-line -> out, err, rc files under $3
    local exe="$1" line="$2" dir="$3" args
    # Split at blanks, never globbed: a pattern's stars are the tool's.
    read -ra args <<<"$line"
    set +e
    "$exe" "${args[@]}" >"$dir/out" 2>"$dir/err" </dev/null
    echo $? >"$dir/rc"
    set -e
}

differ=0
count=0
mkdir -p "$work/b" "$work/a"
while IFS= read -r line; do
    run "$before" "$line" "$work/b"
    run "$after" "$line" "$work/a"
    count=$((count + 1))
    if ! cmp -s "$work/b/out" "$work/a/out" || ! cmp -s "$work/b/err" "$work/a/err" ||
        ! cmp -s "$work/b/rc" "$work/a/rc"; then
        differ=$((differ + 1))
        echo "differs: pelvoro-lookup $line" >&2
    fi
done <"$queries"

# Standard input: every code of one and two letters and some refused lines; then --char of
# every character of the details file and of mixed texts.
codes="$work/codes"
for a in "${letters[@]}"; do for b in "${letters[@]}"; do printf '%s%s\n' "$a" "$b"; done; done >"$codes"
printf 'ab\n\nHOSTILE\nzz\n%s\n' "$(printf 'a%.0s' {1..300})" >>"$codes"
for args in "-" "--json -" "--cangjie 5 -"; do
    count=$((count + 1))
    # shellcheck disable=SC2086 # the options, split at blanks
    if ! cmp -s <("$before" $args <"$codes" 2>&1; echo "rc $?") <("$after" $args <"$codes" 2>&1; echo "rc $?"); then
        differ=$((differ + 1))
        echo "differs: pelvoro-lookup $args < codes" >&2
    fi
done
texts=("$(tail -n +2 characters.tsv | cut -f1 | tr -d '\n')" "倉頡輸入法" "嘅咗啲" "明月光ABC123，。" "𠀀𪚥" "$(printf '\xff\xfe倉')")
for text in "${texts[@]}"; do
    for mode in "" "--json" "--charset hkscs" "--cangjie 5"; do
        count=$((count + 1))
        # shellcheck disable=SC2086 # the options, split at blanks
        if ! cmp -s <("$before" $mode --char "$text" 2>&1; echo "rc $?") \
            <("$after" $mode --char "$text" 2>&1; echo "rc $?"); then
            differ=$((differ + 1))
            echo "differs: pelvoro-lookup $mode --char $text" >&2
        fi
    done
done
echo "$count queries, $differ differ"
[[ $differ -eq 0 ]]

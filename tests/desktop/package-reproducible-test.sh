#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package twice with scripts/package.sh, from scratch each
# time, in two build folders at different depths and under another time zone and
# locale the second time, and checks that the two .deb files are byte-identical
# and that lintian finds no error and no warning in that package (the one to
# publish, built with Debian's hardening flags). On a difference it names the
# archive members and files that differ.
#
# usage: package-reproducible-test.sh --source=DIR
# JOBS sets the parallel jobs of the two builds, as for scripts/test.sh.
set -euo pipefail

for arg in "$@"; do
    case $arg in
        --source=*) source=${arg#*=} ;;
        *) echo "unknown argument $arg" >&2; exit 2 ;;
    esac
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build() {
    local dir=$1
    shift
    if ! env "$@" bash "$source/scripts/package.sh" "$dir" >"$work/$(basename "$dir").log" 2>&1; then
        tail -n 40 "$work/$(basename "$dir").log"
        echo "FAIL: scripts/package.sh $dir"
        exit 1
    fi
    debs=("$dir"/pelvoro_*.deb)
    [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: no single .deb in $dir"; exit 1; }
}

build "$work/one"
first=${debs[0]}
build "$work/second/build/two" TZ=Asia/Taipei LC_ALL=C.UTF-8
second=${debs[0]}
grep -m1 '^SOURCE_DATE_EPOCH=' "$work/one.log"
sha256sum "$first" "$second"

set +e
lintian --display-info --fail-on error,warning "$first" >"$work/lintian.log" 2>&1
rc=$?
set -e
grep -v '^running with root privileges' "$work/lintian.log" || true
if [[ $rc -ne 0 ]] || grep -qE '^[EW]: ' "$work/lintian.log"; then
    echo "FAIL: lintian reports errors or warnings (exit $rc)"
    exit 1
fi

if cmp -s "$first" "$second"; then
    echo "the two builds are byte-identical"
    exit 0
fi

# Where they differ: the ar members, then the files of each tar member.
echo "FAIL: the two builds differ"
for n in 1 2; do
    deb=$([[ $n == 1 ]] && echo "$first" || echo "$second")
    mkdir -p "$work/x$n/ar" "$work/x$n/data" "$work/x$n/control"
    (cd "$work/x$n/ar" && ar x "$deb" && ar tv "$deb" >"$work/x$n/ar.list")
    dpkg-deb --extract "$deb" "$work/x$n/data"
    dpkg-deb --control "$deb" "$work/x$n/control"
    dpkg-deb --contents "$deb" >"$work/x$n/contents"
done
diff "$work/x1/ar.list" "$work/x2/ar.list" || true
for member in "$work"/x1/ar/*; do
    cmp -s "$member" "$work/x2/ar/$(basename "$member")" || echo "member $(basename "$member") differs"
done
diff "$work/x1/contents" "$work/x2/contents" || true
diff -rq "$work/x1/control" "$work/x2/control" || true
diff -rq "$work/x1/data" "$work/x2/data" || true
exit 1

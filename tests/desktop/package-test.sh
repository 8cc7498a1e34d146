#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package with CPack, unpacks it into a temporary root and
# checks its fields, its files and that the unpacked pelvoro-lookup answers
# from the unpacked table. Exits 77 (skipped) while the programs are not built.
#
# usage: package-test.sh --cpack=CPACK --build=DIR --source=DIR --lookup=EXE
#        [--window=EXE] --prefix=DIR --bindir=DIR --datadir=DIR --mandir=DIR
# The installation folders are absolute, as configured.
set -euo pipefail

window=""
for arg in "$@"; do
    case $arg in
        --cpack=*) cpack=${arg#*=} ;;
        --build=*) build=${arg#*=} ;;
        --source=*) source=${arg#*=} ;;
        --lookup=*) lookup=${arg#*=} ;;
        --window=*) window=${arg#*=} ;;
        --prefix=*) prefix=${arg#*=} ;;
        --bindir=*) bindir=${arg#*=} ;;
        --datadir=*) datadir=${arg#*=} ;;
        --mandir=*) mandir=${arg#*=} ;;
        *) echo "unknown argument $arg" >&2; exit 2 ;;
    esac
done

table=$source/data/SupportFile_CJ3.txt
for f in "$table" "$lookup" ${window:+"$window"}; do
    if [[ ! -f $f ]]; then
        echo "SKIP: $f is not there yet"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    echo "FAIL: cpack"
    exit 1
}
debs=("$work"/out/pelvoro_*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
    ls -l "$work/out"
    echo "FAIL: expected one pelvoro_*.deb"
    exit 1
fi
deb=${debs[0]}
echo "built $(basename "$deb")"

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == pelvoro ]] || fail "Package is '$(field Package)'"
[[ $(field Maintainer) == Brellwick ]] || fail "Maintainer is '$(field Maintainer)'"
[[ $(field Section) == education ]] || fail "Section is '$(field Section)'"
depends=$(field Depends)
echo "Depends: $depends"
# libc6 comes only from dpkg-shlibdeps, so its presence shows that it ran.
wanted=(libc6 libstdc++6)
[[ -n $window ]] && wanted+=(libqt6widgets6 libqt6core6 fonts-arphic-ukai fonts-arphic-uming fonts-liberation2)
for dep in "${wanted[@]}"; do
    grep -qE "(^|, )${dep//+/\\+}( |,|$)" <<<"$depends" || fail "Depends lacks $dep"
done

root=$work/root
dpkg -x "$deb" "$root"

expected=(
    "$bindir/pelvoro-lookup"
    "$datadir/pelvoro/SupportFile_CJ3.txt"
    "$datadir/doc/pelvoro/LICENSE"
    "$datadir/doc/pelvoro/data/README.md"
    "$mandir/man1/pelvoro-lookup.1"
)
if [[ -n $window ]]; then
    expected+=(
        "$bindir/pelvoro"
        "$datadir/applications/org.brellwick.Pelvoro.desktop"
        "$datadir/metainfo/org.brellwick.Pelvoro.metainfo.xml"
        "$datadir/icons/hicolor/scalable/apps/pelvoro.svg"
        "$mandir/man1/pelvoro.1"
    )
    for n in 16 22 24 32 48 64 128 256 512; do
        expected+=("$datadir/icons/hicolor/${n}x${n}/apps/pelvoro.png")
    done
fi
for f in "${expected[@]}"; do
    [[ -f $root$f ]] || fail "missing $f"
done

cmp -s "$table" "$root$datadir/pelvoro/SupportFile_CJ3.txt" || fail "the installed table differs from data/"
cmp -s "$source/data/characters.tsv" "$root$datadir/pelvoro/characters.tsv" || fail "the installed details file differs from data/"

for exe in "$root$bindir/pelvoro-lookup" ${window:+"$root$bindir/pelvoro"}; do
    [[ -x $exe ]] || { fail "$exe is not executable"; continue; }
    file -b "$exe" | grep -q ', stripped' || fail "$(basename "$exe") is not stripped"
done

if [[ -n $window ]]; then
    for n in 16 22 24 32 48 64 128 256 512; do
        icon=$root$datadir/icons/hicolor/${n}x${n}/apps/pelvoro.png
        [[ -f $icon ]] && { file -b "$icon" | grep -q "PNG image data, $n x $n," || fail "$icon is not $n x $n"; }
    done
    desktop=$root$datadir/applications/org.brellwick.Pelvoro.desktop
    if [[ -f $desktop ]]; then
        # The window reads its table from the folder it starts in.
        grep -qxF "Path=$datadir/pelvoro" "$desktop" || fail "desktop entry: Path is not $datadir/pelvoro"
        grep -qxF "Exec=pelvoro" "$desktop" || fail "desktop entry: Exec is not pelvoro"
    fi
    # Metainfo, desktop entry and icon found together as a software centre would.
    if ! appstreamcli validate-tree --no-net "$root$prefix" >"$work/tree.log" 2>&1 ||
        ! grep -qF org.brellwick.Pelvoro.metainfo.xml "$work/tree.log"; then
        cat "$work/tree.log"
        fail "appstreamcli validate-tree"
    fi
fi

installed=$root$bindir/pelvoro-lookup
if [[ -x $installed ]]; then
    # The compiled-in data folder must be the one the package fills.
    "$installed" --help | grep -qF "$datadir/pelvoro" || fail "--help does not name $datadir/pelvoro"

    set +e
    "$installed" --table "$root$datadir/pelvoro/SupportFile_CJ3.txt" --json A >"$work/a.json" 2>"$work/a.err"
    rc=$?
    set -e
    [[ $rc -eq 0 ]] || { cat "$work/a.err"; fail "pelvoro-lookup --json A exited $rc"; }
    # A is the code of 日 and 曰 only, in table order.
    python3 - "$work/a.json" <<'EOF' || fail "pelvoro-lookup --json A: unexpected output: $(head -c 300 "$work/a.json")"
import json, sys
doc = json.load(open(sys.argv[1], encoding="utf-8"))
assert doc["input"] == "A", doc["input"]
assert [e["char"] for e in doc["same"]] == ["日", "曰"], doc["same"]
assert all("A" in e["code"] for e in doc["near"]) and len(doc["near"]) > 100, len(doc["near"])
EOF
fi

if [[ $failures -ne 0 ]]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "package checks passed"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package with CPack, unpacks it into a temporary root and
# checks its fields, its files (the tab completions among them), its copyright
# and changelog, that its man pages render and that the unpacked pelvoro-lookup
# answers from the unpacked table; with --lintian=1, also that lintian finds no
# error and no warning. Exits 77 (skipped) while the programs are not built.
#
# usage: package-test.sh --cpack=CPACK --build=DIR --source=DIR --lookup=EXE
#        [--window=EXE] --prefix=DIR --bindir=DIR --datadir=DIR --mandir=DIR
#        --maintainer=CONTACT [--lintian=1]
# The installation folders are absolute, as configured.
set -euo pipefail

window=""
lintian=0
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
        --maintainer=*) maintainer=${arg#*=} ;;
        --lintian=*) lintian=${arg#*=} ;;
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
[[ $(field Maintainer) == "$maintainer" ]] || fail "Maintainer is '$(field Maintainer)', configured '$maintainer'"
# Name <address>, as Debian requires.
[[ $(field Maintainer) =~ ^[^\<\>]+\ \<[^\<\>@\ ]+@[^\<\>@\ ]+\>$ ]] || fail "Maintainer '$(field Maintainer)' is not Name <address>"
# The synopsis first, then the long description, no line past 80 columns.
description=$(field Description)
[[ $(head -1 <<<"$description") == "Cangjie code lookup for Traditional Chinese" ]] ||
    fail "Description does not start with the synopsis: $(head -1 <<<"$description")"
[[ $(wc -l <<<"$description") -ge 2 ]] || fail "Description has no long part"
long=$(awk 'length > 80' <<<"$description")
[[ -z $long ]] || fail "Description lines longer than 80 columns: $long"
changelog_version=$(dpkg-parsechangelog -l "$source/packaging/changelog" -S Version)
[[ $(field Version) == "$changelog_version" ]] ||
    fail "Version $(field Version) is not the latest of packaging/changelog, $changelog_version"
[[ $(field Section) == education ]] || fail "Section is '$(field Section)'"
depends=$(field Depends)
echo "Depends: $depends"
# libc6 comes only from dpkg-shlibdeps, so its presence shows that it ran.
wanted=(libc6 libstdc++6)
[[ -n $window ]] && wanted+=(libqt6widgets6 libqt6core6 fonts-arphic-ukai fonts-arphic-uming fonts-liberation2)
for dep in "${wanted[@]}"; do
    grep -qE "(^|, )${dep//+/\\+}( |,|$)" <<<"$depends" || fail "Depends lacks $dep"
done
# The face of the Unicode extensions' characters, recommended with the window.
if [[ -n $window ]]; then
    recommends=$(field Recommends)
    grep -qE "(^|, )fonts-hanazono( |,|$)" <<<"$recommends" || fail "Recommends lacks fonts-hanazono: $recommends"
fi

root=$work/root
dpkg -x "$deb" "$root"

expected=(
    "$bindir/pelvoro-lookup"
    "$datadir/pelvoro/SupportFile_CJ3.txt"
    "$datadir/doc/pelvoro/copyright"
    "$datadir/doc/pelvoro/changelog.gz"
    "$datadir/doc/pelvoro/data/README.md"
    "$mandir/man1/pelvoro-lookup.1.gz"
)
if [[ -n $window ]]; then
    expected+=(
        "$bindir/pelvoro"
        "$datadir/applications/org.brellwick.Pelvoro.desktop"
        "$datadir/metainfo/org.brellwick.Pelvoro.metainfo.xml"
        "$datadir/dbus-1/services/org.brellwick.Pelvoro.service"
        "$datadir/icons/hicolor/scalable/apps/pelvoro.svg"
        "$mandir/man1/pelvoro.1.gz"
    )
    for n in 16 22 24 32 48 64 128 256 512; do
        expected+=("$datadir/icons/hicolor/${n}x${n}/apps/pelvoro.png")
    done
fi
# The tab completions, each where its shell looks (cmake/Install.cmake).
zsh_completions=$datadir/zsh/site-functions
[[ $prefix == /usr ]] && zsh_completions=$datadir/zsh/vendor-completions
completions=(
    "$datadir/bash-completion/completions/pelvoro-lookup"
    "$zsh_completions/_pelvoro-lookup"
    "$datadir/fish/vendor_completions.d/pelvoro-lookup.fish"
)
expected+=("${completions[@]}")
for f in "${expected[@]}"; do
    [[ -f $root$f ]] || fail "missing $f"
done
for f in "${completions[@]}"; do
    [[ -f $root$f ]] && { cmp -s "$build/src/cli/completions/$(basename "$f")" "$root$f" ||
        fail "$f is not the one the build wrote"; }
done

cmp -s "$table" "$root$datadir/pelvoro/SupportFile_CJ3.txt" || fail "the installed table differs from data/"
cmp -s "$source/data/characters.tsv" "$root$datadir/pelvoro/characters.tsv" || fail "the installed details file differs from data/"
cmp -s "$source/data/allcharacters.tsv" "$root$datadir/pelvoro/allcharacters.tsv" || fail "the installed file of all characters differs from data/"

# Compressed with gzip -n: no file name and no time in the header (bytes 3 to 7:
# flags and time), so that two builds give the same bytes.
for gz in "$root$datadir/doc/pelvoro/changelog.gz" "$root$mandir/man1/pelvoro-lookup.1.gz" \
          ${window:+"$root$mandir/man1/pelvoro.1.gz"}; do
    [[ -f $gz ]] || continue
    gzip -t "$gz" || { fail "$gz is not gzip"; continue; }
    [[ $(od -An -tx1 -j3 -N5 "$gz" | tr -d ' \n') == 0000000000 ]] ||
        fail "$gz carries a name or a time in its gzip header"
done
changelog=$root$datadir/doc/pelvoro/changelog.gz
if [[ -f $changelog ]]; then
    zcat "$changelog" | cmp -s - "$source/packaging/changelog" || fail "changelog.gz is not packaging/changelog"
fi
for page in pelvoro-lookup ${window:+pelvoro}; do
    gz=$root$mandir/man1/$page.1.gz
    [[ -f $gz ]] || continue
    zcat "$gz" | cmp -s - "$source/docs/man/$page.1" || fail "$page.1.gz is not docs/man/$page.1"
    # As man shows it; groff exits 0 on warnings, so they are caught on stderr.
    if ! zcat "$gz" | groff -k -man -ww -z -Tutf8 2>"$work/$page.groff" || [[ -s $work/$page.groff ]]; then
        cat "$work/$page.groff"
        fail "$page.1.gz does not render cleanly"
    fi
done

copyright=$root$datadir/doc/pelvoro/copyright
if [[ -f $copyright ]]; then
    python3 "$(dirname "$0")/copyright-check.py" "$copyright" "$source/LICENSE" "$source/data/README.md" ||
        fail "the copyright file"
fi

if [[ $lintian -eq 1 ]]; then
    # Info tags are shown but do not fail the test.
    set +e
    lintian --display-info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1
    rc=$?
    set -e
    grep -v '^running with root privileges' "$work/lintian.log" || true
    [[ $rc -eq 0 ]] || fail "lintian exited $rc"
    if grep -qE '^[EW]: ' "$work/lintian.log"; then fail "lintian reports errors or warnings"; fi
else
    echo "lintian not run: the package installs under $prefix, and only one for /usr is to distribute"
fi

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
        # Started by the session bus, with the action that looks up the selection.
        grep -qxF "DBusActivatable=true" "$desktop" || fail "desktop entry: not DBusActivatable"
        grep -qxF "Exec=pelvoro --selection" "$desktop" || fail "desktop entry: no action for the selection"
    fi
    service=$root$datadir/dbus-1/services/org.brellwick.Pelvoro.service
    if [[ -f $service ]]; then
        # The name the desktop entry's id gives, and the installed program.
        grep -qxF "Name=org.brellwick.Pelvoro" "$service" || fail "D-Bus service: Name is not org.brellwick.Pelvoro"
        grep -qxF "Exec=$bindir/pelvoro" "$service" || fail "D-Bus service: Exec is not $bindir/pelvoro"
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

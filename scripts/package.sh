#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package pelvoro_<version>_<arch>.deb in build-package/ (or
# in the folder given). Two runs from the same commit give the same bytes: every
# time in the package is the commit's, and nothing depends on the build folder.
#   package.sh [BUILD-DIR]
# JOBS=N sets the parallel jobs (default: all cores); PELVORO_MAINTAINER="Name
# <address>" the package's maintainer (kept in the build folder's cache).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
scripts/install-deps.sh

# The time of every file and archive member, unless the caller gives one: the
# commit's. Outside a git checkout (a source tarball) the newest source file's.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    if SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) && [[ -n $SOURCE_DATE_EPOCH ]]; then
        :
    else
        SOURCE_DATE_EPOCH=$(find CMakeLists.txt cmake src data docs packaging res -type f \
                                -printf '%T@\n' | sort -n | tail -1 | cut -d. -f1)
    fi
fi
export SOURCE_DATE_EPOCH
echo "SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"
umask 022

# Debian's hardening flags (fortified functions, stack protector, read-only
# relocations bound at start), as every Debian package is built with.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# The preset package, in the folder given.
cmake --preset package -B "$build" \
    "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
    ${PELVORO_MAINTAINER:+"-DPELVORO_MAINTAINER=$PELVORO_MAINTAINER"}
cmake --build "$build" -j "${JOBS:-$(nproc)}"
(cd "$build" && cpack -G DEB)
ls "$build"/*.deb

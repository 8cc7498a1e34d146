#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package pelvoro_<version>_<arch>.deb in build-package/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DPELVORO_TESTS=OFF -DPELVORO_BENCH=OFF
cmake --build build-package -j "$(nproc)"
(cd build-package && cpack -G DEB)
ls build-package/*.deb

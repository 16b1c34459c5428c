#!/usr/bin/env bash
# Builds the programs and makes the Debian package kasszel_<version>_<arch>.deb in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${KASSZEL_BUILD_DIR:-build}
cd "$BUILD_DIR"
cpack -G DEB
ls -1 "$(pwd)"/kasszel_*.deb

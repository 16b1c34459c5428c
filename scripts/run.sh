#!/usr/bin/env bash
# Builds and starts the desktop program on the embedded database (no server needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${KASSZEL_BUILD_DIR:-build}
exec "$BUILD_DIR/src/programs/kasszel" "$@"

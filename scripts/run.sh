#!/usr/bin/env bash
# Builds and starts the program on the embedded database (no server needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${KASSZEL_BUILD_DIR:-build}
if [ -x "$BUILD_DIR/src/app/kasszel" ]; then
  exec "$BUILD_DIR/src/app/kasszel" "$@"
fi
# The desktop program is not built yet: the command-line tool is what exists.
if [ $# -eq 0 ]; then set -- words 1234567; fi
exec "$BUILD_DIR/src/app/kasszel-cli" "$@"

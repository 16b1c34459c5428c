#!/usr/bin/env bash
# Builds and runs every test. Database tests run on SQLite and, unless KASSZEL_TEST_PG already
# names a server, on a throwaway PostgreSQL cluster started here and stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
bash scripts/build.sh
BUILD_DIR=${KASSZEL_BUILD_DIR:-build}

if [ -z "${KASSZEL_TEST_PG:-}" ]; then
  PGDIR=$(mktemp -d /tmp/kasszel-pg.XXXXXX)
  PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' 2>/dev/null || echo 54329)
  trap 'bash "$ROOT/scripts/pg-cluster.sh" stop "$PGDIR"' EXIT
  eval "$(bash scripts/pg-cluster.sh start "$PGDIR" "$PORT")"
  echo "PostgreSQL test cluster on $KASSZEL_TEST_PG"
fi

cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"

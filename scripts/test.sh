#!/usr/bin/env bash
# Builds and runs every test. Database tests run on SQLite and, unless KASSZEL_TEST_PG already
# names a server, on a throwaway PostgreSQL cluster started here and stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
bash scripts/build.sh
BUILD_DIR=${KASSZEL_BUILD_DIR:-build}

PGDIR=""
CUPSDIR=""
cleanup() {
  if [ -n "$PGDIR" ]; then bash "$ROOT/scripts/pg-cluster.sh" stop "$PGDIR"; fi
  if [ -n "$CUPSDIR" ]; then bash "$ROOT/scripts/cups-server.sh" stop "$CUPSDIR"; fi
}
trap cleanup EXIT

if [ -z "${KASSZEL_TEST_PG:-}" ]; then
  PGDIR=$(mktemp -d /tmp/kasszel-pg.XXXXXX)
  PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' 2>/dev/null || echo 54329)
  eval "$(bash scripts/pg-cluster.sh start "$PGDIR" "$PORT")"
  echo "PostgreSQL test cluster on $KASSZEL_TEST_PG"
fi

# A spooler with a PDF printer for the printing test; without one that test says so and skips.
if [ -z "${KASSZEL_TEST_CUPS_SERVER:-}" ]; then
  CUPSDIR=$(mktemp -d /tmp/kasszel-cups.XXXXXX)
  CUPSLOG=$(mktemp)
  if CUPSENV=$(bash scripts/cups-server.sh start "$CUPSDIR" 2>"$CUPSLOG"); then
    eval "$CUPSENV"
    echo "CUPS test spooler on $KASSZEL_TEST_CUPS_SERVER, PDF printer $KASSZEL_TEST_CUPS_PRINTER"
  else
    echo "No CUPS test spooler: $(cat "$CUPSLOG")"
    bash scripts/cups-server.sh stop "$CUPSDIR"
    CUPSDIR=""
  fi
  rm -f "$CUPSLOG"
fi

cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"

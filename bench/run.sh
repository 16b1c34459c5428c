#!/usr/bin/env bash
# Builds the benchmark, makes its two companies (once per engine and folder): a million vouchers
# in one register, and a million in four registers; times every scenario on the first and the
# journal scenarios (1, 2, 7, 21), the summaries (14-16) and the documents (11-13, 18, 22: a
# register of 250,000 vouchers, a year of 25,000) on the second, on SQLite and PostgreSQL; then the
# journal window on the first (its opening, memory, scrolling, sorting, search). Not part of the
# tests. The document scenarios run the tools a user would otherwise make the same documents with
# (groff with tbl, Python's xlsxwriter), installed here when missing.
#   bench/run.sh [sqlite|postgres|both]     (default: both)
# Environment: KASSZEL_BENCH_DIR   data and results (default /tmp/kasszel-bench)
#              KASSZEL_BENCH_REPEAT runs per measurement, the median is shown (default 3)
#              KASSZEL_BENCH_REGENERATE=1 makes the data again
#              KASSZEL_TEST_PG...  a PostgreSQL server to use (its system database
#                                  kv_kasszel_rendszer gets the benchmark company); without it a
#                                  throwaway cluster is started with scripts/pg-cluster.sh and
#                                  stopped at the end
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
WHICH=${1:-both}
BUILD_DIR=${KASSZEL_BUILD_DIR:-build}
DIR=${KASSZEL_BENCH_DIR:-/tmp/kasszel-bench}
REPEAT=${KASSZEL_BENCH_REPEAT:-3}
mkdir -p "$DIR"

if ! command -v groff >/dev/null || ! command -v gropdf >/dev/null ||
  ! /usr/bin/python3 -c 'import xlsxwriter' 2>/dev/null; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq groff python3-xlsxwriter >/dev/null
fi

cmake -S . -B "$BUILD_DIR" -G Ninja >/dev/null
cmake --build "$BUILD_DIR" -j2 --target kasszel-bench kasszel-cli
BENCH="$ROOT/$BUILD_DIR/bench/kasszel-bench"
# The window's program exists only where the widgets are built.
WINDOW="$ROOT/$BUILD_DIR/bench/gui/kasszel-bench-journalwindow"
cmake --build "$BUILD_DIR" -j2 --target kasszel-bench-journalwindow 2>/dev/null || true

if [ "$WHICH" = sqlite ] || [ "$WHICH" = both ]; then
  DATA="$DIR/sqlite-data"
  if [ ! -f "$DIR/sqlite-generated" ] || [ "${KASSZEL_BENCH_REGENERATE:-0}" = 1 ]; then
    "$BENCH" generate --engine sqlite --data "$DATA"
    touch "$DIR/sqlite-generated"
  fi
  if [ ! -f "$DIR/sqlite-generated-4" ] || [ "${KASSZEL_BENCH_REGENERATE:-0}" = 1 ]; then
    "$BENCH" generate --engine sqlite --data "$DATA" --registers 4
    touch "$DIR/sqlite-generated-4"
  fi
  "$BENCH" run --engine sqlite --data "$DATA" --repeat "$REPEAT" --json "$DIR/bench-sqlite.json"
  "$BENCH" run --engine sqlite --data "$DATA" --registers 4 --only 1,2,7,11,12,13,14,15,16,18,21,22 --repeat "$REPEAT" \
    --json "$DIR/bench-sqlite-4.json"
  if [ -x "$WINDOW" ]; then
    "$WINDOW" --engine sqlite --data "$DATA" | tee "$DIR/bench-window-sqlite.txt"
  fi
fi

if [ "$WHICH" = postgres ] || [ "$WHICH" = both ]; then
  FRESH=0
  if [ -z "${KASSZEL_TEST_PG:-}" ]; then
    PGDIR=$(mktemp -d /tmp/kasszel-bench-pg.XXXXXX)
    PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
    trap 'bash "$ROOT/scripts/pg-cluster.sh" stop "$PGDIR"' EXIT
    eval "$(bash scripts/pg-cluster.sh start "$PGDIR" "$PORT")"
    FRESH=1
  fi
  if [ "$FRESH" = 1 ] || [ "${KASSZEL_BENCH_REGENERATE:-0}" = 1 ] || [ ! -f "$DIR/postgres-generated" ]; then
    "$BENCH" generate --engine postgres
    "$BENCH" generate --engine postgres --registers 4
    [ "$FRESH" = 1 ] || touch "$DIR/postgres-generated"
  fi
  "$BENCH" run --engine postgres --repeat "$REPEAT" --json "$DIR/bench-postgres.json"
  "$BENCH" run --engine postgres --registers 4 --only 1,2,7,11,12,13,14,15,16,18,21,22 --repeat "$REPEAT" --json "$DIR/bench-postgres-4.json"
  if [ -x "$WINDOW" ]; then
    "$WINDOW" --engine postgres | tee "$DIR/bench-window-postgres.txt"
  fi
fi

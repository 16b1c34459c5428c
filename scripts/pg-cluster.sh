#!/usr/bin/env bash
# A throwaway PostgreSQL 15 cluster on 127.0.0.1 for the tests and the benchmark.
#   pg-cluster.sh start DIR PORT   prints the lines to source: KASSZEL_TEST_PG=..., user, password
#   pg-cluster.sh stop DIR
# PostgreSQL refuses to run as root, so as root the cluster belongs to the "postgres" account.
set -euo pipefail
PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$PGBIN" ] || { echo "PostgreSQL server binaries not found" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "${1:-}" in
  start)
    DIR=$2; PORT=$3
    mkdir -p "$DIR"
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$DIR"
    PASSWORD=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
    PWFILE=$(mktemp)
    printf '%s\n' "$PASSWORD" >"$PWFILE"
    [ "$(id -u)" -eq 0 ] && chown postgres "$PWFILE"
    as_owner "$PGBIN/initdb" -D "$DIR/data" -U kasszel --pwfile="$PWFILE" --auth=scram-sha-256 \
      -E UTF8 --locale=C.UTF-8 >"$DIR/initdb.log" 2>&1
    rm -f "$PWFILE"
    as_owner "$PGBIN/pg_ctl" -D "$DIR/data" -l "$DIR/server.log" -w -t 60 \
      -o "-p $PORT -k $DIR -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=60" start >/dev/null
    echo "export KASSZEL_TEST_PG=127.0.0.1:$PORT"
    echo "export KASSZEL_TEST_PG_USER=kasszel"
    echo "export KASSZEL_TEST_PG_PASSWORD=$PASSWORD"
    ;;
  stop)
    DIR=$2
    if [ -d "$DIR/data" ]; then
      as_owner "$PGBIN/pg_ctl" -D "$DIR/data" -m fast -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$DIR"
    ;;
  *)
    echo "usage: pg-cluster.sh start DIR PORT | stop DIR" >&2
    exit 2
    ;;
esac

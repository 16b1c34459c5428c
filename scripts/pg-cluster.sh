#!/usr/bin/env bash
# A throwaway PostgreSQL 15 cluster on 127.0.0.1 for the tests and the benchmark.
#   pg-cluster.sh start DIR PORT [--tls]
#                                  prints the lines to source: KASSZEL_TEST_PG=..., user, password
#   pg-cluster.sh stop DIR
# With --tls (needs openssl) the server also speaks TLS, with a certificate for the name
# "localhost" only, signed by a certificate authority made for this cluster alone; the lines
# printed add KASSZEL_TEST_PG_CA (that authority's certificate) and KASSZEL_TEST_PG_OTHER_CA (an
# authority that signed nothing of this server).
# PostgreSQL refuses to run as root, so as root the cluster belongs to the "postgres" account.
set -euo pipefail
PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$PGBIN" ] || { echo "PostgreSQL server binaries not found" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "${1:-}" in
  start)
    DIR=$2; PORT=$3; TLS=${4:-}
    mkdir -p "$DIR"
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$DIR"
    SSL_OPTIONS=""
    if [ "$TLS" = "--tls" ]; then
      command -v openssl >/dev/null || { echo "openssl not found" >&2; exit 1; }
      CERTS="$DIR/tls"
      mkdir -p "$CERTS"
      make_ca() { # NAME: a self-signed authority, valid for a day
        openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=Kasszel test $1" \
          -keyout "$CERTS/$1.key" -out "$CERTS/$1.crt" >/dev/null 2>&1
      }
      make_ca ca
      make_ca other-ca
      openssl req -new -newkey rsa:2048 -nodes -subj "/CN=localhost" \
        -keyout "$CERTS/server.key" -out "$CERTS/server.csr" >/dev/null 2>&1
      printf 'subjectAltName=DNS:localhost\n' >"$CERTS/server.ext"
      openssl x509 -req -in "$CERTS/server.csr" -CA "$CERTS/ca.crt" -CAkey "$CERTS/ca.key" \
        -CAcreateserial -days 1 -extfile "$CERTS/server.ext" -out "$CERTS/server.crt" >/dev/null 2>&1
      rm -f "$CERTS/ca.key" "$CERTS/other-ca.key" "$CERTS/server.csr"
      chmod 600 "$CERTS/server.key"
      chmod 644 "$CERTS/ca.crt" "$CERTS/other-ca.crt"
      [ "$(id -u)" -eq 0 ] && chown -R postgres:postgres "$CERTS"
      SSL_OPTIONS="-c ssl=on -c ssl_cert_file=$CERTS/server.crt -c ssl_key_file=$CERTS/server.key"
    fi
    PASSWORD=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
    PWFILE=$(mktemp)
    printf '%s\n' "$PASSWORD" >"$PWFILE"
    [ "$(id -u)" -eq 0 ] && chown postgres "$PWFILE"
    as_owner "$PGBIN/initdb" -D "$DIR/data" -U kasszel --pwfile="$PWFILE" --auth=scram-sha-256 \
      -E UTF8 --locale=C.UTF-8 >"$DIR/initdb.log" 2>&1
    rm -f "$PWFILE"
    as_owner "$PGBIN/pg_ctl" -D "$DIR/data" -l "$DIR/server.log" -w -t 60 \
      -o "-p $PORT -k $DIR -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=60 $SSL_OPTIONS" \
      start >/dev/null
    echo "export KASSZEL_TEST_PG=127.0.0.1:$PORT"
    echo "export KASSZEL_TEST_PG_USER=kasszel"
    echo "export KASSZEL_TEST_PG_PASSWORD=$PASSWORD"
    if [ -n "$SSL_OPTIONS" ]; then
      echo "export KASSZEL_TEST_PG_CA=$CERTS/ca.crt"
      echo "export KASSZEL_TEST_PG_OTHER_CA=$CERTS/other-ca.crt"
    fi
    ;;
  stop)
    DIR=$2
    if [ -d "$DIR/data" ]; then
      as_owner "$PGBIN/pg_ctl" -D "$DIR/data" -m fast -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$DIR"
    ;;
  *)
    echo "usage: pg-cluster.sh start DIR PORT [--tls] | stop DIR" >&2
    exit 2
    ;;
esac

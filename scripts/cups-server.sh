#!/usr/bin/env bash
# A throwaway CUPS spooler with a PDF printer for the tests, on a socket in a folder of its own.
#   cups-server.sh start DIR   prints the lines to source: KASSZEL_TEST_CUPS_SERVER (the socket),
#                              KASSZEL_TEST_CUPS_PRINTER (the queue) and KASSZEL_TEST_CUPS_OUTPUT
#                              (where the PDF printer writes its files)
#   cups-server.sh stop DIR
# The PDF backend reads its settings from /etc/cups only, so the queue's device names a settings
# file of its own there (cups-pdf-<queue>.conf), removed again by stop with the backend's log. The backend runs as root only,
# so the spooler can be started by root; anyone else gets a message and nothing is started.
set -euo pipefail

case "${1:-}" in
  start)
    DIR=$2
    if [ "$(id -u)" -ne 0 ]; then
      echo "cups-server.sh: the PDF printer needs root; no spooler started" >&2
      exit 1
    fi
    CUPSD=$(command -v cupsd || echo /usr/sbin/cupsd)
    [ -x "$CUPSD" ] || { echo "cups-server.sh: cupsd not found (package cups)" >&2; exit 1; }
    [ -x /usr/lib/cups/backend/cups-pdf ] || { echo "cups-server.sh: cups-pdf backend not found (package printer-driver-cups-pdf)" >&2; exit 1; }
    PPD=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
    QUEUE="kasszel-pdf-$(basename "$DIR" | tr -cd 'A-Za-z0-9')"
    mkdir -p "$DIR"/{etc,spool,cache,state,log,pdf,run}
    chmod 755 "$DIR" "$DIR/pdf"
    cat >"$DIR/etc/cups-files.conf" <<CONF
ServerRoot $DIR/etc
RequestRoot $DIR/spool
CacheDir $DIR/cache
StateDir $DIR/state
ErrorLog $DIR/log/error_log
AccessLog $DIR/log/access_log
PageLog $DIR/log/page_log
DataDir /usr/share/cups
ServerBin /usr/lib/cups
FileDevice No
CONF
    cat >"$DIR/etc/cupsd.conf" <<CONF
Listen $DIR/run/cups.sock
LogLevel warn
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
    cat >"/etc/cups/cups-pdf-$QUEUE.conf" <<CONF
Out $DIR/pdf
AnonDirName $DIR/pdf
Label 1
Grp root
CONF
    echo "$QUEUE" >"$DIR/queue"
    # In the foreground of a background job, so its process ID is known for stop.
    "$CUPSD" -f -c "$DIR/etc/cupsd.conf" -s "$DIR/etc/cups-files.conf" </dev/null >"$DIR/log/cupsd.out" 2>&1 &
    echo $! >"$DIR/run/cupsd.pid"
    for _ in $(seq 1 50); do
      [ -S "$DIR/run/cups.sock" ] && break
      sleep 0.1
    done
    [ -S "$DIR/run/cups.sock" ] || { echo "cups-server.sh: cupsd did not start; see $DIR/log/error_log" >&2; exit 1; }
    CUPS_SERVER="$DIR/run/cups.sock" lpadmin -p "$QUEUE" -E -v "cups-pdf:/$QUEUE" -P "$PPD"
    CUPS_SERVER="$DIR/run/cups.sock" lpadmin -d "$QUEUE"
    echo "export KASSZEL_TEST_CUPS_SERVER=$DIR/run/cups.sock"
    echo "export KASSZEL_TEST_CUPS_PRINTER=$QUEUE"
    echo "export KASSZEL_TEST_CUPS_OUTPUT=$DIR/pdf"
    ;;
  stop)
    DIR=$2
    if [ -f "$DIR/run/cupsd.pid" ]; then
      PID=$(cat "$DIR/run/cupsd.pid")
      kill "$PID" 2>/dev/null || true
      for _ in $(seq 1 50); do
        kill -0 "$PID" 2>/dev/null || break
        sleep 0.1
      done
    fi
    if [ -f "$DIR/queue" ]; then
      rm -f "/etc/cups/cups-pdf-$(cat "$DIR/queue").conf" "/var/log/cups/cups-pdf-$(cat "$DIR/queue")_log"
    fi
    rm -rf "$DIR"
    ;;
  *)
    echo "usage: cups-server.sh start DIR | stop DIR" >&2
    exit 2
    ;;
esac

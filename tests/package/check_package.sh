#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, unpacks it into a throwaway root
# and uses the programs from there; checks the desktop entry, the metainfo and lintian.
#   check_package.sh BUILD_DIR
set -euo pipefail
BUILD_DIR=$(cd "$1" && pwd)
WORK=$(mktemp -d /tmp/kasszel-package.XXXXXX)
APP_PID=
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

(cd "$BUILD_DIR" && cpack -G DEB -B "$WORK/out" >"$WORK/cpack.log" 2>&1) || { cat "$WORK/cpack.log"; fail "cpack"; }
VERSION=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$BUILD_DIR/CPackConfig.cmake")
ARCH=$(dpkg --print-architecture)
DEB="$WORK/out/kasszel_${VERSION}_${ARCH}.deb"
[ -f "$DEB" ] || { ls "$WORK/out"; fail "expected $DEB"; }
echo "package: $(basename "$DEB")"

# Dependencies come from the linked libraries, not from a hand-written list.
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
echo "Depends: $DEPENDS"
for lib in libqt6core6 libqt6sql6 libqt6widgets6 libsodium23 libc6 libqt6sql6-sqlite libqt6sql6-psql qt6-translations-l10n; do
  grep -q "$lib" <<<"$DEPENDS" || fail "Depends lacks $lib"
done

ROOT="$WORK/root"
dpkg -x "$DEB" "$ROOT"
for f in usr/bin/kasszel usr/bin/kasszel-cli usr/share/applications/kasszel.desktop \
         usr/share/metainfo/hu.kalveriont.kasszel.metainfo.xml usr/share/icons/hicolor/scalable/apps/kasszel.svg \
         usr/share/icons/hicolor/48x48/apps/kasszel.png usr/share/man/man1/kasszel.1.gz \
         usr/share/man/man1/kasszel-cli.1.gz usr/share/man/hu/man1/kasszel.1.gz \
         usr/share/man/hu/man1/kasszel-cli.1.gz usr/share/doc/kasszel/copyright \
         usr/share/fontconfig/conf.avail/61-kasszel-palatino.conf; do
  [ -e "$ROOT/$f" ] || fail "$f is not in the package"
done
if [ -d "$(dirname "$0")/../../help" ]; then
  [ -n "$(ls "$ROOT/usr/share/kasszel/help" 2>/dev/null)" ] || fail "the help pages are not in the package"
fi

WORDS=$("$ROOT/usr/bin/kasszel-cli" words 1234567)
[ "$WORDS" = "egymillió-kettőszázharmincnégyezer-ötszázhatvanhét" ] || fail "kasszel-cli words printed: $WORDS"
echo "kasszel-cli words 1234567: $WORDS"

# The desktop program from the package, offscreen, on a fresh home: it creates its system
# database and waits for the first company's name.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
mkdir -p "$HOME"
QT_QPA_PLATFORM=offscreen "$ROOT/usr/bin/kasszel" >"$WORK/kasszel.log" 2>&1 &
APP_PID=$!
SYSDB="$XDG_DATA_HOME/KALVERIONT/Kasszel/kv_kasszel_rendszer.sqlite"
for _ in $(seq 1 60); do
  [ -s "$SYSDB" ] && break
  kill -0 "$APP_PID" 2>/dev/null || { cat "$WORK/kasszel.log"; fail "kasszel ended at start-up"; }
  sleep 0.5
done
[ -s "$SYSDB" ] || fail "kasszel did not create its system database"
sleep 1
kill -0 "$APP_PID" 2>/dev/null || { cat "$WORK/kasszel.log"; fail "kasszel ended at start-up"; }
echo "kasszel started offscreen from the package"

# The collation extension for the sqlite3 shell, on a book the packaged tool wrote with
# accented names: the shell checks its indexes as healthy.
EXTENSION=$(find "$ROOT/usr/lib" -name hucollation.so -path '*/kasszel/*' | head -n 1)
[ -n "$EXTENSION" ] || fail "the collation extension is not in the package"
if command -v sqlite3 >/dev/null; then
  BOOKS="$WORK/books"
  "$ROOT/usr/bin/kasszel-cli" init --data "$BOOKS" --company "Árvíztűrő Kft." >/dev/null ||
    fail "kasszel-cli init"
  for name in "Ábel" "Béla" "csak" "cukor" "Ödön" "Otto"; do
    "$ROOT/usr/bin/kasszel-cli" --data "$BOOKS" master add partners --name "$name" >/dev/null ||
      fail "kasszel-cli master add partners --name $name"
  done
  BOOK=$(ls "$BOOKS"/kv_kasszel_*.sqlite | grep -v rendszer | head -n 1)
  CHECK=$(sqlite3 "$BOOK" ".load ${EXTENSION%.so}" "pragma integrity_check" 2>&1)
  [ "$CHECK" = "ok" ] || fail "integrity_check through the packaged collation: $CHECK"
  echo "sqlite3 with the packaged collation: integrity_check ok"
fi

desktop-file-validate "$ROOT/usr/share/applications/kasszel.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$ROOT/usr/share/metainfo/hu.kalveriont.kasszel.metainfo.xml" ||
  fail "appstreamcli validate"
for page in "$ROOT"/usr/share/man/man1/*.gz "$ROOT"/usr/share/man/hu/man1/*.gz; do
  WARN=$(zcat "$page" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1 || true)
  [ -z "$WARN" ] || fail "$page: $WARN"
done

# lintian exits non-zero when it finds an error.
lintian --allow-root --fail-on error "$DEB" | tee "$WORK/lintian.log"
echo "lintian: no errors"

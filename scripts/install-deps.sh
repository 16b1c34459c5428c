#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmark need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev libpq-dev
  qt6-charts-dev qt6-svg-dev libqt6opengl6-dev qt6-translations-l10n
  libxlsxwriter-dev libfreexl-dev libzip-dev libsodium-dev libssl-dev
  postgresql postgresql-client sqlite3 openssl
  fonts-urw-base35 fonts-dejavu-core
  poppler-utils
  dpkg-dev file lintian desktop-file-utils appstream
  cups printer-driver-cups-pdf
  xvfb openbox x11-utils
  clang-format ccache
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q </dev/null
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null

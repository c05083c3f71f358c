#!/usr/bin/env bash
# Installs every Debian package the suite needs to build, run and test.
# Does nothing when everything is already present; never asks a question.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache lld
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-tools-private-dev libqt6svg6
  libgl-dev libqt6opengl6-dev
  libsqlite3-dev sqlite3 plocate
  libblkid-dev e2fsprogs
  libarchive-dev libudfread-dev xorriso genisoimage libarchive-tools
  unixodbc unixodbc-dev odbcinst libsqliteodbc odbc-postgresql
  postgresql
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth x11-apps imagemagick
  fonts-dejavu-core fonts-liberation
  dpkg-dev file lintian appstream desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

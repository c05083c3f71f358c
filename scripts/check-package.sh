#!/usr/bin/env bash
# Builds the Debian packages (cpack -G DEB in the build folder), checks them with
# lintian, installs them into an empty root with dpkg, and starts the installed
# Mabrix there under a virtual display, with a home folder of its own: the first
# start makes the data folder ~/.local/share/Mabrix, the second one shows the
# main window, of which a picture is saved in build/package-check/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZORVANT_SANITIZE=OFF
cmake --build build -j "$(nproc)"
rm -f build/zorvant*.deb
(cd build && cpack -G DEB)

if command -v lintian > /dev/null; then
  lintian --tag-display-limit 0 build/zorvant*.deb || true
fi

check=$PWD/build/package-check
rm -rf "$check"
root=$check/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$check/home"
touch "$root/var/lib/dpkg/status"
# The root holds only these packages: their dependencies are the running system's.
dpkg --root="$root" --force-depends --force-script-chrootless -i build/zorvant*.deb

# unixODBC finds the user's odbc.ini through the account, not HOME: it is
# pointed into the new home too.
export HOME=$check/home ODBCINI=$check/home/.odbc.ini
unset XDG_DATA_HOME
# The first start registers the data source and says so in a box that waits for
# a click; it is ended once it has had time to get there.
timeout 10 xvfb-run -a "$root/usr/bin/Mabrix" || true
for file in "Software Library.mdb" Mabrix.ini; do
  if [ ! -f "$HOME/.local/share/Mabrix/$file" ]; then
    echo "the first start did not make ~/.local/share/Mabrix/$file" >&2
    exit 1
  fi
done
timeout 60 xvfb-run -a "$root/usr/bin/Mabrix" --screenshot "$check/mabrix.png"
echo "Installed Mabrix started: $check/mabrix.png"

#!/usr/bin/env bash
# Retakes the README's pictures from the real programs under a virtual display:
# Mabrix showing a library with three catalogued discs, and the gallery of the
# controls. Writes docs/images/mabrix.png and docs/images/gallery.png.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZORVANT_SANITIZE=OFF
cmake --build build -j "$(nproc)" --target Mabrix ZorvantGallery ZorvantControls

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs/images "$work/home" "$work/library"

# A library as three Updates leave it: each disc's title and the programs and
# text files found on it, folder by folder.
build/mabrix/mabrix_prepare_folder "$work/library"
library="$work/library/Software Library.mdb"
sqlite3 "$library" <<'SQL'
INSERT INTO cdTitles (Title) VALUES ('UTILITIES_2024'), ('GAMES_1998'), ('OFFICE_TOOLS');
INSERT INTO Softwares (cdtitleid, "software name", Path) VALUES
  (1, 'SETUP', '/media/cdrom [UTILITIES_2024]'),
  (1, 'README', '/media/cdrom [UTILITIES_2024]'),
  (1, 'ZIPTOOL', '/media/cdrom/ARCHIVE'),
  (1, 'LICENSE', '/media/cdrom/ARCHIVE'),
  (1, 'DISKSCAN', '/media/cdrom/DISK'),
  (1, 'BACKUP', '/media/cdrom/DISK/BACKUP'),
  (2, 'INSTALL', '/media/cdrom [GAMES_1998]'),
  (2, 'CHESS', '/media/cdrom/BOARD'),
  (2, 'GO', '/media/cdrom/BOARD'),
  (2, 'PINBALL', '/media/cdrom/ARCADE'),
  (2, 'HISCORES', '/media/cdrom/ARCADE'),
  (3, 'SETUP', '/media/usb [OFFICE_TOOLS]'),
  (3, 'WRITER', '/media/usb/WRITER'),
  (3, 'CALC', '/media/usb/CALC'),
  (3, 'CHANGES', '/media/usb/CALC/DOC');
SQL

# The disc in the drive: a small labelled file system with a few programs,
# mounted at /media/cdrom in a mount namespace of the picture's own where that
# is allowed (as root), so that the drive list picks it rather than one of this
# machine's drives. Nothing outside that namespace sees the mount.
mkdir -p "$work/disc/SETUP" "$work/disc/DOCS"
touch "$work/disc/AUTORUN.EXE" "$work/disc/README.TXT" "$work/disc/SETUP/INSTALL.EXE" \
  "$work/disc/DOCS/MANUAL.TXT"
truncate -s 4M "$work/disc.img"
mkfs.ext4 -q -L NEW_DISC -d "$work/disc" "$work/disc.img"
in_drive=()
if [ "$(id -u)" -eq 0 ] && unshare -m true 2> /dev/null; then
  in_drive=(unshare -m sh -c 'mount -t tmpfs media /media && mkdir /media/cdrom &&
    mount -o loop,ro "$1" /media/cdrom && shift && exec "$@"' mount-disc "$work/disc.img")
fi

display=(xvfb-run -a -s "-screen 0 1280x1024x24")
# The home folder and odbc.ini are fresh ones, so the user's own library and
# data sources are neither read nor changed.
export HOME=$work/home ODBCINI=$work/home/.odbc.ini
unset XDG_DATA_HOME
"${in_drive[@]}" "${display[@]}" build/mabrix/Mabrix --library "$library" \
  --screenshot docs/images/mabrix.png
"${display[@]}" build/gallery/ZorvantGallery --screenshot docs/images/gallery.png
echo "docs/images/mabrix.png and docs/images/gallery.png retaken"

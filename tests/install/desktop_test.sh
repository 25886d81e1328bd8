#!/usr/bin/env bash
# The installed menu entry is valid, starts the installed demo by name and names the
# installed icon.
set -euo pipefail
entry=$1/usr/share/applications/ombrivel4k.desktop
desktop-file-validate "$entry"
grep -qx 'Exec=ombrivel4k' "$entry" || { echo "FAIL: the entry does not start ombrivel4k" >&2; exit 1; }
grep -qx 'Icon=ombrivel4k' "$entry" || { echo "FAIL: the entry does not name the icon" >&2; exit 1; }
echo "desktop-file-validate: no complaint"

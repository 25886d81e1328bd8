#!/usr/bin/env bash
# The installed menu entry is valid, starts the installed demo by name and names the
# installed icon.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
entry=$1/usr/share/applications/ombrivel4k.desktop
desktop-file-validate "$entry"
grep -qx 'Exec=ombrivel4k' "$entry" || fail "the entry does not start ombrivel4k"
grep -qx 'Icon=ombrivel4k' "$entry" || fail "the entry does not name the icon"
echo "desktop-file-validate: no complaint"

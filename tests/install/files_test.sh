#!/usr/bin/env bash
# An install holds exactly the expected files: the demo (and the packed demo, where it is
# built), their manual pages, the menu entry, the icons and the documentation; the
# programs can be run.
#   files_test.sh ROOT EXPECTED...   (the lists of files that together make the install)
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
root=$1
shift
expected=$(cat "$@" | sort)
actual=$(cd "$root" && find . -type f -o -type l | sed 's/^\.//' | sort)
[ "$actual" = "$expected" ] ||
    fail "the install differs from $*:"$'\n'"$(diff <(echo "$expected") <(echo "$actual"))"
for program in $(grep '^/usr/bin/' <<<"$expected"); do
    [ -x "$root$program" ] || fail "$program is not executable"
done
for icon in "$root"/usr/share/icons/hicolor/*/apps/ombrivel4k.png; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    file "$icon" | grep -q "PNG image data, ${size/x/ x }," ||
        fail "$icon is not a $size PNG image: $(file -b "$icon")"
done
echo "the install holds the $(wc -l <<<"$expected") expected files"

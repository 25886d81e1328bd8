#!/usr/bin/env bash
# An install holds exactly the expected files: the demo, its manual page, its menu entry,
# its icons and its documentation; the demo can be run and every file read.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
root=$1 expected=$2
actual=$(cd "$root" && find . -type f -o -type l | sed 's/^\.//' | sort)
[ "$actual" = "$(sort "$expected")" ] ||
    fail "the install differs from $expected:"$'\n'"$(diff <(sort "$expected") <(echo "$actual"))"
[ -x "$root/usr/bin/ombrivel4k" ] || fail "the demo is not executable"
for icon in "$root"/usr/share/icons/hicolor/*/apps/ombrivel4k.png; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    file "$icon" | grep -q "PNG image data, ${size/x/ x }," ||
        fail "$icon is not a $size PNG image: $(file -b "$icon")"
done
echo "the install holds the $(wc -l <"$expected") expected files"

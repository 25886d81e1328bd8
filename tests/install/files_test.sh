#!/usr/bin/env bash
# An install holds exactly the expected files: the demo, its manual page, its menu entry,
# its icons and its documentation; the demo can be run and every file read.
set -euo pipefail
root=$1 expected=$2
actual=$(cd "$root" && find . -type f -o -type l | sed 's/^\.//' | sort)
if [ "$actual" != "$(sort "$expected")" ]; then
    echo "FAIL: the install differs from $expected:" >&2
    diff <(sort "$expected") <(echo "$actual") >&2 || true
    exit 1
fi
[ -x "$root/usr/bin/ombrivel4k" ] || { echo "FAIL: the demo is not executable" >&2; exit 1; }
for icon in "$root"/usr/share/icons/hicolor/*/apps/ombrivel4k.png; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    file "$icon" | grep -q "PNG image data, ${size/x/ x }," ||
        { echo "FAIL: $icon is not a $size PNG image: $(file -b "$icon")" >&2; exit 1; }
done
echo "the install holds the $(wc -l <"$expected") expected files"

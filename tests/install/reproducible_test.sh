#!/usr/bin/env bash
# The Debian package is reproducible: two cpack runs of one build, the second in a later
# second of the clock and neither given a SOURCE_DATE_EPOCH, make the same bytes, and no
# file in it is dated after the last commit.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
build=$1
work=$build/reproducible
rm -rf "$work"
# listing DEB: its files with their times to the second.
listing() { dpkg-deb --fsys-tarfile "$1" | TZ=UTC tar -tv --full-time; }
# package DIR: builds the package into DIR and names it.
package() {
    (cd "$build" && env -u SOURCE_DATE_EPOCH cpack -G DEB -B "$1" >/dev/null)
    ls "$1"/*.deb
}
first=$(package "$work/1")
# A time taken from the clock would show as a difference.
second=$(date +%s)
while [ "$(date +%s)" = "$second" ]; do sleep 0.1; done
second=$(package "$work/2")
cmp -s "$first" "$second" ||
    fail "two builds of the package differ:"$'\n'"$(diff <(listing "$first") <(listing "$second"))"
echo "two builds of $(basename "$first"): the same $(stat -c %s "$first") bytes"

if commit=$(git -C "$(dirname "$0")" log -1 --format=%ct 2>/dev/null); then
    newest=$(listing "$first" | awk '{ print $4 " " $5 }' | sort | tail -1)
    limit=$(TZ=UTC date -d "@$commit" '+%F %T')
    [[ ! "$newest" > "$limit" ]] || fail "a file dated $newest, after the last commit ($limit)"
    echo "its newest file is dated $newest, the last commit $limit"
fi
rm -rf "$work"

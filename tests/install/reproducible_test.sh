#!/usr/bin/env bash
# Two builds of the source package, in folders FIRST and SECOND, made the same binary
# packages byte for byte, and no file in them is dated after the changelog's entry (the
# SOURCE_DATE_EPOCH of the build, which the build's record gives).
#   reproducible_test.sh FIRST SECOND
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
first=$1 second=$2
# listing DEB: its files with their times to the second.
listing() { dpkg-deb --fsys-tarfile "$1" | TZ=UTC tar -tv --full-time; }
names() { (cd "$1" && ls -- *.deb); }
[ "$(names "$first")" = "$(names "$second")" ] ||
    fail "the builds made different packages: $(names "$first" | tr '\n' ' ')and $(names "$second" | tr '\n' ' ')"
for deb in "$first"/*.deb; do
    other=$second/$(basename "$deb")
    cmp -s "$deb" "$other" ||
        fail "two builds of $(basename "$deb") differ:"$'\n'"$(diff <(listing "$deb") <(listing "$other"))"
    echo "two builds of $(basename "$deb"): the same $(stat -c %s "$deb") bytes"
done

# The build's time, as dpkg-genbuildinfo recorded it.
dated=$(sed -n 's/^ SOURCE_DATE_EPOCH="\([0-9]*\)"$/\1/p' "$first"/*.buildinfo | head -n 1)
[ -n "$dated" ] || fail "no SOURCE_DATE_EPOCH in the build's record ($first/*.buildinfo)"
newest=$(for deb in "$first"/*.deb; do listing "$deb"; done | awk '{ print $4 " " $5 }' | sort | tail -n 1)
limit=$(TZ=UTC date -d "@$dated" '+%F %T')
[[ ! "$newest" > "$limit" ]] || fail "a file dated $newest, after the changelog's entry ($limit)"
echo "the newest file is dated $newest, the changelog's entry $limit"

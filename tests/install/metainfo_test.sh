#!/usr/bin/env bash
# The installed AppStream metainfo passes appstreamcli's validation (offline), names the
# installed menu entry as what it launches and the binary, and carries the release of the
# build's version.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
root=$1
files=("$root"/usr/share/metainfo/*.metainfo.xml)
[ "${#files[@]}" -eq 1 ] && [ -f "${files[0]}" ] || fail "not one metainfo file: ${files[*]}"
file=${files[0]}
appstreamcli validate --no-net "$file" || fail "appstreamcli does not accept $file"
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$file")
[ "$(basename "$file")" = "$id.metainfo.xml" ] || fail "$file is not named after its id $id"
launched=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$file")
[ -f "$root/usr/share/applications/$launched" ] || fail "it launches $launched, which is not installed"
grep -q '<binary>ombrivel4k</binary>' "$file" || fail "it does not name the binary"
version=$(sed -n 's/^ombrivel4k (\(.*\)) .*/\1/p' <(gzip -dc "$root/usr/share/doc/ombrivel4k/changelog.gz") | head -n 1)
grep -Eq "<release version=\"$version\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"/>" "$file" ||
    fail "no release entry for $version: $(grep '<release' "$file")"
echo "appstreamcli accepts $id, which launches $launched, release $version"

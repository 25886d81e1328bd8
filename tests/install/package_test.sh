#!/usr/bin/env bash
# The Debian packages that the source package DSC built into DIR (scripts/package.sh):
# lintian, pedantic and informational tags included, finds nothing on the source and the
# binary packages but what an override answers, and each override gives its reason; the
# package's section, its manual's and its menu entry's tell one story; both demos have
# the same Depends, which ask for the libraries they load, SDL 1.2 in a form that either
# SDL 1.2 package meets; and the files they install pass the install tests.
#   package_test.sh DSC DIR
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
here=$(dirname "$0")
dsc=$1 dir=$2
private_tmpdir
debs=("$dir"/ombrivel4k_*.deb "$dir"/ombrivel4k-packed_*.deb)
[ -e "${debs[0]}" ] || fail "no ombrivel4k package in $dir"
[ -e "${debs[1]}" ] || debs=("${debs[0]}")
deb=${debs[0]}
echo "packages: $(cd "$dir" && ls -- *.deb | tr '\n' ' ')"

# Every tag is a failure unless an override answers it. Debian 12's lintian knows the
# policy up to its own release, and names the newer Standards-Version that the package
# follows for what it is: newer than it knows, which is no fault of the package.
tags=$(lintian --pedantic -i -I "$dsc" "$dir"/*.deb 2>&1 | grep -E '^[EWIPXOC]: ' || true)
newer=$(grep -E '^W: ombrivel4k source: newer-standards-version ' <<<"$tags" || true)
tags=$(grep -vE '^W: ombrivel4k source: newer-standards-version ' <<<"$tags" || true)
[ -z "$newer" ] || echo "lintian $(lintian --version | awk '{ print $2 }'): ${newer#W: ombrivel4k source: } (older than the package's policy)"
echo "lintian: ${tags:-no tags}"
[ -z "$tags" ] || fail "lintian reports tags that the packages do not override"
# unexplained: the overrides on stdin that no comment line right above gives a reason for.
unexplained() { awk '/^#/ { why = 1; next } NF && !why { print } { why = 0 }'; }
tarball=$(dirname "$dsc")/$(sed -n 's/^ [0-9a-f]\{64\} [0-9]* \(.*\.tar\..*\)$/\1/p' "$dsc" | head -n 1)
overrides=$(tar -xOf "$tarball" --wildcards '*/debian/source/lintian-overrides' 2>/dev/null || true)
for package in "${debs[@]}"; do
    overrides+=$'\n'$(dpkg-deb --fsys-tarfile "$package" | tar -xO --wildcards './usr/share/lintian/overrides/*' 2>/dev/null || true)
done
without=$(unexplained <<<"$overrides")
[ -z "$without" ] || fail "overrides without a reason: $without"

# A graphics program in bin/ with its manual among the user commands.
section=$(dpkg-deb -f "$deb" Section)
files=$(dpkg-deb -c "$deb")
categories=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/ombrivel4k.desktop |
    sed -n 's/^Categories=//p')
[ "$section" = graphics ] || fail "section $section, not graphics"
grep -q '/usr/share/man/man1/ombrivel4k\.1\.gz$' <<<"$files" || fail "section $section, but no manual in section 1"
[ "${categories%%;*}" = Graphics ] || fail "section $section, but the menu entry's categories are $categories"
echo "Section: $section, manual man1/ombrivel4k.1.gz, Categories=$categories"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libopengl0 libsdl1.2debian libgl1; do
    grep -qw "$library" <<<"$depends" || fail "no dependency on $library"
done
grep -q 'libglu1-mesa | libglu1' <<<"$depends" || fail "no dependency on GLU"
for package in "${debs[@]:1}"; do
    [ "$(dpkg-deb -f "$package" Depends)" = "$depends" ] ||
        fail "$(basename "$package") depends on $(dpkg-deb -f "$package" Depends), not what the demo does"
    echo "$(dpkg-deb -f "$package" Package): the same Depends"
done
# The compatibility layer's shim provides libsdl1.2debian at a version of its own.
sdl=$(sed -n 's/.*libsdl1\.2debian (>= \([^)]*\)).*/\1/p' <<<"$depends")
provided=$(apt-cache show libsdl1.2-compat-shim 2>/dev/null |
    sed -n 's/^Provides:.*libsdl1\.2debian (= \([^)]*\)).*/\1/p' | head -1)
if [ -n "$provided" ]; then
    dpkg --compare-versions "$provided" ge "${sdl:-0}" ||
        fail "the shim provides libsdl1.2debian $provided, below $sdl"
    echo "libsdl1.2-compat-shim provides libsdl1.2debian $provided, which meets '>= ${sdl:-any}'"
fi

# What the packages install, through the install tests.
root=$TMPDIR/root
for package in "${debs[@]}"; do dpkg-deb -x "$package" "$root"; done
for test in desktop manual metainfo; do
    "$here/${test}_test.sh" "$root"
done

#!/usr/bin/env bash
# The Debian package: built by CPack, lintian finds nothing to report,
# its dependencies come from the binary's libraries and the GL library that SDL opens,
# apt would install it here as it is,
# and SDL 1.2 is asked for in a form that either SDL 1.2 package satisfies.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
build=$1
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/package/*.deb)
echo "built $(basename "$deb"), $(stat -c %s "$deb") bytes"
# Every tag, down to the pedantic and the informational ones, is a failure unless the
# package answers it with an override, and every override it carries gives its reason
# in a comment above it. Lintian's caches go to a folder of its own in the build.
lintian_tmp=$build/lintian-tmp
rm -rf "$lintian_tmp" && mkdir -p "$lintian_tmp"
tags=$(TMPDIR=$lintian_tmp lintian --pedantic --display-info "$deb" 2>&1 | grep -E '^[EWIPXOC]: ' || true)
rm -rf "$lintian_tmp"
echo "lintian: ${tags:-no tags}"
[ -z "$tags" ] || fail "lintian reports tags the package does not override"
overrides=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/lintian/overrides/ombrivel4k 2>/dev/null || true)
unexplained=$(awk '/^#/ { why = 1; next } NF && !why { print } { why = 0 }' <<<"$overrides")
[ -z "$unexplained" ] || fail "overrides without a reason: $unexplained"

# The package's section, its manual's section and its menu entry's main category tell
# one story: a graphics program in bin/ with its manual among the user commands.
section=$(dpkg-deb -f "$deb" Section)
files=$(dpkg-deb -c "$deb")
categories=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/ombrivel4k.desktop |
    sed -n 's/^Categories=//p')
[ "$section" = graphics ] || fail "section $section, not graphics"
manual=man1/ombrivel4k.1.gz category=Graphics
grep -q "/usr/share/man/$manual\$" <<<"$files" || fail "section $section, but no $manual"
[ "${categories%%;*}" = "$category" ] ||
    fail "section $section, but the menu entry's categories are $categories"
echo "Section: $section, manual $manual, Categories=$categories"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libopengl0 libsdl1.2debian libgl1; do
    grep -qw "$library" <<<"$depends" || fail "no dependency on $library"
done
grep -q 'libglu1-mesa | libglu1' <<<"$depends" || fail "no dependency on GLU"
# Nothing to install or remove beside it on this machine (a simulation, as any user).
plan=$(apt-get --simulate install "$deb" 2>&1) || fail "apt would not install it: $plan"
# (apt names a package of another architecture than dpkg's own as ombrivel4k:ARCH.)
grep -qE '^Inst ombrivel4k(:[a-z0-9]+)? ' <<<"$plan" || fail "apt would not install it: $plan"
! grep -q '^Remv ' <<<"$plan" || fail "installing it would remove packages: $plan"
echo "apt would install it here: $(grep -c '^Inst ' <<<"$plan") package(s), none removed"
# The compatibility layer's shim provides libsdl1.2debian at a version of its own.
sdl=$(sed -n 's/.*libsdl1\.2debian (>= \([^)]*\)).*/\1/p' <<<"$depends")
provided=$(apt-cache show libsdl1.2-compat-shim 2>/dev/null |
    sed -n 's/^Provides:.*libsdl1\.2debian (= \([^)]*\)).*/\1/p' | head -1)
if [ -n "$provided" ]; then
    dpkg --compare-versions "$provided" ge "${sdl:-0}" ||
        fail "the shim provides libsdl1.2debian $provided, below $sdl"
    echo "libsdl1.2-compat-shim provides libsdl1.2debian $provided, which meets '>= ${sdl:-any}'"
else
    echo "(apt knows no libsdl1.2-compat-shim here: its Provides are not checked)"
fi

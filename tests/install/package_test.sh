#!/usr/bin/env bash
# The Debian package: built by CPack, it passes lintian without an error or a warning,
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
tags=$(lintian --pedantic --info "$deb" 2>&1 | grep -E '^[EWIPXO]: ' || true)
echo "lintian: ${tags:-no tags}"
! grep -qE '^[EW]: ' <<<"$tags" || fail "lintian reports errors or warnings"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libopengl0 libsdl1.2debian libgl1; do
    grep -qw "$library" <<<"$depends" || fail "no dependency on $library"
done
grep -q 'libglu1-mesa | libglu1' <<<"$depends" || fail "no dependency on GLU"
# Nothing to install or remove beside it on this machine (a simulation, as any user).
plan=$(apt-get --simulate install "$deb" 2>&1) || fail "apt would not install it: $plan"
grep -q '^Inst ombrivel4k ' <<<"$plan" || fail "apt would not install it: $plan"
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

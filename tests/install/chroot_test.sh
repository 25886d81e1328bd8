#!/usr/bin/env bash
# The Debian package asks for everything the demo loads, SDL's own run-time choices
# included (the GL library it opens when the window opens): in a fresh minimal Debian of
# the build's own release and the package's architecture (an arm64 package cross-built
# here goes into an arm64 system, run through qemu-user), apt installs the package with
# its Depends alone, no Recommends and nothing else, and the installed demo opens its
# window on the test X server and quits on Escape with status 0. Making that system takes
# root, and fetching the Depends a network; elsewhere, SKIPPED.
#   chroot_test.sh BUILD   (the package is BUILD/package/*.deb, from install.package)
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/../window/lib.sh"
scripts=$(dirname "$0")/../../scripts
build=$1
deb=$(ls "$build"/package/*.deb)

[ "$(id -u)" -eq 0 ] || skip "making a Debian system to install into takes root, and this runs as $(id -un)"
{ command -v debootstrap >/dev/null && chroot / true 2>/dev/null; } || skip "no debootstrap, or no chroot, here"
# A network namespace of its own (CI's test phase) has nothing but its loopback.
awk -F: 'NR > 2 && $1 !~ /^ *lo$/ { found = 1 } END { exit !found }' /proc/net/dev ||
    skip "no network here to fetch the package's Depends from the archive"
release=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
arch=$(dpkg-deb --field "$deb" Architecture)
root=$build/chroot
on_exit rm -rf --one-file-system "$root"
"$scripts/debian-base.sh" "$release" "$root" "$arch"

cp "$deb" "$root/tmp/"
plan=$("$scripts/in-chroot.sh" "$root" DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "/tmp/$(basename "$deb")" 2>&1) ||
    fail "apt could not install the package in a fresh Debian $release $arch: $(tail -n 20 <<<"$plan")"
echo "apt installed it in a fresh minbase Debian $release $arch with $(grep -c '^Setting up ' <<<"$plan") packages"

launch "$scripts/in-chroot.sh" "$root" DISPLAY="$DISPLAY" GALLIUM_DRIVER=llvmpipe /usr/bin/ombrivel4k
echo "the installed demo opened its window: $(caption)"
key Escape
expect_exit 0 10
[ ! -s "$WORK/stderr" ] || fail "the installed demo wrote to stderr"
echo "and quit on Escape with status 0"

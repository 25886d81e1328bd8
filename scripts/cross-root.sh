#!/usr/bin/env bash
# cross-root.sh RELEASE DIR [ARCH]: makes DIR a fresh Debian RELEASE (bookworm, trixie)
# of this machine's architecture (debian-base.sh) that builds for ARCH (default arm64)
# and runs what it builds: Debian's cross compiler for ARCH, ARCH's development packages
# (SDL's native and foreign ones do not install side by side, hence a root of its own),
# and ARCH's run-time libraries beside the native X server and test tools, so that a
# foreign binary runs there through the kernel's binfmt_misc handler for ARCH
# (qemu-user). The tools that preload a library into the program they start (faketime,
# apitrace) name it by the loader's $LIB, so ARCH's copy of each library serves ARCH's
# programs. Builds then use cmake/aarch64-linux-gnu.cmake (for arm64). Needs root.
# Installs apt's output into build/cross-root.log.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
release=$1 dir=$2 arch=${3:-arm64}
cd "$lib_root"
[ "$(id -u)" -eq 0 ] || { echo "cross-root: making a Debian system takes root" >&2; exit 1; }
mkdir -p build
log=$PWD/build/cross-root.log

scripts/debian-base.sh "$release" "$dir"
# git lists the shell files for the lint test.
native="g++ cmake make pkg-config crossbuild-essential-$arch dpkg-dev file
    desktop-file-utils man-db appstream xvfb xauth xdotool x11-utils apitrace faketime shellcheck
    strace git"
foreign=()
for pkg in libsdl1.2-dev libglu1-mesa-dev libgtest-dev libx11-dev libgl1-mesa-dri libgl1 \
    apitrace-tracers libfaketime; do
    foreign+=("$pkg:$arch")
done
# shellcheck disable=SC2086 # one package a word
if ! { scripts/in-chroot.sh "$dir" dpkg --add-architecture "$arch" &&
    scripts/in-chroot.sh "$dir" apt-get update -q &&
    scripts/in-chroot.sh "$dir" DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
        --no-install-recommends $native "${foreign[@]}"; } >"$log" 2>&1; then
    echo "cross-root: the install failed; the end of $log:" >&2
    tail -n 25 "$log" >&2
    exit 1
fi

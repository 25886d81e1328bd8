#!/usr/bin/env bash
# Unpacks, beside the build, the run-time library of the SDL 1.2 package that this machine
# does not use, so that the demo can be tested on both without swapping the installed
# packages: classic SDL 1.2 (libsdl1.2debian) and its compatibility layer over SDL 2
# (libsdl1.2-compat). Installs that library's own dependencies, which sit beside either.
# Prints one line: the package's short name (classic or compat) and the folder that holds
# its libSDL-1.2.so.0, for LD_LIBRARY_PATH.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/apt.sh

if installed libsdl1.2-compat-shim; then
    name=classic package=libsdl1.2debian libdir=usr/lib/x86_64-linux-gnu
else
    name=compat package=libsdl1.2-compat libdir=usr/lib/x86_64-linux-gnu/sdl12-compat
fi
root=$PWD/build/sdl/$name
if [ ! -e "$root/$libdir/libSDL-1.2.so.0" ]; then
    rm -rf "$root" && mkdir -p "$root/deb"
    # apt-get download runs as the calling user and needs only the package lists.
    fetch() { (cd "$root/deb" && apt-get download -q "$package") >>build/apt.log 2>&1; }
    if ! fetch; then
        "${as_root[@]}" apt-get update -q >>build/apt.log 2>&1 || true
        fetch || { echo "other-sdl: cannot download $package; see build/apt.log" >&2; exit 1; }
    fi
    dpkg-deb -x "$root"/deb/*.deb "$root"
fi
depends=$(apt-cache depends --important --no-pre-depends "$package" |
    sed -n 's/^ *|\{0,1\}Depends: \([^<>]*\)$/\1/p' | sort -u)
# shellcheck disable=SC2086 # one package a word
scripts/install-deps.sh --packages $depends >&2
echo "$name $root/$libdir"

#!/usr/bin/env bash
# Installs with apt-get the Debian packages that the named tasks need and this machine
# lacks, through sudo when not root, and says what it installs.
#   scripts/install-deps.sh build [test] [bench] [shot]
set -euo pipefail

declare -A packages=(
    [build]="g++ cmake make libsdl1.2-dev libglu1-mesa-dev"
    [test]="libgtest-dev libx11-dev libgl1-mesa-dri xvfb xauth xdotool x11-utils apitrace faketime"
    [bench]="libbenchmark-dev valgrind binutils"
    [shot]="imagemagick"
)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

missing=()
for task in "$@"; do
    [ -n "${packages[$task]+x}" ] || { echo "install-deps: unknown task '$task'" >&2; exit 2; }
    for pkg in ${packages[$task]}; do
        # SDL 1.2's compatibility layer serves as well as SDL 1.2 itself.
        if [ "$pkg" = libsdl1.2-dev ] && installed libsdl1.2-compat-dev; then
            continue
        fi
        installed "$pkg" || missing+=("$pkg")
    done
done
[ ${#missing[@]} -gt 0 ] || exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"

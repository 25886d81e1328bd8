#!/usr/bin/env bash
# Installs with apt-get the Debian packages that the named tasks need and this machine
# lacks, through sudo when not root. It says in one line what it installs and keeps
# apt's own output in build/apt.log, whose end it shows when the install fails. When
# nothing is missing it needs no root and no sudo; when something is and root cannot be
# had, it names what is missing, gives the command to run as root, and exits with 1.
#   scripts/install-deps.sh TASK... [--packages PACKAGE...]
# Tasks: build, test, bench, shot, film, package, wayland (the compositors the Wayland
# tests run under). Packages after --packages are installed as named.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$lib_root"

declare -A packages=(
    [build]="g++ cmake make libsdl1.2-dev libglu1-mesa-dev"
    [test]="libgtest-dev libx11-dev libgl1-mesa-dri xvfb xauth xdotool x11-utils apitrace faketime strace shellcheck git"
    [bench]="libbenchmark-dev valgrind binutils"
    [shot]="imagemagick"
    [film]="ffmpeg"
    [wayland]="weston kwin-wayland mutter labwc wlr-randr grim wtype wlrctl dbus-daemon dbus-bin imagemagick"
    [package]="dpkg-dev file lintian desktop-file-utils man-db debootstrap appstream"
)
# Packages that came with a later release: left out where the archive has none (labwc
# and wlrctl came with Debian 13; on Debian 12 the Wayland tests do not run at all).
later=" labwc wlrctl "

# shellcheck source=scripts/apt.sh
source scripts/apt.sh

wanted=()
while [ $# -gt 0 ]; do
    case $1 in
    --packages) shift; wanted+=("$@"); break ;;
    *)
        [ -n "${packages[$1]+x}" ] || { echo "install-deps: unknown task '$1'" >&2; exit 2; }
        # shellcheck disable=SC2206 # the lists are words
        wanted+=(${packages[$1]})
        shift
        ;;
    esac
done

missing=()
for pkg in "${wanted[@]}"; do
    # SDL 1.2's compatibility layer serves as well as SDL 1.2 itself.
    if [ "$pkg" = libsdl1.2-dev ] && installed libsdl1.2-compat-dev; then
        continue
    fi
    if [[ $later == *" $pkg "* ]] && ! apt-cache show "$pkg" >/dev/null 2>&1; then
        continue
    fi
    installed "$pkg" || missing+=("$pkg")
done
[ ${#missing[@]} -gt 0 ] || exit 0

if ! become_root; then
    cat >&2 <<TEXT
install-deps: missing packages: ${missing[*]}
Installing them takes root, which sudo does not give here. As root, run:
  apt-get update && apt-get install --no-install-recommends ${missing[*]}
and then run this command again.
TEXT
    exit 1
fi
mkdir -p build
log=build/apt.log
echo "Installing ${missing[*]} (apt's output: $log)"
if ! { "${as_root[@]}" apt-get update -q &&
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    echo "install-deps: the install failed; the end of $log:" >&2
    tail -n 25 "$log" >&2
    exit 1
fi
